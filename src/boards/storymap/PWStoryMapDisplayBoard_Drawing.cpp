#include "boards/storymap/PWStoryMapDisplayBoard.h"

#include "core/PWCoreUtils.h"
#include "core/color/PWColorUtils.h"
#include "core/fonts/FontNames.h"
#include "core/styles/PWFontSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "script/PWScript.h"

#include <algorithm>

namespace {

constexpr char kEmptyMapHint[] = "Drag beats here to outline a story";
constexpr int kHintFontSize = 22;
constexpr PWColor kHintColor{35840, 35840, 35840};

} // namespace

PWGenericRect<int> PWStoryMapDisplayBoard::GetNewItemRect(PWItemType type, double eighth) const {
    const int x = EighthToX(eighth);
    switch (type) {
    case kItemTypeStructurePoint:
        return PWGenericRect<int>::FromSize(x - mStructurePointWidth / 2, mStructurePointTop, mStructurePointWidth,
                                            mStructurePointHeight);
    case kItemTypeBeat:
        return PWGenericRect<int>::FromSize(x, mNewBeatTop, PWCoreUtils::Round(GetEighthWidth()), mNewBeatHeight);
    default:
        return {};
    }
}

void PWStoryMapDisplayBoard::DrawForeground(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    if (IsEmpty() && IsBeatBoardSized())
        DrawEmptyBoardHint(graphics, rect);
}

void PWStoryMapDisplayBoard::DrawEmptyBoardHint(PWGraphics& graphics, const PWGenericRect<int>& rect) {
    const PWFontSpec font(fontnames::kArial, kHintFontSize, PWStyleBits::Bold, kHintColor,
                          PWColorUtils::GetWindowColor());
    const PWPoint extent = graphics.GetTextExtent(kEmptyMapHint, font);
    // The middle of the outline lanes, from the first to the one before the script lane.
    const PWGenericRect<int> first = GetLaneRect(0);
    const PWGenericRect<int> last = GetLaneRect(static_cast<int>(mLanes.size()) - 2);
    const int top = std::min(first.y, last.y);
    const int bottom = std::max(first.GetBottom(), last.GetBottom());
    const int x = rect.x + rect.width / 2 - extent.x / 2;
    const int y = top + (bottom - top) / 2 - extent.y / 2;
    graphics.DrawString(kEmptyMapHint, PWGenericRect<int>::FromSize(x, y, extent.x, extent.y), PWTextAlign::Left,
                        font);
}
