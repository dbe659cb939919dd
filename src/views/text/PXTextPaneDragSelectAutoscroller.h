#pragma once

#include "core/input/PWMouseEvent.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "panes/text/PWTextDisplay.h"

/// Repeats the last move of the mouse while it is held outside a display, which scrolls and goes on selecting.
class PXTextPaneDragSelectAutoscroller final : public PWPeriodicAction {
public:
    static constexpr double kStepsPerSecond = 10;

    explicit PXTextPaneDragSelectAutoscroller(PWTextDisplay& display)
        : mDisplay(display),
          mInvoker(PWPeriodicActionFactory::GetInstance()->CreateTimerInvoker(this, kStepsPerSecond)) {}

    void SetEvent(const PWMouseEvent& event) { mEvent = event; }

    void PerformAction() override {
        mDisplay.OnMouseMove(mEvent);
        mDisplay.UpdateScrollBars();
    }

private:
    PWTextDisplay& mDisplay;
    PWMouseEvent mEvent;
    PWPeriodicActionFactory::Invoker mInvoker;
};
