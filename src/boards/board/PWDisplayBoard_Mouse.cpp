#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "core/input/PWKeyEvent.h"
#include "core/input/PWMouseEvent.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "core/messaging/tokens/PWBaseToken.h"
#include "script/lists/PWListItem.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDoubleClick = 2;
/// A lasso that may meet at least this share of the board's items, as a fraction's denominator, walks them all.
constexpr std::size_t kLassoOrderShare = 2;

[[nodiscard]] bool IsOrigin(const PWGenericPoint<int>& point) {
    return point == PWGenericPoint<int>();
}

} // namespace

void PWDisplayBoard::SetMousePoint(const PWGenericPoint<int>& point) {
    mPreviousMousePoint = mMousePoint;
    mMousePoint = point;
}

std::shared_ptr<PWListItem> PWDisplayBoard::HitTest(const PWGenericPoint<int>& point) {
    std::shared_ptr<PWListItem> found;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) {
        if (!found)
            found = view.FindItemAtPoint(*this, point);
    });
    return found;
}

bool PWDisplayBoard::IsUnselectedItemAt(const PWGenericPoint<int>& point) {
    const auto listItem = HitTest(point);
    const auto item = listItem ? listItem->GetItem(mListId) : nullptr;
    return item && !item->IsSelected();
}

void PWDisplayBoard::OnSecondaryMouseDown(const PWMouseEvent& event, int /*flags*/) {
    SetMousePoint(event.GetPoint());
    (void)HitTest(event.GetPoint());
    mMouseDown = true;
    mMouseDownPoint = event.GetPoint();
    SetMouseMode(BoardMouseMode::None);
    HandleSecondaryClick(event, false);
}

void PWDisplayBoard::OnSecondaryMouseUp(const PWMouseEvent& /*event*/, int /*flags*/) {
    mMouseDown = false;
    mMouseDownPoint = {};
    SetMouseMode(BoardMouseMode::None);
}

void PWDisplayBoard::HandleSecondaryClick(const PWMouseEvent& event, bool released) {
    if (GetMouseMode() != BoardMouseMode::None)
        return;
    SetMousePoint(event.GetPoint());
    if (released)
        return;
    auto listItem = HitTest(event.GetPoint());
    if (!listItem) {
        DeselectAll();
        return;
    }
    const auto item = listItem->GetItem(mListId);
    if (item && !item->IsSelected())
        SelectOnly(std::move(listItem));
}

void PWDisplayBoard::OnMouseDown(const PWMouseEvent& event) {
    mMouseDown = true;
    mMouseDownPoint = event.GetPoint();
    SetMouseMode(BoardMouseMode::None);
    HandleClick(event, false);
    for (const PWUUID& id : GetSelectedItems(true)) {
        if (const auto item = GetItem(id))
            item->SetPressed(true);
    }
}

void PWDisplayBoard::OnMouseUp(const PWMouseEvent& event) {
    if (!mMouseDown)
        return;
    // Ending the drag's operation sends it, as one.
    mDragUndoSource.reset();
    EndUndoGroup();
    mMouseDown = false;
    mMouseDownPoint = {};
    if (GetMouseMode() == BoardMouseMode::Lasso)
        EndLasso();
    else
        HandleClick(event, true);
    SetMouseMode(BoardMouseMode::None);
    for (const PWUUID& id : GetSelectedItems(true)) {
        if (const auto item = GetItem(id))
            item->SetPressed(false);
    }
}

void PWDisplayBoard::HandleClick(const PWMouseEvent& event, bool released) {
    if (GetMouseMode() != BoardMouseMode::None)
        return;
    SetMousePoint(event.GetPoint());
    const bool control = event.IsControlDown();
    auto listItem = HitTest(event.GetPoint());
    const auto item = listItem ? listItem->GetItem(mListId) : nullptr;
    const bool counted = item && item->WantsMouseEvents();

    if (event.GetClickCount() == kDoubleClick) {
        if (released)
            OnItemDoubleClick(event, listItem);
        return;
    }
    if (!counted) {
        if (!released)
            DeselectAll();
        return;
    }
    if (!released)
        return;
    if (control) {
        std::deque<PWUUID> previous = GetSelectedItems(true);
        ToggleItemSelection(listItem);
        PostSelectionChanged(std::move(previous));
        return;
    }
    SelectOnly(listItem);
    // A click on an item that was selected already goes on to the item, which starts editing.
    if (item->WasSelected() && item->WantsMouseEvents() && GetSelectedItemCount() == 1) {
        PWMouseEvent local = event;
        local.SetPoint(event.GetPoint() - item->GetBounds().GetTopLeft());
        item->OnMouseDown(local);
        item->OnMouseUp(local);
    }
}

void PWDisplayBoard::OnMouseDragged(const PWMouseEvent& event, const PWGenericRect<int>& visible) {
    if (GetMouseMode() == BoardMouseMode::None && IsUnselectedItemAt(mMouseDownPoint))
        SelectItemAt(mMouseDownPoint);
    DragTo(event.GetPoint(), visible);
}

void PWDisplayBoard::DragTo(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible) {
    if (IsOrigin(mMouseDownPoint))
        return;
    if (GetMouseMode() == BoardMouseMode::None) {
        if (mHeldKey == PWKey(" ")) {
            SetMouseMode(BoardMouseMode::Pan);
        } else if (HitTest(mMouseDownPoint)) {
            if (GetSelectedItemCount() > 0) {
                if (mResizeEdges > resize_edges::kNone) {
                    SetMouseMode(BoardMouseMode::Resize);
                    mActiveResizeEdges = mResizeEdges;
                } else {
                    SetMouseMode(BoardMouseMode::Move);
                }
                BringSelectionToFront();
            }
        } else {
            SetMouseMode(BoardMouseMode::Lasso);
            BeginLasso(mMouseDownPoint);
        }
        if (GetMouseMode() == BoardMouseMode::None)
            return;
    }
    switch (GetMouseMode()) {
    case BoardMouseMode::Lasso:
        UpdateLasso(point);
        break;
    case BoardMouseMode::Move:
        if (!IsOrigin(mMousePoint))
            MoveSelection(mMousePoint, point);
        break;
    case BoardMouseMode::Resize:
        SetVisibleRect(visible);
        ResizeSelection(point);
        break;
    case BoardMouseMode::Pan:
        Pan(point);
        break;
    case BoardMouseMode::None:
        break;
    }
    SetMousePoint(point);
}

void PWDisplayBoard::OnKeyDown(const PWKeyEvent& event) {
    mHeldKey = event.GetKey();
}

void PWDisplayBoard::OnKeyUp(const PWKeyEvent& /*event*/) {
    mHeldKey = PWKey(std::string_view());
    if (GetMouseMode() == BoardMouseMode::Pan)
        SetMouseMode(BoardMouseMode::None);
}

void PWDisplayBoard::BeginLasso(const PWGenericPoint<int>& point) {
    mLassoSet.clear();
    mLassoRect = PWGenericRect<int>::FromSize(point.x, point.y, 0, 0);
    mLassoAnchor = point;
    mLassoActive = true;
}

void PWDisplayBoard::EndLasso() {
    mLassoActive = false;
}

void PWDisplayBoard::UpdateLasso(const PWGenericPoint<int>& point) {
    PWGenericRect<int> lasso(std::min(mLassoAnchor.x, point.x), std::min(mLassoAnchor.y, point.y),
                             std::max(mLassoAnchor.x, point.x), std::max(mLassoAnchor.y, point.y));
    if (lasso.width <= 1)
        lasso.width = 2;
    if (lasso.height <= 1)
        lasso.height = 2;
    mLassoRect = lasso;

    std::deque<PWUUID> previous = GetSelectedItems(true);
    // Only the items that the lasso may meet now, and those it met before, can change.
    std::vector<PWUUID> ids = ItemsNear(lasso, false);
    const auto inLasso = [&](const PWUUID& id) { return mLassoSet.contains(id); };
    if (static_cast<std::size_t>(std::ranges::count_if(ids, inLasso)) < mLassoSet.size()) {
        const std::unordered_set<PWUUID> near(ids.begin(), ids.end());
        for (const PWUUID& id : mLassoSet) {
            if (!near.contains(id))
                ids.push_back(id);
        }
    }
    const auto flip = [&](const PWUUID& id) {
        // Found once, and handed on to the flip.
        auto listItem = GetListItem(id);
        const auto item = listItem ? listItem->GetItem(mListId) : nullptr;
        if (!item)
            return;
        const bool inSet = mLassoSet.contains(id);
        const bool meets = item->GetBounds().Intersects(lasso);
        if (meets && !inSet && item->IsLassoSelectable())
            FlipLassoItem(std::move(listItem), *item, true);
        else if (!meets && inSet)
            FlipLassoItem(std::move(listItem), *item, false);
    };
    // An item that is not among the ids neither meets the lasso nor was in it, and flips in neither pass: a lasso
    // over much of the board reads the drawing order whole rather than sorting nearly as many ids into it. The order
    // is read before the flips, whose selection a view may answer by moving items in it.
    if (ids.size() * kLassoOrderShare >= mItemOrder.size()) {
        ids.clear();
        ids.reserve(mItemOrder.size());
        for (const ItemKey& key : mItemOrder)
            ids.push_back(key.listItemId);
        for (const PWUUID& id : ids)
            flip(id);
    } else {
        for (const PWUUID& id : SortIntoOrder(std::move(ids)))
            flip(id);
    }
    PostSelectionChanged(std::move(previous));
}

void PWDisplayBoard::MoveSelection(const PWGenericPoint<int>& from, const PWGenericPoint<int>& to) {
    bool allowed = true;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) {
        if (allowed)
            allowed = view.ShouldMoveSelection(*this, from, to);
    });
    if (!allowed)
        return;
    const std::deque<PWUUID> selection = GetSelectedItems(true);
    if (selection.empty() || to == from)
        return;
    const PWGenericPoint<int> delta = to - from;
    if (GetItem(selection.front())) {
        const PWGenericPoint<int> origin = GetMoveOrigin();
        MoveItemRects(selection, delta.x, delta.y, origin.x, origin.y);
    }
    SetMousePoint(to);
}

int PWDisplayBoard::GetMinimumItemHeight() {
    const int step = GetGridSize();
    const auto& selection = GetSelectedItems(true);
    if (selection.size() == 1) {
        const auto item = GetItem(selection.front());
        if (item && item->GetVisibleAttributes().empty())
            return static_cast<int>(step * 1.5);
    }
    return step;
}

void PWDisplayBoard::ResizeSelection(const PWGenericPoint<int>& point) {
    const auto& selection = GetSelectedItems(true);
    const auto item = selection.empty() ? nullptr : GetItem(selection.front());
    if (!item) {
        SetMousePoint(point);
        return;
    }
    PWGenericRect<int> rect = item->GetBounds();
    const PWGenericRect<int> visible = GetVisibleRect();
    const int edges = mActiveResizeEdges;
    const int half = GetGridSize() / 2;
    const auto snap = [&](int value) {
        return IsSnapToGrid() && half != 0 ? static_cast<int>(std::lround(static_cast<double>(value) / half) * half)
                                           : value;
    };
    if (edges & resize_edges::kLeft) {
        const int left = snap(std::max(point.x, visible.x));
        rect.width += rect.x - left;
        rect.x = left;
    } else if (edges & resize_edges::kRight) {
        rect.width = snap(std::min(point.x, visible.GetRight())) - rect.x;
    }
    if (edges & resize_edges::kTop) {
        const int top = snap(std::max(point.y, visible.y));
        rect.height = rect.GetBottom() - top;
        rect.y = top;
    } else if (edges & resize_edges::kBottom) {
        rect.height = snap(std::min(point.y, visible.GetBottom())) - rect.y;
    }
    if (rect.height >= GetMinimumItemHeight())
        SetItemRect(*item, rect, false);
    SetMousePoint(point);
}

void PWDisplayBoard::Pan(const PWGenericPoint<int>& point) {
    const auto travel = [](int from, int to) {
        return static_cast<int>(std::lround(std::ceil((from - to) * kPanFactor)));
    };
    ScrollBy(travel(mMousePoint.x, point.x), travel(mMousePoint.y, point.y), nullptr, true);
}

bool PWDisplayBoard::AutoScroll(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible,
                                const PWDisplayBoardDelegate* view) {
    if (!visible.Contains(point))
        return mMouseDown;
    switch (GetMouseMode()) {
    case BoardMouseMode::Lasso:
        AutoScrollLasso(point, visible, view);
        break;
    case BoardMouseMode::Move:
        if (!IsOrigin(mMousePoint)) {
            AutoScrollMove(point, visible, view);
            return mMouseDown;
        }
        break;
    case BoardMouseMode::Resize:
        if (CanAutoScrollResize())
            AutoScrollResize(point, visible, view);
        break;
    default:
        break;
    }
    SetMousePoint(point);
    return mMouseDown;
}

void PWDisplayBoard::AutoScrollLasso(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible,
                                     const PWDisplayBoardDelegate* view) {
    const PWGenericRect<int> bounds = GetBounds();
    const PWGenericRect<int> lasso = mLassoRect;
    // Towards an edge of the view, while the board goes on beyond it and the lasso's own edge is not in view
    // behind the pointer.
    const auto step = [](int p, int lassoStart, int viewStart, int viewLength, int boundsStart, int boundsLength) {
        if (p < viewStart + kAutoScrollZone && boundsStart < viewStart)
            return p > lassoStart && lassoStart >= viewStart ? 0
                                                             : -std::min(viewStart - boundsStart, kMaxLassoScrollStep);
        const int viewEnd = viewStart + viewLength;
        const int boundsEnd = boundsStart + boundsLength;
        if (p > viewEnd - kAutoScrollZone && boundsEnd > viewEnd)
            return p < lassoStart && lassoStart <= viewEnd ? 0 : std::min(boundsEnd - viewEnd, kMaxLassoScrollStep);
        return 0;
    };
    const int dx = step(point.x, lasso.x, visible.x, visible.width, bounds.x, bounds.width);
    const int dy = step(point.y, lasso.y, visible.y, visible.height, bounds.y, bounds.height);
    if (dx != 0 || dy != 0)
        ScrollBy(dx, dy, view, false);
    UpdateLasso(point);
}

PWGenericPoint<int> PWDisplayBoard::ComputeAutoScroll(const PWGenericPoint<int>& point,
                                                      const PWGenericRect<int>& visible) const {
    int dx = 0;
    int dy = 0;
    if (point.x < visible.x + kAutoScrollZone)
        dx = static_cast<int>(AdjustScrollStepLeft(visible, -kAutoScrollStep));
    else if (point.x > visible.GetRight() - kAutoScrollZone)
        dx = static_cast<int>(AdjustScrollStepRight(visible, kAutoScrollStep));
    const int zone = IsScrollable(1) ? kAutoScrollZone : 0;
    if (point.y < visible.y + zone)
        dy = static_cast<int>(AdjustScrollStepUp(visible, -kAutoScrollStep));
    else if (point.y > visible.GetBottom() - zone)
        dy = static_cast<int>(AdjustScrollStepDown(visible, kAutoScrollStep));
    return {dx, dy};
}

void PWDisplayBoard::AutoScrollMove(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible,
                                    const PWDisplayBoardDelegate* view) {
    const PWGenericPoint<int> step = ComputeAutoScroll(point, visible);
    if (step == PWGenericPoint<int>())
        return;
    const PWGenericPoint<int> moved = point + step;
    MoveSelection(point, moved);
    ScrollBy(step.x, step.y, view, true);
    SetMousePoint(moved);
}

void PWDisplayBoard::AutoScrollResize(const PWGenericPoint<int>& point, const PWGenericRect<int>& visible,
                                      const PWDisplayBoardDelegate* view) {
    const PWGenericPoint<int> step = ComputeAutoScroll(point, visible);
    if (step == PWGenericPoint<int>())
        return;
    ResizeSelection(point + step);
    ScrollBy(step.x, step.y, view, CanAutoScrollResize());
    SetMousePoint(point);
}

void PWDisplayBoard::SnapDragPoint(const std::list<PWUUID>& items, const PWGenericPoint<int>& from,
                                   const PWGenericPoint<int>& to) {
    PWGenericPoint<int> delta = to - from;
    if (IsSnapToGrid()) {
        for (const PWUUID& id : items) {
            const auto item = GetItem(id);
            if (!item || !item->GetBounds().Contains(mMouseDownPoint))
                continue;
            const PWGenericPoint<int> target = item->GetBounds().GetTopLeft() + delta;
            delta += SnapPointToGrid(target) - target;
            break;
        }
    }
    MoveItemRects(items, delta.x, delta.y, 0, 0);
}

bool PWDisplayBoard::MoveStaysInBounds(const PWUUID& id, const PWGenericPoint<int>& delta) {
    const auto item = GetItem(id);
    if (!item)
        return true;
    const PWGenericRect<int> bounds = item->GetBounds();
    const PWGenericPoint<int> moved = bounds.GetTopLeft() + delta;
    const PWGenericPoint<int> snapped = SnapPoint(moved);
    const PWGenericPoint<int> bottomRight = bounds.GetBottomRight() + delta;
    return snapped.x >= mBounds.x && bottomRight.x <= mBounds.GetRight() && snapped.y >= mBounds.y &&
           bottomRight.y <= mBounds.GetBottom();
}
