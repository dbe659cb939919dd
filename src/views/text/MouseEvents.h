#pragma once

#include "core/input/PWMouseEvent.h"
#include "platform/qt/PXConversions.h"

#include <QMouseEvent>

/// What the left button does, at the place in the widget that got the event.
[[nodiscard]] inline PWMouseEvent MakeMouseEvent(const QMouseEvent& event, int clickCount) {
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    return {control, false, shift, PWEvent::GetCurrentTicks(), clickCount, ToPWPoint(event.pos())};
}
