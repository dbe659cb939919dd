#include "boards/board/BoardScriptLists.h"
#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/PWCoreUtils.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/lists/PWList.h"
#include "script/lists/PWListItem.h"
#include "core/strings/PWStringUtils.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/text/PWSPText.h"
#include "text/pages/PWHeaderMgr.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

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

PWStoryMapDisplayBoard::ForeignChanges PWStoryMapDisplayBoard::GetForeignChanges() const {
    return {PWValueBase::GetWriteCount() - mOwnChanges.values,
            PWDisplayData::GetGeometryChangeCount() - mOwnChanges.geometry};
}

PWStoryMapDisplayBoard::BeatPlacementInput PWStoryMapDisplayBoard::GetBeatPlacementInput() const {
    BeatPlacementInput input;
    input.script = GetScript();
    input.listId = GetListID();
    if (input.script)
        if (const auto list = board_lists::GetListByID(*input.script, input.listId))
            input.listRevision = list->GetRevision();
    input.orderRevision = GetOrderRevision();
    input.slotsRevision = mSlotsRevision;
    input.laneIndexChanges = PWStoryMapLaneIndex::GetChangeCount();
    input.changes = GetForeignChanges();
    input.lanes.assign(mLanes.begin(), mLanes.end());
    for (const LaneInfo& lane : mLanes)
        input.bands.push_back(lane.rect);
    if (input.script)
        for (const PWElement& element : input.script->GetElementList())
            input.elements.emplace_back(element.GetStyleSheetID().GetStyleID(),
                                        element.GetStyleSheetID().GetParagraphStyleID(),
                                        static_cast<int>(element.GetElementClass()), element.GetOutlineLevel());
    input.placement = mPlacementMode;
    input.structurePoint = {mStructurePointTop, mStructurePointWidth, mStructurePointHeight};
    return input;
}

double PWStoryMapDisplayBoard::GetLastBeatEnd() const {
    const PWScript* script = GetScript();
    const auto list = script ? board_lists::GetListByID(*script, GetListID()) : nullptr;
    const std::uint64_t listRevision = list ? list->GetRevision() : 0;
    // The beats and their goals are those of the last time: so is the end.
    if (mLastBeatEnd && mLastBeatEnd->script == script && mLastBeatEnd->listRevision == listRevision &&
        mLastBeatEnd->orderRevision == GetOrderRevision() && mLastBeatEnd->changes == GetForeignChanges())
        return mLastBeatEnd->end;
    double last = 0;
    for (const ItemKey& key : KeysOfType(kItemTypeBeat)) {
        const auto item = GetListItem(key.listItemId);
        if (!item || !item->GetItem(GetListID()))
            continue;
        const auto* goal = item->FindValue(kPageGoal);
        const auto* length = item->FindValue(kGoalLength);
        last = std::max(last, (goal ? goal->Get() : 0.0) + (length ? length->Get() : 0.0) + 1);
    }
    mLastBeatEnd = {script, listRevision, GetOrderRevision(), GetForeignChanges(), last};
    return last;
}

template <typename Placement>
void PWStoryMapDisplayBoard::PlaceAsOwn(Placement&& placement) {
    const std::uint64_t values = PWValueBase::GetWriteCount();
    const std::uint64_t geometry = PWDisplayData::GetGeometryChangeCount();
    placement();
    mOwnChanges.values += PWValueBase::GetWriteCount() - values;
    mOwnChanges.geometry += PWDisplayData::GetGeometryChangeCount() - geometry;
}

void PWStoryMapDisplayBoard::AddPageSlots(int page, bool hidden, bool inserted, bool noNumber,
                                          const std::string& label, int& counter) {
    if (!hidden && !noNumber)
        ++counter;
    mPagePlans.push_back({page, noNumber ? -1 : counter, hidden, inserted, label});
}

void PWStoryMapDisplayBoard::FillSlots() {
    mEighthSlots.clear();
    mEighthSlots.reserve(mPagePlans.size() * kEighthsPerPage);
    for (const PagePlan& plan : mPagePlans) {
        for (int eighth = 0; eighth < kEighthsPerPage; ++eighth) {
            EighthSlot& slot = mEighthSlots.emplace_back();
            slot.pageIndex = plan.page;
            slot.pageNumber = plan.pageNumber;
            slot.hidden = plan.hidden;
            slot.insertedPage = plan.inserted;
            if (eighth == 0)
                slot.label = plan.label;
        }
    }
    mEighthSlots.shrink_to_fit();
}

void PWStoryMapDisplayBoard::LayOutSlots() {
    mVisibleSlots.clear();
    mVisibleSlots.reserve(mEighthSlots.size());
    mVisibleUpTo.assign(1, 0);
    mVisibleUpTo.reserve(mEighthSlots.size() + 1);
    mInsertedPagePositions.clear();
    const double width = GetEighthWidth();
    double x = mLeftMargin;
    int ordinal = 0;
    for (EighthSlot& slot : mEighthSlots) {
        slot.ordinal = ordinal++;
        slot.x = x;
        if (!slot.hidden && slot.pageNumber != -1)
            mVisibleSlots.push_back(slot);
        mVisibleUpTo.push_back(static_cast<int>(mVisibleSlots.size()));
        if (slot.insertedPage)
            mInsertedPagePositions.push_back(x);
        x += width;
    }
    mSlotsLaidOut = {GetEighthWidth(), mLeftMargin};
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
    const int pages = std::max(textPages, GetPlannedPages(*script));
    // The pages are planned first, and the slots made and laid out again only when the plan or the eighth's width
    // differs from the last rebuild's: a timeline that has not changed is not written again.
    const bool samePlan =
        PlanPages(*script, text, textPages, pages) && mEighthSlots.size() == mPagePlans.size() * kEighthsPerPage;
    if (!samePlan) {
        FillSlots();
        ++mSlotsRevision;
    }
    if (!samePlan || !mSlotsLaidOut || *mSlotsLaidOut != SlotLayout{GetEighthWidth(), mLeftMargin}) {
        LayOutSlots();
        ++mSlotsRevision;
    }
    // Beats linked to text have learnt where it now lies before they are placed by it.
    script->UpdateQueuedListItems();
    // The beats follow the new timeline, and so fill the lanes' indexes again; unless nothing that places them has
    // changed since they were placed, when they and the indexes already are what placing them would make.
    BeatPlacementInput placement = GetBeatPlacementInput();
    if (!mBeatsPlacedFor || !(*mBeatsPlacedFor == placement)) {
        mBeatsPlacedFor.reset();
        PlaceAsOwn([&] {
            for (LaneInfo& lane : mLanes)
                lane.itemIndex.clear();
            PlaceAllItems();
        });
    }
    LayoutScriptLane();
    mLastLayoutInput = GetLayoutInput();
    // What came after the beats were placed, up to here, was the map's own layout or a change that the next rebuild
    // finds in the lanes, the slots or the order.
    placement.changes = GetForeignChanges();
    placement.laneIndexChanges = PWStoryMapLaneIndex::GetChangeCount();
    mBeatsPlacedFor = std::move(placement);
    return true;
}

int PWStoryMapDisplayBoard::GetPlannedPages(const PWScript& script) const {
    // No longer than the longest target the writer can set: a goal that a file or a peer puts further on is drawn at
    // the timeline's end, rather than have the timeline outgrow memory.
    const double longest = PWScript::kLongestTargetLength;
    const double planned = std::max(static_cast<double>(script.GetTargetScriptLength()), GetLastBeatEnd());
    return static_cast<int>(std::min(planned, longest));
}

bool PWStoryMapDisplayBoard::PlanPages(const PWScript& script, const PWSPText& text, int textPages, int pages) {
    mTextPageSlots.clear();
    const bool locked = text.GetLockedPageMgr().HasLockedPages();
    // Without locked pages, a page's label is its number as the text writes it: the plan made from the same text,
    // label functions, starting page and lengths is the last one, and its labels need not be written again.
    std::optional<UnlockedPlanSource> source;
    if (!locked)
        source = UnlockedPlanSource{&text, text.GetPageLabelRevision(), text.GetHeaderMgr().GetStartingPage(),
                                    textPages, pages};
    if (source && source == mPlannedFrom)
        return true;
    mPlannedFrom = source;
    std::vector<PagePlan> lastPlans = std::move(mPagePlans);
    mPagePlans.clear();
    mPagePlans.reserve(static_cast<std::size_t>(std::max(pages, 0)));
    int counter = 0;
    if (locked) {
        AddLockedTextPages(text, textPages, counter);
        // The text's pages are all there, lettered ones among them; numbered pages follow up to the target and
        // the goals.
        const int numbered = GetPlannedPages(script);
        for (int page = textPages; counter < numbered; ++page)
            AddPageSlots(page, false, false, false, std::to_string(counter + 1), counter);
    } else {
        for (int page = 0; page < pages; ++page)
            AddPageSlots(page, false, false, false,
                         page < textPages ? text.FormatNumberLabel(page) : std::to_string(page + 1), counter);
    }
    return mPagePlans == lastPlans;
}

bool PWStoryMapDisplayBoard::LayoutInput::operator==(const LayoutInput& other) const {
    const auto sameLane = [](const PWBoardLane& one, const PWBoardLane& another) {
        return one == another && one.rect == another.rect && one.isScriptLane == another.isScriptLane;
    };
    return bounds == other.bounds && zoom == other.zoom && colors == other.colors &&
           std::ranges::equal(lanes, other.lanes, sameLane);
}

PWStoryMapDisplayBoard::LayoutInput PWStoryMapDisplayBoard::GetLayoutInput() const {
    return {PWDisplayBoard::GetBounds(), GetZoom(), {mLanes.begin(), mLanes.end()}, GetCurrentThemeColors()};
}

bool PWStoryMapDisplayBoard::HasLayoutChangedSinceRebuild() const {
    return !mLastLayoutInput || !(*mLastLayoutInput == GetLayoutInput());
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
    // The answer counts visible slots, as `EighthToX` does: the eighths of hidden pages take room on the timeline
    // but hold no goal.
    const auto after = mVisibleSlots.begin() + mVisibleUpTo[CountSlotsAtOrLeftOf(x)];
    for (auto slot = after; slot != mVisibleSlots.begin();) {
        --slot;
        if (!slot->insertedPage)
            return static_cast<int>(slot - mVisibleSlots.begin());
    }
    return 0;
}

std::size_t PWStoryMapDisplayBoard::CountSlotsAtOrLeftOf(int x) const {
    const auto atOrLeft = [x](const EighthSlot& slot) { return std::floor(slot.x) <= x; };
    const auto first = mEighthSlots.begin();
    const auto last = mEighthSlots.end();
    // The slots stand one width apart from the margin, so the answer lies next to where that puts it; the sums of
    // the widths drift from the product only by rounding, and a guess that misses falls back to halving.
    constexpr std::ptrdiff_t kNear = 2;
    if (mSlotsLaidOut && mSlotsLaidOut->eighthWidth > 0) {
        const double guess =
            std::ceil((static_cast<double>(x) + 1 - mSlotsLaidOut->leftMargin) / mSlotsLaidOut->eighthWidth);
        const auto count = static_cast<std::ptrdiff_t>(mEighthSlots.size());
        const auto centre = static_cast<std::ptrdiff_t>(std::clamp(guess, 0.0, static_cast<double>(count)));
        const std::ptrdiff_t low = std::max(centre - kNear, std::ptrdiff_t{0});
        const std::ptrdiff_t high = std::min(centre + kNear, count);
        if ((low == 0 || atOrLeft(first[low - 1])) && (high == count || !atOrLeft(first[high])))
            return static_cast<std::size_t>(std::partition_point(first + low, first + high, atOrLeft) - first);
    }
    return static_cast<std::size_t>(std::partition_point(first, last, atOrLeft) - first);
}

double PWStoryMapDisplayBoard::ToTimelinePages(double textPages) const {
    if (mTextPageSlots.empty() || textPages < 0)
        return textPages;
    // A position lies before the pages that locking inserted after its own page.
    const auto page = std::min(static_cast<std::size_t>(textPages), mTextPageSlots.size() - 1);
    return textPages + static_cast<double>(mTextPageSlots[page]) / kEighthsPerPage - static_cast<double>(page);
}

namespace {

/// The numbers that a locked page's label gives it: "12" 12 to 12, "12-14" 12 to 14; none for "12A" or a name.
struct LockedLabelNumbers {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

LockedLabelNumbers ParseLockedLabel(std::string_view label) {
    const std::optional<std::int64_t> first = PWStringUtils::ScanInteger(label);
    if (!first)
        return {};
    if (label.empty())
        return {*first, *first};
    if (label.front() != '-')
        return {};
    label.remove_prefix(1);
    const std::optional<std::int64_t> last = PWStringUtils::ScanInteger(label);
    return last && label.empty() && *last >= *first ? LockedLabelNumbers{*first, *last} : LockedLabelNumbers{};
}

} // namespace

void PWStoryMapDisplayBoard::AddLockedTextPages(const PWSPText& text, int textPages, int& counter) {
    const PWLockedPageMgr& locks = text.GetLockedPageMgr();
    const int startingPage = text.GetHeaderMgr().GetStartingPage();
    // The numbers that the locking can have given out: a label beyond them opens no run of empty pages.
    std::int64_t numbered = 0;
    for (const PWPageRun& run : locks.GetPageRuns())
        numbered = std::max<std::int64_t>(numbered, run.lockLevel == 0 ? run.levelIndex + 1 : 0) + run.deleted;
    for (int page = 0; page < textPages; ++page) {
        const std::string label = text.FormatNumberLabel(page);
        const LockedLabelNumbers numbers = ParseLockedLabel(label);
        const std::int64_t first = numbers.first - startingPage;
        const std::int64_t last = numbers.last - startingPage;
        // A number that no page carries any more, merged away or unlocked, keeps its place before the next.
        while (numbers.first > 0 && counter + 1 < first && counter < numbered)
            AddPageSlots(page, false, true, false, {}, counter);
        mTextPageSlots.push_back(static_cast<int>(mPagePlans.size()) * kEighthsPerPage);
        if (numbers.first > 0) {
            AddPageSlots(page, false, false, false, label, counter);
        } else {
            // A lettered page holds no goal: one that overflowed a locked page is hidden, a locked one unnumbered.
            const bool locked = locks.IsLockedPageStart(text.GetPageRangeOfLinked(page).start);
            AddPageSlots(page, !locked, false, locked, label, counter);
        }
        // "12-14": pages 13 and 14 lost their text to page 12, and follow it.
        for (std::int64_t merged = first; merged < last; ++merged)
            AddPageSlots(page, false, true, false, {}, counter);
    }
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
    mScriptLanePages.clear();
    mRecacheItems.clear();
    // Laid out along the same timeline as the last time, with nothing written since to any item or value by anyone
    // but the map's own layouts, the items that are also the same and at the same places need not be read.
    ScriptLaneLayout layout = GetScriptLaneLayout();
    mScriptLaneHeld = {};
    mScriptLaneLayoutHeld = mScriptLaneLaidOutFor && *mScriptLaneLaidOutFor == layout;
    mScriptLaneLaidOutFor.reset();
    const std::array<std::list<std::shared_ptr<PWItem>>, 2> items{CollectScriptLaneScenes(),
                                                                  CollectScriptLaneOutlines()};
    mScriptLaneLayoutHeld = false;
    LoadThemeColors();
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
        LaidOutScriptLane& laidOut = mLaidOutScriptLane[slot];
        if (!mScriptLaneHeld[slot] || !items[slot].empty()) {
            laidOut.contentRight = LayOutScriptLaneItems(items[slot]);
            laidOut.valid = true;
        }
        mContentRight = std::max(mContentRight, laidOut.contentRight);
    }
    // Only the layout above reads them; the capacity stays for the next.
    mScriptLanePages.clear();
    UpdateScriptLocationMarker();
    layout.changes = GetForeignChanges();
    mScriptLaneLaidOutFor = std::move(layout);
    mTimelineWidth = std::max(GetZoomedTimelineWidth(), mContentRight);
    const std::vector<PWItem*> recache = std::move(mRecacheItems);
    mRecacheItems.clear();
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.RecacheItems(*this, recache); });
    ReapplyBounds();
    // The items that changed are painted again where they were and are; under them, only the ground that looks
    // otherwise, which after most edits is none of it.
    GroundLook ground = GetGroundLook();
    const std::optional<PWGenericRect<int>> changed = FindGroundChange(ground);
    mGroundTold = std::move(ground);
    if (changed && !changed->IsEmpty())
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeLayout(*this, *changed); });
}

PWStoryMapDisplayBoard::GroundLook PWStoryMapDisplayBoard::GetGroundLook() const {
    GroundLook look;
    look.bounds = GetBounds();
    for (const LaneInfo& lane : mLanes)
        look.lanes.push_back(lane.rect);
    look.numberLine = mNumberLineRect;
    look.hint = mHintRect;
    look.overlay = mOverlayRect;
    look.colors = GetCurrentThemeColors();
    look.eighthWidth = GetEighthWidth();
    look.slotsRevision = mSlotsRevision;
    const PWScript* script = GetScript();
    look.textPages = script && script->GetText() ? script->GetText()->CountPages() : 0;
    return look;
}

std::optional<PWGenericRect<int>> PWStoryMapDisplayBoard::FindGroundChange(const GroundLook& now) const {
    if (!mGroundTold)
        return now.bounds;
    if (*mGroundTold == now)
        return std::nullopt;
    GroundLook samePages = now;
    samePages.textPages = mGroundTold->textPages;
    if (!(*mGroundTold == samePages))
        return now.bounds;
    return GetNumberLineOverPages(std::min(now.textPages, mGroundTold->textPages),
                                  std::max(now.textPages, mGroundTold->textPages));
}

PWGenericRect<int> PWStoryMapDisplayBoard::GetNumberLineOverPages(int from, int to) const {
    // A label stands centred on its page's first slot, or just right of it for page 1: well within this of it.
    constexpr int kLabelReach = 48;
    const auto over = [&](const EighthSlot& slot) { return slot.pageNumber > from && slot.pageNumber <= to; };
    const auto first = std::ranges::find_if(mEighthSlots, over);
    if (first == mEighthSlots.end())
        return {};
    const auto last = std::ranges::find_if(mEighthSlots.rbegin(), mEighthSlots.rend(), over);
    const int left = static_cast<int>(std::floor(first->x)) - kLabelReach;
    const int right = static_cast<int>(std::ceil(last->x + GetEighthWidth())) + kLabelReach;
    return PWGenericRect<int>::FromSize(left, mNumberLineRect.y, right - left, mNumberLineRect.height);
}

void PWStoryMapDisplayBoard::SetZoom(double zoom) {
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.WillChangeZoomLevel(*this, zoom); });
    const ZoomRange range = GetZoomRange();
    if (zoom < range.minimum)
        zoom = range.minimum;
    else if (!mEighthSlots.empty() && zoom > range.maximum)
        zoom = GetZoom();
    SetZoomValue(zoom);
    // Unlike the other boards, the map tells its views the zoom that now holds.
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeZoomLevel(*this, zoom); });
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

PWStoryMapDisplayBoard::ZoomRange PWStoryMapDisplayBoard::GetZoomRange() const {
    const int full = GetZoomBaseWidth();
    if (full <= 0)
        return {2, kMaximumEighthWidth};
    // The views' visible width, in board units as the timeline is: the zoom that fills it is the same at every
    // screen resolution. Asking the views changes nothing of the board.
    const int visible = const_cast<PWStoryMapDisplayBoard*>(this)->GetViewVisibleRect().width;
    ZoomRange range;
    range.minimum = 100 * PWCoreUtils::AdjustToDeviceDPI(visible) / PWCoreUtils::AdjustToDeviceDPI(full);
    const double widest = GetEighthCount() * kMaximumEighthWidth * 100 / full;
    range.maximum = widest > 0 ? widest : kMaximumEighthWidth;
    // A timeline too short to fill the view even at its widest eighths is kept filling it.
    range.maximum = std::max(range.maximum, range.minimum);
    return range;
}
