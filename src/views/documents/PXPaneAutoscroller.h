#pragma once

#include "core/scheduling/PWPeriodicAction.h"
#include "platform/graphics/GraphicsTypes.h"

class PXDisplay;

/// While something is dragged out of a window, scrolls that window when the pointer is held just beyond one of its
/// edges, or else the other panel of the active split window when the pointer is held just beyond one of that one's.
class PXPaneAutoscroller final : public PWPeriodicAction {
public:
    /// How far beyond an edge the pointer still scrolls, in pixels.
    static constexpr int kMargin = 20;
    static constexpr double kStepsPerSecond = 10;

    /// The window outlives the autoscroller.
    explicit PXPaneAutoscroller(PXDisplay& window);

    /// Where the pointer is, in screen coordinates.
    void SetPoint(int x, int y) { mPoint = {x, y}; }
    /// One step of scrolling for the pointer where it was last set.
    void PerformAction() override;

    /// Runs the action at its rate, each time where the pointer is on the screen then, for as long as the invoker
    /// lives. A drag runs in a loop of its own, which brings the window no moves of the mouse.
    [[nodiscard]] PWPeriodicActionFactory::Invoker FollowPointer();

private:
    PXDisplay& mWindow;
    PWPoint mPoint;
    PWPeriodicFunction mFollower;
};
