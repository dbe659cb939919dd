#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/storymap/StoryMapServices.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/input/PWMouseEvent.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/graphics/PWGraphics.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/ListItemValues.h"
#include "script/lists/PWListItem.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace attributes;
using list_item_values::ValueOf;

namespace {

bool Overlaps(const PWGenericRange<double>& a, const PWGenericRange<double>& b) {
    return a.GetStart() < b.GetEnd() && a.GetEnd() > b.GetStart();
}

bool IsGoalItem(const PWListItem& item) {
    return item.GetListItemType() == kListItemTypeBeat || item.GetListItemType() == kListItemTypeStructurePoint;
}

using GoalToken = PWBoardToken<PWUUID, double, double, int>;

/// Over the beats that a drop would push.
constexpr PWColor kPushTint{0, 0, 0, 0.25};

} // namespace

void PWStoryMapDisplayBoard::SetMouseMode(BoardMouseMode mode) {
    const bool moving = GetMouseMode() == BoardMouseMode::Move;
    PWDisplayBoard::SetMouseMode(mode);
    mDragging = mode == BoardMouseMode::Move || mode == BoardMouseMode::Resize;
    if (moving && mode != BoardMouseMode::Move)
        EndDragHover();
}

void PWStoryMapDisplayBoard::DragTo(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible) {
    const PWGenericPoint<int> down = GetMouseDownPoint();
    if (down.x == 0 && down.y == 0)
        return;
    if (GetMouseMode() == BoardMouseMode::None) {
        if (GetHeldKey() == PWKey(" ")) {
            SetMouseMode(BoardMouseMode::Pan);
        } else {
            const auto listItem = HitTest(down);
            const auto item = listItem ? listItem->GetItem(GetListID()) : nullptr;
            // A scene of the script lane draws no drag of its own, but moves its text when it is dropped. It takes
            // no clicks, so the press left it unselected: the drag that starts on it chooses it.
            const bool scene = listItem && listItem->GetListItemType() == kListItemTypeScene;
            const auto isSelected = [&] {
                const std::deque<PWUUID>& selection = GetSelectedItems(true);
                return std::ranges::find(selection, listItem->GetUUID()) != selection.end();
            };
            if (scene && item && !isSelected())
                SelectOnly(listItem);
            if (!item || !(item->CanDrag() || scene) || !isSelected())
                return;
            if (GetResizeEdges() & (resize_edges::kLeft | resize_edges::kRight)) {
                if (!IsGoalItem(*listItem))
                    return;
                SetDragUndoSource(std::make_unique<GoalToken>(
                    *this, board_tokens::kSetListItemPageGoal, listItem->GetUUID(),
                    ValueOf(*listItem, kPageGoal, -1.0) * kEighthsPerPage,
                    ValueOf(*listItem, kGoalLength, -1.0) * kEighthsPerPage, ValueOf(*listItem, kStyleID, -1)));
                if (!GetDragUndoSource()->EnsureRegistered()) {
                    SetDragUndoSource(nullptr);
                    return;
                }
                PWAnalytics::TrackEvent("DragBeattoSM", {});
                SetMouseMode(BoardMouseMode::Resize);
                SetActiveResizeEdges(GetResizeEdges());
            } else {
                PWAnalytics::TrackEvent("DragBeattoOE", {});
                SetMouseMode(BoardMouseMode::Move);
            }
            BeginUndoGroup(this, undokinds::kOutlineGoal);
        }
    }
    switch (GetMouseMode()) {
    case BoardMouseMode::Move:
        SetMousePoint(SnapPoint(point));
        MarkBeatsAMoveWouldPush(point);
        break;
    case BoardMouseMode::Resize:
        SetVisibleRect(visible);
        ResizeSelection(point);
        break;
    case BoardMouseMode::Pan:
        Pan(point);
        break;
    default:
        break;
    }
}

void PWStoryMapDisplayBoard::ResizeSelection(const PWGenericPoint<int>& point) {
    const std::deque<PWUUID>& selection = GetSelectedItems(true);
    const auto listItem = selection.empty() ? nullptr : GetListItem(selection.front());
    const auto item = listItem ? listItem->GetItem(GetListID()) : nullptr;
    if (!item || listItem->GetListItemType() != kListItemTypeBeat) {
        SetMousePoint(point);
        return;
    }
    PWGenericRect<int> rect = item->GetBounds();
    const PWGenericPoint<int> snapped = SnapPoint(point);
    const int edges = GetActiveResizeEdges();
    if (edges & resize_edges::kRight) {
        rect.width = snapped.x - rect.x;
    } else if (edges & resize_edges::kLeft) {
        rect.width += rect.x - snapped.x;
        rect.x = snapped.x;
    }
    const int eighth = std::max(static_cast<int>(std::lround(GetEighthWidth())), 1);
    if (std::abs(rect.width) < eighth)
        rect.width = eighth;
    const int start = ClampToTimeline(rect.x);
    const int end = ClampToTimeline(rect.x + rect.width);
    const int length = std::max(end - start, 1);
    const int styleId = ValueOf(*listItem, kStyleID, -1);
    if (auto* pending = dynamic_cast<GoalToken*>(GetDragUndoSource());
        pending && pending->GetName() == board_tokens::kSetListItemPageGoal) {
        pending->SetParam<1>(static_cast<double>(start));
        pending->SetParam<2>(static_cast<double>(length));
        pending->SetParam<3>(styleId);
    }
    SetListItemGoal(listItem->GetUUID(), start, length, styleId);
    PlaceItem(listItem, true);
    SetMousePoint(point);
}

PWGenericPoint<int> PWStoryMapDisplayBoard::SnapPoint(const PWGenericPoint<int>& point) const {
    PWGenericPoint<int> snapped = point;
    const double pageWidth = kEighthsPerPage * static_cast<double>(GetEighthWidth());
    if (snapped.x < 0 && snapped.x > -pageWidth)
        snapped.x = 0;
    const int last = XToEighth(GetTimelineWidth() + GetRightMargin() + GetLeftMargin());
    const int eighth = std::clamp(XToEighth(snapped.x), 0, std::max(last, 0));
    double page = static_cast<double>(eighth) / kEighthsPerPage + 1;
    bool inLane = false;
    const BoardMouseMode mode = GetMouseMode();
    auto* self = const_cast<PWStoryMapDisplayBoard*>(this);
    const bool hasSelection = !self->GetSelectedItems(false).empty();
    if (mode == BoardMouseMode::Move && hasSelection) {
        for (const LaneInfo& lane : GetLaneInfos()) {
            if (lane.isScriptLane)
                break;
            if (point.y >= lane.rect.y && point.y <= lane.rect.y + lane.rect.height) {
                snapped.y = lane.rect.y;
                inLane = true;
                break;
            }
        }
    } else if (mode == BoardMouseMode::Resize && hasSelection) {
        const PWUUID laneId = GetItemLane(self->GetSelectedItems(false).front());
        for (const LaneInfo& lane : GetLaneInfos()) {
            if (!lane.isScriptLane && lane.id == laneId) {
                snapped.y = lane.rect.y;
                inLane = true;
                page = self->ClampResize(lane, page);
            }
        }
    }
    snapped.x = inLane ? EighthToX(std::round((page - 1) * kEighthsPerPage)) : EighthToX(eighth);
    return snapped;
}

double PWStoryMapDisplayBoard::ClampResize(const LaneInfo& lane, double page) {
    if (mInsertionMode != InsertionMode::PushAside || IsUndoingOrRedoing() || lane.itemIndex.empty() ||
        GetMouseMode() != BoardMouseMode::Resize || !mDragging)
        return page;
    const std::deque<PWUUID>& selection = GetSelectedItems(false);
    const auto beat = selection.empty() ? nullptr : GetListItem(selection.front());
    if (!beat)
        return page;
    constexpr double kEighth = 1.0 / kEighthsPerPage;
    const double start = ValueOf(*beat, kPageGoal, -1.0) + 1;
    if (GetActiveResizeEdges() & resize_edges::kRight)
        return std::max(page, start + kEighth);
    const double last = start + ValueOf(*beat, kGoalLength, -1.0) - kEighth;
    if (page > last)
        return last;
    // The beat to the left is the one whose range comes before this one's start.
    // Beats whose cards have gone are passed over.
    for (auto before = lane.itemIndex.lower_bound(PWGenericRange<double>(start, start));
         before != lane.itemIndex.begin();) {
        --before;
        if (!std::get<0>(before->second).expired())
            return std::max(page, before->first.GetEnd());
    }
    return std::max(page, 0.0);
}

void PWStoryMapDisplayBoard::SnapDragPoint(const std::list<PWUUID>& items, const PWGenericPoint<int>& /*from*/,
                                           const PWGenericPoint<int>& to) {
    if (!GetBounds().Contains(to) || GetMouseMode() != BoardMouseMode::Move)
        return;
    const PWGenericPoint<int> down = GetMouseDownPoint();
    int x = to.x;
    for (const PWUUID& id : items) {
        const auto bounds = GetItemBounds(id);
        if (bounds && bounds->Contains(down)) {
            x = to.x + (bounds->x - down.x);
            break;
        }
    }
    SetMousePoint({x, to.y});
    for (const PWUUID& id : FinishMove())
        PostItemDisplayChanged(GetListItem(id));
    SetMouseMode(BoardMouseMode::None);
}

void PWStoryMapDisplayBoard::OnMouseUp(const PWMouseEvent& event) {
    if (GetMouseMode() == BoardMouseMode::Move)
        SnapDragPoint({}, {}, event.GetPoint());
    PWDisplayBoard::OnMouseUp(event);
}

std::list<PWUUID> PWStoryMapDisplayBoard::FinishMove() {
    std::list<PWUUID> changed;
    PWScript* script = GetScript();
    if (!script)
        return changed;
    const PWUndoRecorder step(*this, undokinds::kOutlineGoal);
    PrepareUndo(preparekinds::kBoardId, GetListID());
    const PWGenericPoint<int> point = SnapPoint(GetMousePoint());
    const int eighth = ClampToTimeline(point.x);
    const LaneInfo* found = FindLaneAt(point);
    // Only what the lane is, not its index: the moves below change the index.
    const std::optional<PWBoardLane> lane = found ? std::optional<PWBoardLane>(*found) : std::nullopt;
    const double before = GetLastBeatEnd();
    const std::deque<PWUUID> selection = GetSelectedItems(true);
    for (const PWUUID& id : selection) {
        const auto listItem = GetListItem(id);
        if (!listItem || !listItem->GetItem(GetListID()))
            continue;
        if (IsGoalItem(*listItem) && mDragging && eighth >= 0) {
            const double delta = static_cast<double>(eighth) / kEighthsPerPage - ValueOf(*listItem, kPageGoal, -1.0);
            // Within its own lane a beat takes its followers along, unless Alt holds it alone.
            const bool sameLane = lane && !lane->isScriptLane && GetItemLane(id) == lane->id &&
                                  !PWKey::IsKeyDown(HeldKey::Alt);
            if (sameLane) {
                changed.splice(changed.end(), mInsertionMode == InsertionMode::PushAside
                                                  ? RearrangeLane(listItem, delta)
                                                  : MoveWithFollowers(listItem, delta));
            } else if (lane && !lane->isScriptLane) {
                SetListItemGoal(id, eighth, ValueOf(*listItem, kGoalLength, -1.0) * kEighthsPerPage, lane->styleId);
                PlaceItem(listItem, true);
                changed.push_back(id);
            }
        } else if (listItem->GetListItemType() == kListItemTypeScene) {
            const int scene = ValueOf(*listItem, kSceneIndex, -1);
            storymap_services::MoveSceneTo(*script, scene, ScriptOffsetForDrop(GetMousePoint()));
        }
    }
    if (GetLastBeatEnd() != before)
        RefreshBounds();
    // The moved items go to the back of their ranks. The order is set whole: given the moved items alone, it would
    // hold nothing else, and every other beat and scene would leave the map.
    std::list<PWUUID> order;
    for (const ItemKey& key : GetItemOrder())
        if (std::ranges::find(selection, key.listItemId) == selection.end())
            order.push_back(key.listItemId);
    order.insert(order.end(), selection.begin(), selection.end());
    SetItemOrder(order);
    return changed;
}

std::optional<PWGenericRange<double>> PWStoryMapDisplayBoard::IndexRangeOf(const PWListItem& beat) {
    LaneInfo* lane = FindLane(GetItemLane(beat.GetUUID()));
    const auto item = beat.GetItem(GetListID());
    if (!lane || !item)
        return std::nullopt;
    const auto entry = lane->itemIndex.Find(beat.GetUUID());
    if (entry == lane->itemIndex.end() || std::get<0>(entry->second).lock() != item)
        return std::nullopt;
    return entry->first;
}

std::vector<std::shared_ptr<PWListItem>> PWStoryMapDisplayBoard::CollectFollowers(const PWListItem& beat) {
    std::vector<std::shared_ptr<PWListItem>> followers;
    const PWUUID laneId = GetItemLane(beat.GetUUID());
    const auto own = std::ranges::find(GetLaneInfos(), laneId, &LaneInfo::id);
    const std::optional<PWGenericRange<double>> range = IndexRangeOf(beat);
    if (own == GetLaneInfos().end() || !range)
        return followers;
    // A lower level stands deeper in the outline: those lanes' beats belong to this one's.
    for (auto lane = own + 1; lane != GetLaneInfos().end() && !lane->isScriptLane && lane->level < own->level; ++lane) {
        lane->itemIndex.ForEachOverlapping(*range, [&](const auto& entryRange, const auto& entry) {
            const auto item = std::get<0>(entry).lock();
            PWListItem* follower = item ? item->GetListItem() : nullptr;
            if (follower && entryRange.GetStart() >= range->GetStart() && entryRange.GetEnd() <= range->GetEnd())
                if (auto shared = GetListItem(follower->GetUUID()))
                    followers.push_back(std::move(shared));
        });
    }
    return followers;
}

PWStoryMapDisplayBoard::GoalMove PWStoryMapDisplayBoard::MoveBy(const std::shared_ptr<PWListItem>& beat,
                                                                double delta) const {
    return {beat, std::round((ValueOf(*beat, kPageGoal, -1.0) + delta) * kEighthsPerPage),
            ValueOf(*beat, kGoalLength, -1.0) * kEighthsPerPage, ValueOf(*beat, kStyleID, -1)};
}

std::list<PWUUID> PWStoryMapDisplayBoard::RunMoves(const std::vector<GoalMove>& moves) {
    std::list<PWUUID> moved;
    for (const GoalMove& move : moves) {
        SetListItemGoal(move.beat->GetUUID(), std::max(move.start, 0.0), move.length, move.styleId);
        PlaceItem(move.beat, false);
        moved.push_back(move.beat->GetUUID());
    }
    return moved;
}

std::list<PWUUID> PWStoryMapDisplayBoard::MoveWithFollowers(const std::shared_ptr<PWListItem>& beat, double delta) {
    std::vector<GoalMove> moves{MoveBy(beat, delta)};
    for (const auto& follower : CollectFollowers(*beat))
        moves.push_back(MoveBy(follower, delta));
    return RunMoves(moves);
}

std::list<PWUUID> PWStoryMapDisplayBoard::RearrangeLane(const std::shared_ptr<PWListItem>& beat, double delta) {
    LaneInfo* lane = FindLane(GetItemLane(beat->GetUUID()));
    const std::optional<PWGenericRange<double>> own = IndexRangeOf(*beat);
    if (!lane || !own)
        return {};
    std::vector<std::shared_ptr<PWListItem>> group{beat};
    for (auto& follower : CollectFollowers(*beat))
        group.push_back(std::move(follower));
    const auto inGroup = [&](const PWListItem* item) {
        return std::ranges::any_of(group, [&](const auto& member) { return member.get() == item; });
    };
    std::vector<GoalMove> groupMoves;
    for (const auto& member : group)
        groupMoves.push_back(MoveBy(member, delta));
    std::vector<PWGenericRange<double>> moved{{own->GetStart() + delta, own->GetEnd() + delta}};
    // Each other beat of the lane is pushed at most once, by the first moved range that it overlaps, so that the
    // pushes run on to the right.
    std::vector<GoalMove> pushes;
    for (const auto& [range, entry] : lane->itemIndex) {
        const auto item = std::get<0>(entry).lock();
        PWListItem* other = item ? item->GetListItem() : nullptr;
        if (!other || inGroup(other))
            continue;
        const auto hit = std::ranges::find_if(moved, [&](const auto& m) { return Overlaps(range, m); });
        if (hit == moved.end())
            continue;
        const double push = hit->GetEnd() - range.GetStart();
        const auto shared = GetListItem(other->GetUUID());
        if (!shared)
            continue;
        pushes.push_back(MoveBy(shared, push));
        for (const auto& follower : CollectFollowers(*shared))
            pushes.push_back(MoveBy(follower, push));
        moved.emplace_back(range.GetStart() + push, range.GetEnd() + push);
    }
    std::ranges::reverse(pushes);
    std::list<PWUUID> changed = RunMoves(pushes);
    changed.splice(changed.end(), RunMoves(groupMoves));
    return changed;
}

void PWStoryMapDisplayBoard::DragItemsHover(const PWGenericPoint<int>& point, const std::list<PWUUID>& ids) {
    if (GetMouseMode() != BoardMouseMode::None) {
        EndDragHover();
        return;
    }
    mHovering = true;
    ++mDragTick;
    const PWGenericPoint<int> snapped = SnapPoint(point);
    const double start = static_cast<double>(XToEighth(snapped.x)) / kEighthsPerPage + 1;
    double total = 0;
    PWScript* script = GetScript();
    for (const PWUUID& id : ids) {
        const auto item = script ? script->FindListItemById(id) : nullptr;
        const double length = item ? ValueOf(*item, kGoalLength, -1.0) : -1.0;
        total += std::max(length, kDefaultGoalLength);
    }
    LaneInfo* lane = FindLaneAt(point);
    if (!lane || lane->isScriptLane)
        return;
    const PWGenericRange<double> landing(start, start + total);
    std::vector<std::shared_ptr<PWListItem>> marked;
    lane->itemIndex.ForEachOverlapping(landing, [&](const auto& /*range*/, const auto& entry) {
        const auto item = std::get<0>(entry).lock();
        if (!item)
            return;
        if (auto* tick = item->FindValue(kDragTickCount))
            tick->Set(mDragTick);
        if (PWListItem* listItem = item->GetListItem())
            if (auto shared = GetListItem(listItem->GetUUID()))
                marked.push_back(std::move(shared));
    });
    for (const auto& item : marked)
        UpdateListItem(item, nullptr, false);
}

void PWStoryMapDisplayBoard::MarkBeatsAMoveWouldPush(const PWGenericPoint<int>& point) {
    const std::deque<PWUUID>& selection = GetSelectedItems(true);
    const auto first = selection.empty() ? nullptr : GetListItem(selection.front());
    const std::optional<PWGenericRange<double>> range =
        first && IsGoalItem(*first) ? IndexRangeOf(*first) : std::nullopt;
    const PWGenericPoint<int> snapped = SnapPoint(point);
    LaneInfo* lane = FindLaneAt(snapped);
    if (!range || !lane || lane->isScriptLane)
        return;
    mHovering = true;
    ++mDragTick;
    // Where a release here would put the beat, as `FinishMove` reckons it, in the index's pages from 1.
    const double start = static_cast<double>(ClampToTimeline(snapped.x)) / kEighthsPerPage + 1;
    const PWGenericRange<double> landing(start, start + (range->end - range->start));
    std::set<PWUUID> moving{first->GetUUID()};
    std::vector<std::shared_ptr<PWListItem>> marked;
    const auto mark = [&](const std::shared_ptr<PWListItem>& beat) {
        const auto item = beat ? beat->GetItem(GetListID()) : nullptr;
        if (!item)
            return;
        if (auto* tick = item->FindValue(kDragTickCount))
            tick->Set(mDragTick);
        marked.push_back(beat);
    };
    // Along its own lane the beat takes its followers and pushes on what it lands on, with theirs; in another lane it
    // pushes only the beats it lands on.
    const bool sameLane = GetItemLane(first->GetUUID()) == lane->id && !PWKey::IsKeyDown(HeldKey::Alt);
    if (sameLane) {
        for (const auto& follower : CollectFollowers(*first)) {
            moving.insert(follower->GetUUID());
            mark(follower);
        }
    }
    std::vector<std::shared_ptr<PWListItem>> landedOn;
    lane->itemIndex.ForEachOverlapping(landing, [&](const auto& /*range*/, const auto& entry) {
        const auto item = std::get<0>(entry).lock();
        PWListItem* listItem = item ? item->GetListItem() : nullptr;
        if (listItem && !moving.contains(listItem->GetUUID()))
            landedOn.push_back(GetListItem(listItem->GetUUID()));
    });
    for (const auto& beat : landedOn) {
        mark(beat);
        if (sameLane && beat)
            for (const auto& follower : CollectFollowers(*beat))
                mark(follower);
    }
    for (const auto& beat : marked)
        UpdateListItem(beat, nullptr, false);
}

void PWStoryMapDisplayBoard::EndDragHover() {
    if (!mHovering)
        return;
    mHovering = false;
    ++mDragTick;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.Invalidate(*this); });
}

void PWStoryMapDisplayBoard::DrawItemOverlay(PWGraphics& graphics, PWItem& item, const PWGenericRect<int>& rect) {
    const auto* tick = item.FindValue(kDragTickCount);
    if (!mHovering || mDragTick == 0 || !tick || tick->Get() != mDragTick)
        return;
    graphics.FillRect(rect, kPushTint);
}
