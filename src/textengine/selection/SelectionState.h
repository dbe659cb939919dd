#pragma once

#include "core/scheduling/PWClock.h"
#include "textengine/Types.h"

#include <optional>
#include <vector>

namespace textengine {

enum class PointFlag : std::uint16_t {
    /// Where a line wraps, the point shows at the end of the line before.
    Trailing = 0x2,
    /// The pair selects the rectangle between its located points.
    Box = 0x4,
    BoxByUnits = 0x8,
    ByUnits = 0x10,
    /// The point lies on a style that tracks the mouse.
    OnObject = 0x20,
    /// The offset that was asked for lay beyond the text.
    Clamped = 0x40,
    MovedBackward = 0x100,
    MovedForward = 0x200,
};
template <>
inline constexpr bool kIsFlagEnum<PointFlag> = true;

/// One end of a selection. Its place on the page is looked up when it is needed, so it never goes stale.
struct SelectionPoint {
    Offset offset = 0;
    Flags<PointFlag> flags{};
    /// Where the mouse was, in text coordinates, when it made the point.
    Point located{};
};

/// What is selected in a text, and how the caret shows.
struct SelectionState {
    /// Two points for each pair, in either order, and never fewer than two. A caret is the first.
    std::vector<SelectionPoint> points{2};
    /// 0 for a caret.
    int pairCount = 0;
    /// The offset that the selection grows from, and the word, line or paragraph around it.
    Offset anchor = 0;
    OffsetRange anchorUnit{};
    OffsetRange movingUnit{};
    /// Where the caret goes if a click on an object turns into a drag.
    std::optional<Offset> pendingCaret;
    /// The object that has taken the mouse, until the button is released.
    std::optional<Offset> trackedObject;
    /// The horizontal place that a series of moves up and down keeps to.
    std::optional<double> rememberedPosition;

    /// Whether the caret is in the lit half of its blinking.
    bool caretLit = true;
    /// What the window was last told to show, in text coordinates, so that it can be told to take it away.
    Rect shownCaret{};
    Rect shownHilite{};
    /// When the caret, and the slower blinking styles, last turned on or off.
    PWTicks lastCaretTurn = 0;
    PWTicks lastStylesTurn = 0;
    bool blinkingStylesLit = true;

    /// Starts a phase of the blinking. A caret that has moved starts lit.
    void TurnCaret(bool lit);
    /// Follows an insertion or deletion. Points inside a deletion close up to its start.
    void ShiftOffsets(Offset offset, Offset delta);
};

} // namespace textengine
