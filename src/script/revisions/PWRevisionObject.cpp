#include "script/revisions/PWRevisionObject.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWDialogFactory.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

constexpr PWColor Paper(int red, int green, int blue) {
    return {red * PWColor::kChannelScale, green * PWColor::kChannelScale, blue * PWColor::kChannelScale};
}

constexpr auto kPageColors = std::to_array<PWPageColorOption>({
    {Paper(255, 255, 255), "White"},
    {Paper(198, 237, 254), "Blue"},
    {Paper(253, 204, 212), "Pink"},
    {Paper(253, 255, 171), "Yellow"},
    {Paper(209, 254, 208), "Green"},
    {Paper(250, 205, 57), "Goldenrod"},
    {Paper(252, 237, 157), "Buff"},
    {Paper(248, 174, 142), "Salmon"},
    {Paper(251, 164, 180), "Cherry"},
    {Paper(253, 241, 199), "Tan"},
});

auto FindPageColor(const PWColor& color) {
    return std::ranges::find(kPageColors, color, &PWPageColorOption::color);
}

} // namespace

void PWRevisionObject::SetRevisionString(std::string mark) {
    mRevisionString = std::move(mark);
    InvalidateMarkCache();
}

void PWRevisionObject::SetPageColor(const PWColor& color) {
    if (IsPageColor(color))
        mPageColor = color;
}

void PWRevisionObject::SetCachedMarkSize(int width, int height) {
    mMarkSize = {width, height};
    mMarkSizeStale = false;
}

void PWRevisionObject::SetCachedMarkMetrics(const PWFontMetrics& metrics) {
    mMarkMetrics = metrics;
    mMarkMetricsStale = false;
}

bool PWRevisionObject::operator==(const PWRevisionObject& other) const {
    const auto fields = [](const PWRevisionObject& set) {
        return std::tie(set.mRevisionString, set.mPageColor, set.mColor, set.mId, set.mStyle, set.mFullDraft,
                        set.mMarkSize, set.mMarkMetrics);
    };
    return GetName() == other.GetName() && fields(*this) == fields(other);
}

void PWRevisionObject::Read(PWIStream& stream) {
    PWNameObject::Read(stream);
    if (stream.HasMoreData())
        stream >> mColor >> mId >> mStyle >> mRevisionString;
}

void PWRevisionObject::Write(PWOStream& stream) const {
    PWNameObject::Write(stream);
    stream << mColor << mId << mStyle << mRevisionString;
}

std::span<const PWPageColorOption> PWRevisionObject::GetPageColorOptions() {
    return kPageColors;
}

int PWRevisionObject::GetIndexFromPageColor(const PWColor& color) {
    return IsPageColor(color) ? static_cast<int>(FindPageColor(color) - kPageColors.begin()) : 0;
}

PWColor PWRevisionObject::GetPageColorFromIndex(int index) {
    return kPageColors[index >= 0 && index < std::ssize(kPageColors) ? index : 0].color;
}

bool PWRevisionObject::IsPageColor(const PWColor& color) {
    return FindPageColor(color) != kPageColors.end();
}

bool PWRevisionObject::ValidateName(std::string& label) {
    PWStringUtils::Trim(label);
    if (label.empty())
        PWDialogFactory::Message("Please enter a label.", "Revision label must contain at least one character.");
    return !label.empty();
}
