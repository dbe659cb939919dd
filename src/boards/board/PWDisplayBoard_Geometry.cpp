#include "boards/board/PWDisplayBoard.h"
#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "boards/items/PWItem.h"

#include <algorithm>
#include <cmath>

void PWDisplayBoard::CacheScrollPosition(bool tellDelegate) {
    if (mHasCachedScrollPosition)
        CacheActiveScrollPosition();
    if (tellDelegate && mCommandDelegate)
        mCommandDelegate->BoardDidActivate(*this);
}

bool PWDisplayBoard::HasVisibleView() {
    const PWGenericRect<int> visible = GetViewVisibleRect();
    return visible.width > 0 && visible.height > 0;
}

PWGenericRect<int> PWDisplayBoard::GetViewVisibleRect() {
    PWGenericRect<int> visible;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) {
        if (const auto rect = view.GetVisibleRect(*this))
            visible = *rect;
    });
    return visible;
}

void PWDisplayBoard::SetCachedActiveScrollPosition(const PWGenericPoint<int>& position, bool force) {
    if (force || HasVisibleView())
        mCachedScrollPosition = position;
}

void PWDisplayBoard::CacheActiveScrollPosition() {
    const PWGenericPoint<int> position = GetActiveScrollPosition();
    if (HasVisibleView())
        mCachedScrollPosition = position;
}

PWGenericPoint<int> PWDisplayBoard::GetActiveScrollPosition() {
    PWGenericPoint<int> position;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) {
        if (const auto point = view.GetScrollPosition(*this))
            position = *point;
    });
    return position;
}

PWGenericPoint<int> PWDisplayBoard::BoardToScreenPoint(const PWGenericPoint<int>& point) {
    // The active view is asked last, so its answer stands.
    PWGenericPoint<int> screen = point;
    bool asked = false;
    ForEachDelegate([&](PWDisplayBoardDelegate& view) {
        if (!asked || view.IsActiveView()) {
            screen = view.BoardToScreenPoint(*this, point);
            asked = true;
        }
    });
    return screen;
}

void PWDisplayBoard::SetScrollPosition(const PWGenericPoint<int>& position, bool force) {
    SetCachedActiveScrollPosition(position, force);
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.ScrollToPosition(*this, position); });
}

void PWDisplayBoard::SetScrollable(int axis, bool scrollable) {
    if (axis == 0 || axis == 3)
        mScrollsHorizontally = scrollable;
    if (axis == 1 || axis == 3)
        mScrollsVertically = scrollable;
}

bool PWDisplayBoard::IsScrollable(int axis) const {
    switch (axis) {
    case 0:
        return mScrollsHorizontally;
    case 1:
        return mScrollsVertically;
    case 3:
        return mScrollsHorizontally && mScrollsVertically;
    default:
        return false;
    }
}

void PWDisplayBoard::ScrollBy(const PWGenericPoint<int>& offset, const PWDisplayBoardDelegate* view) {
    ScrollBy(offset.x, offset.y, view, false);
}

void PWDisplayBoard::ScrollBy(int dx, int dy, const PWDisplayBoardDelegate* target, bool flag) {
    const PWGenericPoint<int> offset(dx, mScrollsVertically ? dy : 0);
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.ScrollBy(*this, offset, target, flag); });
}

PWGenericRect<int> PWDisplayBoard::SetVisibleRect(const PWGenericRect<int>& rect) {
    mVisibleRect = rect;
    return mVisibleRect;
}

PWGenericRect<int> PWDisplayBoard::SetBounds(const PWGenericRect<int>& bounds) {
    if (bounds != mBounds) {
        mBounds = bounds;
        ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeBounds(*this, mBounds); });
    }
    return mBounds;
}

PWGenericRect<int> PWDisplayBoard::SetBounds(int x, int y, int width, int height) {
    return SetBounds(PWGenericRect<int>::FromSize(x, y, width, height));
}

void PWDisplayBoard::GrowBounds(int dx, int dy) {
    const PWGenericPoint<int> origin = GetMoveOrigin();
    auto widen = [this](int across, int down) {
        PWGenericRect<int> bounds = mBounds;
        bounds.width += across;
        bounds.height += down;
        SetBounds(bounds);
    };
    if (dx < 0) {
        widen(-dx, 0);
        OffsetAllItems(-dx, 0, origin.x, origin.y);
    } else if (dx > 0) {
        widen(dx, 0);
    }
    if (dy < 0) {
        widen(0, -dy);
        OffsetAllItems(0, -dy, origin.x, origin.y);
    } else if (dy > 0) {
        widen(0, dy);
    }
    // Grown to the left or top, the views follow the items that moved.
    if (dx < 0 || dy < 0)
        ScrollBy(std::max(-dx, 0), std::max(-dy, 0), nullptr, false);
}

PWGenericPoint<int> PWDisplayBoard::GrowBoundsToInclude(const PWGenericRect<int>& rect) {
    const int gx = std::max(rect.GetRight() - mBounds.GetRight(), 0);
    const int gy = std::max(rect.GetBottom() - mBounds.GetBottom(), 0);
    if (gx != 0 || gy != 0)
        GrowBounds(gx, gy);
    return {gx, gy};
}

PWGenericPoint<int> PWDisplayBoard::GrowBoundsForOffset(int dx, int dy, const PWGenericRect<int>& rect) {
    if (dx > 0) {
        const int need = rect.GetRight() + dx + kGrowMargin;
        if (need > mBounds.GetRight()) {
            const int growth = need - mBounds.GetRight();
            GrowBounds(growth, 0);
            return {growth, 0};
        }
    } else if (dy > 0) {
        const int need = rect.GetBottom() + dy + kGrowMargin;
        if (need > mBounds.GetBottom()) {
            const int growth = need - mBounds.GetBottom();
            GrowBounds(0, growth);
            return {0, growth};
        }
    }
    return {};
}

PWGenericPoint<int> PWDisplayBoard::GrowBoundsToContain(const PWGenericRect<int>& rect) {
    // A negative growth widens the board to the left or top, with the margin beyond the overshoot.
    int gx = 0;
    int gy = 0;
    if (rect.x < mBounds.x)
        gx -= mBounds.x - rect.x + kGrowMargin;
    if (rect.GetRight() > mBounds.GetRight())
        gx += rect.GetRight() - mBounds.GetRight() + kGrowMargin;
    if (rect.y < mBounds.y)
        gy -= mBounds.y - rect.y + kGrowMargin;
    if (rect.GetBottom() > mBounds.GetBottom())
        gy += rect.GetBottom() - mBounds.GetBottom() + kGrowMargin;
    GrowBounds(gx, gy);
    return {gx, gy};
}

bool PWDisplayBoard::RefreshBounds() {
    SetBounds(mBounds);
    return false;
}

PWGenericRect<int> PWDisplayBoard::GetItemsBounds() const {
    PWGenericRect<int> bounds;
    bool first = true;
    for (const ItemKey& key : mItemOrder) {
        const auto item = GetItem(key.listItemId);
        if (!item)
            continue;
        bounds = first ? item->GetBounds() : bounds.Union(item->GetBounds());
        first = false;
    }
    return bounds;
}

void PWDisplayBoard::OffsetAllItems(int dx, int dy, int originX, int originY) {
    const std::list<PWUUID> ids = GetItemIdList();
    for (const PWUUID& id : ids) {
        if (const auto item = GetItem(id))
            MoveItemRect(*item, dx, dy, originX, originY, false);
    }
}

PWGenericPoint<int> PWDisplayBoard::SnapPointToGrid(const PWGenericPoint<int>& point) const {
    const float step = static_cast<float>(GetGridSize()) * 0.5F;
    const auto snap = [step](int value) {
        return static_cast<int>(std::lroundf(static_cast<float>(std::lroundf(static_cast<float>(value) / step)) * step));
    };
    return {snap(point.x), snap(point.y)};
}

void PWDisplayBoard::SetZoom(double zoom) {
    if (zoom == mZoom)
        return;
    const double clamped = std::clamp(zoom, GetMinimumZoom(), GetMaximumZoom());
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.WillChangeZoomLevel(*this, clamped); });
    const double previous = std::exchange(mZoom, clamped);
    ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeZoomLevel(*this, previous); });
}

double PWDisplayBoard::GetMinimumZoom() const {
    return std::ranges::min(kZoomSteps);
}

double PWDisplayBoard::GetMaximumZoom() const {
    return std::ranges::max(kZoomSteps);
}

void PWDisplayBoard::ZoomIn() {
    const auto* step = std::ranges::find_if(kZoomSteps, [this](double zoom) { return zoom > mZoom; });
    if (step != std::end(kZoomSteps) && *step != mZoom)
        SetZoom(*step);
}

void PWDisplayBoard::ZoomOut() {
    const auto steps = std::views::reverse(kZoomSteps);
    const auto step = std::ranges::find_if(steps, [this](double zoom) { return zoom < mZoom; });
    if (step != steps.end() && *step != mZoom)
        SetZoom(*step);
}
