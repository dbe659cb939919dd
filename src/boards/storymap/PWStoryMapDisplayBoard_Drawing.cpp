#include "boards/storymap/PWStoryMapDisplayBoard.h"

#include "core/PWCoreUtils.h"
#include "core/color/PWColorUtils.h"
#include "core/fonts/FontNames.h"
#include "core/styles/PWFontSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "script/PWScript.h"

#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWPenSpec.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kEmptyMapHint[] = "Drag beats here to outline a story";
constexpr int kHintFontSize = 22;
constexpr PWColor kHintColor{35840, 35840, 35840};
constexpr int kPageLabelSize = 10;
constexpr int kShortTick = 3;
constexpr int kLongTick = 6;
/// Page numbers stand at least this far apart.
constexpr double kLabelSpacing = 96.0;
constexpr int kLabelSteps[] = {1, 2, 5, 10, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000};
constexpr int kFallbackLabelStep = 5;
/// Every eighth gets a grid line from this width on.
constexpr float kWideEighth = 30.0F;
constexpr int kGridLineGap = 4;
/// The first page's label starts this far right of the page's start, clear of the script's location line, which
/// stands there while the caret is at the top of the script.
constexpr int kFirstLabelInset = 3;
/// The number line's colours for pages that the script does not number as it goes.
constexpr PWColor kHiddenPageColor{40000, 40000, 40000};
constexpr PWColor kInsertedPageColor{20000, 30000, 52000};

/// The pages of the timeline past the script's end: numbered halfway from the script's own pages' colour to the
/// ground, fainter than those in every theme, and still as readable as a placeholder. A fixed light grey read at two
/// to one by day and stood out brighter than the script's pages by night.
PWColor PastTheScriptColor(const PWColor& text, const PWColor& ground) {
    const auto halfway = [](int one, int other) { return (one + other) / 2; };
    const PWColor faint(halfway(text.GetRed(), ground.GetRed()), halfway(text.GetGreen(), ground.GetGreen()),
                        halfway(text.GetBlue(), ground.GetBlue()));
    return PWColorUtils::GetReadableColor(faint, ground, PWColorUtils::kPlaceholderContrast);
}

/// The step between labelled pages for an eighth of that width.
int LabelStep(float eighthWidth) {
    const double h = std::round(kLabelSpacing / (PWStoryMapDisplayBoard::kEighthsPerPage * eighthWidth));
    int power = 1;
    while (std::pow(2.0, power) <= h)
        ++power;
    return power <= static_cast<int>(std::size(kLabelSteps)) ? kLabelSteps[power - 1] : kFallbackLabelStep;
}

bool Meets(const PWGenericRect<int>& a, const PWGenericRect<int>& b) {
    return a.x < b.GetRight() && b.x < a.GetRight() && a.y < b.GetBottom() && b.y < a.GetBottom();
}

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
    // A hint on the lanes, as faint as a placeholder and no fainter: the fixed grey read at under three to one on
    // the day's lanes.
    LoadThemeColors();
    const PWColor color =
        PWColorUtils::GetReadableColor(kHintColor, mLaneBackgroundColor, PWColorUtils::kPlaceholderContrast);
    const PWFontSpec font(fontnames::kArial, kHintFontSize, PWStyleBits::Bold, color, PWColorUtils::GetWindowColor());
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

void PWStoryMapDisplayBoard::DrawBackground(PWGraphics& graphics, const PWGenericRect<int>& /*rect*/) {
    LoadThemeColors();
    const PWRect clip = graphics.GetClipRect();
    const int grow = PWCoreUtils::Round(PWCoreUtils::AdjustToDeviceDPI(2.0));
    graphics.FillRect(PWGenericRect<int>::FromSize(clip.x - grow, clip.y - grow, clip.width + 2 * grow,
                                                   clip.height + 2 * grow),
                      mNumberLineBackgroundColor);
    for (const LaneInfo& lane : mLanes)
        graphics.FrameAndFillRect(lane.rect, PWPenSpec(mLaneGridColor), PWFillSpec(mLaneBackgroundColor));
    DrawNumberLine(graphics, LabelStep(GetEighthWidth()));
    const PWGenericRect<int> bounds = GetBounds();
    graphics.DrawLine(PWPoint(bounds.x, bounds.GetBottom() - 1), PWPoint(bounds.GetRight(), bounds.GetBottom() - 1),
                      PWPenSpec(mLaneBackgroundColor));
}

void PWStoryMapDisplayBoard::DrawNumberLine(PWGraphics& graphics, int labelStep) {
    const PWRect clip = graphics.GetClipRect();
    const float width = GetEighthWidth();
    const PWScript* script = GetScript();
    const int pageCount = script && script->GetText() ? script->GetText()->CountPages() : 0;
    const int gridTop = GetLaneRect(0).y;
    const int gridBottom = mNumberLineRect.y - kGridLineGap;
    const int tickBottom = mNumberLineRect.GetBottom();
    const PWColor pastTheScript = PastTheScriptColor(mLaneTextColor, mNumberLineBackgroundColor);
    for (const EighthSlot& slot : mEighthSlots) {
        const int x = static_cast<int>(slot.x);
        PWColor color = mLaneTextColor;
        if (slot.hidden)
            color = kHiddenPageColor;
        else if (slot.insertedPage)
            color = kInsertedPageColor;
        else if (slot.pageNumber > pageCount)
            color = pastTheScript;
        if (x < clip.x - 1 || x > clip.GetRight() + 1)
            continue;
        if (width >= kWideEighth || slot.ordinal % 4 == 0)
            graphics.DrawLine(PWPoint(x, gridTop), PWPoint(x, gridBottom), PWPenSpec(mLaneGridColor));
        const bool labelled = !slot.label.empty() && !slot.hidden && !slot.insertedPage && slot.pageNumber != -1 &&
                              (slot.pageNumber % labelStep == 0 || (slot.pageNumber == 1 && labelStep != 2));
        int tick = kShortTick;
        if (labelled) {
            tick = kLongTick;
            const PWFontSpec font(fontnames::kArial, kPageLabelSize, PWStyleBits::Plain, color,
                                  mNumberLineBackgroundColor);
            const PWPoint extent = graphics.GetTextExtent(slot.label, font);
            const int left = slot.pageNumber <= 1 ? x + kFirstLabelInset : x - extent.x / 2;
            const PWGenericRect<int> box = PWGenericRect<int>::FromSize(left, mNumberLineRect.y + 1, extent.x, extent.y);
            if (Meets(box, clip))
                graphics.DrawString(slot.label, box, PWTextAlign::Left, font);
        }
        const bool ticked = width < 5 ? slot.ordinal % 4 == 0 : width < 10 ? slot.ordinal % 2 == 0 : true;
        const PWPoint top(x, tickBottom - tick);
        if (ticked && !mHintRect.Contains(top) && !mOverlayRect.Contains(top))
            graphics.DrawLine(top, PWPoint(x, tickBottom), PWPenSpec(color));
    }
}
