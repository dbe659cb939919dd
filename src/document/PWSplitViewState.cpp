#include "document/PWSplitViewState.h"

#include "core/PWDataID.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

namespace {

using Panel = PWSplitViewState::Panel;
using PaneType = PWSplitViewState::PaneType;

constexpr std::int32_t kCode = pw::FourCharCode("Splt");
constexpr std::int32_t kVersion = 1;
/// The active panel and the split share a word, four bits to each.
constexpr int kFieldBits = 4;
constexpr int kFieldMask = 0xF;

int CountModes(PaneType type) {
    switch (type) {
    case PaneType::Script:
        return 3;
    case PaneType::IndexCard:
    case PaneType::BeatBoard:
        return 2;
    case PaneType::Scene:
        return 1;
    default:
        return 0;
    }
}

bool CanShow(const Panel& panel) {
    return panel.displayMode >= 0 && panel.displayMode < CountModes(panel.type);
}

Panel MakePanel(std::int16_t storedType, std::int32_t mode) {
    const auto type = static_cast<PaneType>(storedType);
    return type == PaneType::BeatBoard ? Panel{PaneType::Scene, 0} : Panel{type, mode};
}

} // namespace

bool PWSplitViewState::IsValid() const {
    if (splitterPosition < 0 || !CanShow(first))
        return false;
    if (split == Split::None)
        return activePanel == 1;
    return (split == Split::Horizontal || split == Split::Vertical) && (activePanel == 1 || activePanel == 2) &&
           CanShow(second);
}

void PWSplitViewState::Read(PWIStream& stream) {
    std::int32_t code = 0, version = 0, firstMode = 0, secondMode = 0;
    std::int16_t packed = 0, firstType = 0, secondType = 0;
    stream >> code >> version >> splitterPosition >> packed >> firstType >> secondType >> firstMode >> secondMode;
    split = static_cast<Split>(packed & kFieldMask);
    activePanel = packed >> kFieldBits & kFieldMask;
    first = MakePanel(firstType, firstMode);
    second = MakePanel(secondType, secondMode);
}

bool PWSplitViewState::Write(PWOStream& stream) const {
    if (!IsValid())
        return false;
    const auto packed = static_cast<std::int16_t>(activePanel << kFieldBits | static_cast<int>(split));
    stream << kCode << kVersion << splitterPosition << packed << static_cast<std::int16_t>(first.type)
           << static_cast<std::int16_t>(second.type) << first.displayMode << second.displayMode;
    return true;
}
