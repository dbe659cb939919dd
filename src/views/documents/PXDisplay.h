#pragma once

#include "platform/graphics/GraphicsTypes.h"

class QWidget;

/// A window that shows a display pane: it tells where its area is on the screen, and scrolls a step at a time while a
/// drag is held beside it.
class PXDisplay {
public:
    enum class ScrollDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

    virtual ~PXDisplay() = default;

    /// The area that shows the pane, in screen coordinates.
    [[nodiscard]] PWRect GetScreenClientRect() const;
    /// One step of scrolling; a window that cannot scroll that way only repaints.
    virtual void ScrollLine(ScrollDirection direction) = 0;

protected:
    /// The widget whose area is the pane's.
    [[nodiscard]] virtual const QWidget& GetClientWidget() const = 0;
};
