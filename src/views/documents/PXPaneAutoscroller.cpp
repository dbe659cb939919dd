#include "views/documents/PXPaneAutoscroller.h"

#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSplitView.h"
#include "views/documents/PXDisplay.h"

#include <QCursor>

#include <optional>

namespace {
using Direction = PXDisplay::ScrollDirection;

bool IsNear(const PWRect& rect, const PWPoint& point) {
    constexpr int margin = PXPaneAutoscroller::kMargin;
    return point.x >= rect.GetLeft() - margin && point.x < rect.GetRight() + margin &&
           point.y >= rect.GetTop() - margin && point.y < rect.GetBottom() + margin;
}

/// The window of the split window's other panel, when it is one that can scroll.
PXDisplay* FindOtherPanel() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWSplitView* split = displays ? displays->GetActiveSplitView() : nullptr;
    const PWView* other = split ? split->GetOtherPane() : nullptr;
    return other ? dynamic_cast<PXDisplay*>(other->GetDisplayPane()) : nullptr;
}

/// Beside the other panel, one edge counts: below it first, as a drag from above it comes.
std::optional<Direction> OtherPanelDirection(const PWRect& rect, const PWPoint& point) {
    if (point.y > rect.GetBottom())
        return Direction::Down;
    if (point.y < rect.GetTop())
        return Direction::Up;
    if (point.x > rect.GetRight())
        return Direction::Right;
    if (point.x < rect.GetLeft())
        return Direction::Left;
    return std::nullopt;
}
} // namespace

PXPaneAutoscroller::PXPaneAutoscroller(PXDisplay& window)
    : mWindow(window), mFollower([this] {
          const QPoint pointer = QCursor::pos();
          SetPoint(pointer.x(), pointer.y());
          PerformAction();
          return true;
      }) {}

void PXPaneAutoscroller::PerformAction() {
    if (const PWRect own = mWindow.GetScreenClientRect(); IsNear(own, mPoint)) {
        // A corner scrolls both ways.
        if (mPoint.x < own.GetLeft())
            mWindow.ScrollLine(Direction::Left);
        if (mPoint.x > own.GetRight())
            mWindow.ScrollLine(Direction::Right);
        if (mPoint.y < own.GetTop())
            mWindow.ScrollLine(Direction::Up);
        if (mPoint.y > own.GetBottom())
            mWindow.ScrollLine(Direction::Down);
        return;
    }
    PXDisplay* other = FindOtherPanel();
    if (!other)
        return;
    const PWRect rect = other->GetScreenClientRect();
    if (!IsNear(rect, mPoint))
        return;
    if (const std::optional<Direction> direction = OtherPanelDirection(rect, mPoint))
        other->ScrollLine(*direction);
}

PWPeriodicActionFactory::Invoker PXPaneAutoscroller::FollowPointer() {
    PWPeriodicActionFactory* factory = PWPeriodicActionFactory::GetInstance();
    return factory ? factory->CreateTimerInvoker(&mFollower, kStepsPerSecond) : nullptr;
}
