#include "text/embeds/PWEmbeddedHeaderObject.h"

#include "core/color/PWColorUtils.h"
#include "core/fonts/FontNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/styles/PWFontSpec.h"
#include "platform/graphics/PWGraphics.h"

#include <algorithm>
#include <array>

namespace {

/// In the order of `HeaderField`.
constexpr auto kLabels = std::to_array<std::string_view>({"", "Page #", "Date", "Scene #", "Label", "Active Revision",
                                                          "Collated Revisions", "File Name", "Watermark Image"});

constexpr int kChipPadding = 9;
constexpr int kChipHeight = 12;
constexpr int kChipFontSize = 11;
constexpr int kChipBaseline = 10;
constexpr PWPoint kChipCorner{8, 8};
constexpr PWColor kChipColor{0xDDDD, 0xEAEA, 0xFBFB};

} // namespace

PWEmbeddedHeaderObject::PWEmbeddedHeaderObject(HeaderField field)
    : PWEmbeddedHeaderObject(std::string(GetLabelOf(field)), field) {}

PWEmbeddedHeaderObject::PWEmbeddedHeaderObject(std::string label, HeaderField field)
    : PWEmbeddedRef(EmbedKind::HeaderField, static_cast<std::int64_t>(field)), mLabel(std::move(label)) {}

PWEmbeddedHeaderObject::PWEmbeddedHeaderObject(textengine::EmbedRef record) : PWEmbeddedRef(std::move(record)) {
    // The field that the object stands for came whole, or there would be no object: only its label is lost.
    if (!TryReadFromRecord(EmbedKind::HeaderField))
        mLabel = GetLabelOf(GetField());
}

std::string_view PWEmbeddedHeaderObject::GetLabelOf(HeaderField field) {
    const auto index = static_cast<std::size_t>(field);
    return index < kLabels.size() ? kLabels[index] : "";
}

HeaderField PWEmbeddedHeaderObject::FindField(std::string_view label) {
    const auto found = std::ranges::find(kLabels, label);
    return found == kLabels.end() ? HeaderField::None : static_cast<HeaderField>(found - kLabels.begin());
}

HeaderField PWEmbeddedHeaderObject::GetField() const {
    return GetKind() == EmbedKind::HeaderField ? static_cast<HeaderField>(GetOwnerValue()) : HeaderField::None;
}

PWPoint PWEmbeddedHeaderObject::GetSize() const {
    const PWPoint label = PWGraphics::CreateMeasuringGraphics()->GetTextExtent(mLabel, PWFontSpec(fontnames::kCourier));
    return {label.x + kChipPadding, kChipHeight};
}

void PWEmbeddedHeaderObject::Draw(PWGraphics& graphics, const PWRect& box) const {
    graphics.FrameAndFillRoundRect(box, kChipCorner, PWPenSpec(palette::kBlue), PWFillSpec(kChipColor));
    const PWFontSpec font(fontnames::kArial, kChipFontSize);
    const int margin = (box.width - graphics.GetTextExtent(mLabel, font).x) / 2;
    graphics.DrawStringAt(mLabel, {box.x + margin, box.y + kChipBaseline}, font);
}

void PWEmbeddedHeaderObject::ReadFields(PWIStream& stream) {
    stream >> mLabel;
}

void PWEmbeddedHeaderObject::WriteFields(PWOStream& stream) const {
    stream << mLabel;
}
