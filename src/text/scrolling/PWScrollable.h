#pragma once

#include "platform/graphics/GraphicsTypes.h"

class PWRangeSpec;

/// A part of a scroll bar that was clicked.
enum class ScrollPart { None = 0, LineForward = 1, LineBack = 2, PageForward = 3, PageBack = 4, Start = 5, End = 6 };

/// Where in the view a revealed range comes to lie.
enum class RevealMode {
    Top = 0,
    UpperThird = 1,
    WithMargin = 2, ///< Only if it is out of view, and then a third of the view from the edge.
    Nearest = 3,    ///< Only if it is out of view, and then by as little as will do.
    NearTop = 4,
    Typewriter = 5,
};

/// Something that is shown through a view smaller than itself.
class PWScrollable {
public:
    virtual ~PWScrollable() = default;

    /// Makes the rectangle the visible area.
    virtual void ScrollToRect(const PWRect& /*rect*/) { UpdateScrollPosition(); }
    /// Brings the start of the selection into view.
    virtual void UpdateScrollPosition() = 0;
    /// Keeps the caret in view after a key.
    virtual void FollowCaret() = 0;

    [[nodiscard]] virtual bool CanScrollHorizontally() const = 0;
    virtual void SetCanScrollHorizontally(bool can) = 0;
    [[nodiscard]] virtual bool CanScrollVertically() const = 0;
    virtual void SetCanScrollVertically(bool can) = 0;

    /// Moves the content by so many points: a positive `dy` shows what lies above.
    virtual void ScrollBy(int dx, int dy) = 0;
    virtual void ScrollByParts(ScrollPart horizontal, ScrollPart vertical) = 0;
    virtual void ScrollRangeIntoView(RevealMode mode, const PWRangeSpec& range) = 0;
    /// Scrolls the line at the start of the range out from under a rectangle, given in surface coordinates.
    virtual void KeepCaretClearOfRect(const PWRect& rect, const PWRangeSpec& range) = 0;

    [[nodiscard]] virtual PWPoint GetScrollPosition() const = 0;
    /// Scrolls and tells everyone.
    virtual void SetScrollPosition(const PWPoint& position) = 0;
    /// Scrolls quietly.
    virtual void ScrollToPosition(int horizontal, int vertical) = 0;
    [[nodiscard]] virtual PWPoint GetScrollMaximum() const = 0;
    /// The size of one scroll step, vertically.
    [[nodiscard]] virtual int GetScrollParam2() const = 0;
    /// The size of one scroll step, horizontally.
    [[nodiscard]] virtual int GetScrollParam1() const = 0;
};
