#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/PWCoreUtils.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "script/PWScript.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <cmath>

using namespace attributes;

namespace {

/// Halves away from zero.
double RoundAway(double value) {
    return std::round(value);
}

/// Clears the guard's bit however the rebuild ends.
class RebuildGuard {
public:
    explicit RebuildGuard(std::atomic<int>& flag) : mFlag(flag) { mEntered = !(mFlag.fetch_or(1) & 1); }
    ~RebuildGuard() {
        if (mEntered)
            mFlag.fetch_and(~1);
    }
    RebuildGuard(const RebuildGuard&) = delete;
    RebuildGuard& operator=(const RebuildGuard&) = delete;
    [[nodiscard]] bool Entered() const { return mEntered; }

private:
    std::atomic<int>& mFlag;
    bool mEntered = false;
};

} // namespace

double PWStoryMapDisplayBoard::GetLastBeatEnd() const {
    double last = 0;
    for (const ItemKey& key : GetItemOrder()) {
        if (key.type != kItemTypeBeat || !GetItem(key.listItemId))
            continue;
        const auto item = GetListItem(key.listItemId);
        if (!item)
            continue;
        const auto* goal = item->FindValue(kPageGoal);
        const auto* length = item->FindValue(kGoalLength);
        last = std::max(last, (goal ? goal->Get() : 0.0) + (length ? length->Get() : 0.0) + 1);
    }
    return last;
}

void PWStoryMapDisplayBoard::AddPageSlots(int page, bool hidden, bool inserted, bool noNumber,
                                          const std::string& label, int& counter) {
    if (!hidden && !noNumber)
        ++counter;
    for (int eighth = 0; eighth < kEighthsPerPage; ++eighth) {
        EighthSlot& slot = mEighthSlots.emplace_back();
        slot.pageIndex = page;
        slot.pageNumber = noNumber ? -1 : counter;
        slot.hidden = hidden;
        slot.insertedPage = inserted;
        if (eighth == 0)
            slot.label = label;
    }
}

bool PWStoryMapDisplayBoard::RebuildTimeline() {
    const RebuildGuard guard(mRebuildingTimeline);
    if (!guard.Entered())
        return false;
    PWScript* script = GetScript();
    if (!IsScriptReady() || script->IsSceneListDirty() || !HasCachedScrollPosition() || !script->GetText())
        return false;
    const PWSPText& text = *script->GetText();
    const int textPages = text.CountPages();
    // A goal or a target may reach past the text; the timeline runs on to hold them.
    const int pages = std::max({textPages, script->GetTargetScriptLength(), static_cast<int>(GetLastBeatEnd())});
    mEighthSlots.clear();
    mEighthSlots.reserve(static_cast<std::size_t>(std::max(pages, 0)) * kEighthsPerPage);
    int counter = 0;
    for (int page = 0; page < pages; ++page)
        AddPageSlots(page, false, false, false, page < textPages ? text.FormatNumberLabel(page) : std::to_string(page + 1),
                     counter);
    mEighthSlots.shrink_to_fit();

    mVisibleSlots.clear();
    mVisibleSlots.reserve(mEighthSlots.size());
    const double width = GetEighthWidth();
    double x = mLeftMargin;
    int ordinal = 0;
    for (EighthSlot& slot : mEighthSlots) {
        slot.ordinal = ordinal++;
        slot.x = x;
        if (!slot.hidden && slot.pageNumber != -1)
            mVisibleSlots.push_back(slot);
        x += width;
    }
    for (LaneInfo& lane : mLanes)
        lane.itemIndex.clear();
    // The beats follow the new timeline, and so fill the lanes' indexes again.
    PlaceAllItems();
    LayoutScriptLane();
    return true;
}

int PWStoryMapDisplayBoard::GetZoomedTimelineWidth() const {
    return static_cast<int>(RoundAway(GetZoom() * mBaseTimelineWidth / 100));
}

float PWStoryMapDisplayBoard::GetEighthWidth() const {
    // Until the first rebuild there are no slots to share the width among.
    if (mEighthSlots.empty())
        return 5.0F;
    return static_cast<float>(GetZoomedTimelineWidth()) / static_cast<float>(GetEighthCount());
}

int PWStoryMapDisplayBoard::EighthToX(double eighth) const {
    if (eighth < 0)
        return -1;
    const double slot = std::floor(eighth);
    if (slot < static_cast<double>(mVisibleSlots.size()))
        return static_cast<int>(RoundAway(std::floor(mVisibleSlots[static_cast<std::size_t>(slot)].x)));
    return GetZoomedTimelineWidth();
}

int PWStoryMapDisplayBoard::XToEighth(int x) const {
    int eighth = 0;
    for (const EighthSlot& slot : mVisibleSlots) {
        if (std::floor(slot.x) - x > 0)
            break;
        if (!slot.insertedPage)
            eighth = slot.ordinal;
    }
    return std::max(eighth, 0);
}

int PWStoryMapDisplayBoard::ClampToTimeline(int x) const {
    return std::min(std::max(XToEighth(x), 0), XToEighth(mTimelineWidth + mRightMargin + mLeftMargin));
}

void PWStoryMapDisplayBoard::LayoutScriptLane() {
    if (mLayoutOnlyOnce && mScriptLaneLaidOut)
        return;
    mScriptLaneLaidOut = true;
    mContentRight = 0;
    if (!IsScriptReady())
        return;
    mScriptLaneEnds.clear();
    std::list<std::shared_ptr<PWItem>> items = CollectScriptLaneScenes();
    items.splice(items.end(), CollectScriptLaneOutlines());
    LoadThemeColors();
    LayOutScriptLaneItems(items);
    UpdateScriptLocationMarker();
    mTimelineWidth = std::max(GetZoomedTimelineWidth(), mContentRight);
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.RecacheItems(*this, items); });
    if (mContentRight < mTimelineWidth) {
        PWGenericRect<int> rest = mNumberLineRect;
        rest.x = mContentRight;
        rest.width = std::max(mNumberLineRect.GetRight() - mContentRight, 0);
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeLayout(*this, rest); });
    }
    SetBounds(GetBounds());
}

void PWStoryMapDisplayBoard::SetZoom(double zoom) {
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.WillChangeZoomLevel(*this, zoom); });
    const double visible = PWCoreUtils::AdjustToDeviceDPI(GetViewVisibleRect().width);
    const int full = GetZoomBaseWidth();
    const double timeline = RoundAway(full * zoom / 100);
    if (visible > timeline)
        zoom = 100 * visible / PWCoreUtils::AdjustToDeviceDPI(full);
    else if (!mEighthSlots.empty() && timeline / GetEighthCount() > kMaximumEighthWidth)
        zoom = GetZoom();
    const double previous = GetZoom();
    SetZoomValue(zoom);
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeZoomLevel(*this, previous); });
}

double PWStoryMapDisplayBoard::ScaleZoom(double eighthWidth) const {
    if (mBaseTimelineWidth <= 0)
        return 100;
    return GetEighthCount() * eighthWidth * 100 / mBaseTimelineWidth;
}

double PWStoryMapDisplayBoard::IdentityZoom(double zoom) const {
    if (mEighthSlots.empty())
        return 5;
    return mBaseTimelineWidth * zoom / 100 / GetEighthCount();
}

double PWStoryMapDisplayBoard::GetMinimumZoom() const {
    const int full = GetZoomBaseWidth();
    if (full <= 0)
        return 2;
    const double visible = PWCoreUtils::AdjustToDeviceDPI(GetVisibleRect().width);
    return 100 * visible / full;
}

double PWStoryMapDisplayBoard::GetMaximumZoom() const {
    const int full = GetZoomBaseWidth();
    const double maximum = full > 0 ? GetEighthCount() * kMaximumEighthWidth * 100 / full : 0;
    return maximum > 0 ? maximum : kMaximumEighthWidth;
}
