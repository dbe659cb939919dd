#pragma once

#include "core/geometry/PWGenericPoint.h"
#include "core/input/PWEvent.h"

enum class MouseButton { Left = 0, Right = 1 };

/// A press, move or release, in the coordinates of the view that receives it.
class PWMouseEvent : public PWEvent {
public:
    PWMouseEvent() { RecordAsLastInput(PWLastInputKind::Mouse); }
    PWMouseEvent(bool control, bool alt, bool shift, std::int64_t ticks, int clickCount,
                 const PWGenericPoint<int>& point, MouseButton button = MouseButton::Left)
        : PWEvent(control, alt, shift, ticks), mClickCount(clickCount), mPoint(point), mButton(button) {
        RecordAsLastInput(PWLastInputKind::Mouse);
    }

    /// 0 for a move, 1 for a single click, 2 for a double click, and so on.
    [[nodiscard]] int GetClickCount() const { return mClickCount; }
    [[nodiscard]] PWGenericPoint<int> GetPoint() const { return mPoint; }
    void SetPoint(const PWGenericPoint<int>& point) { mPoint = point; }
    [[nodiscard]] MouseButton GetButton() const { return mButton; }

private:
    int mClickCount = 0;
    PWGenericPoint<int> mPoint;
    MouseButton mButton = MouseButton::Left;
};
