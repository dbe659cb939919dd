#pragma once

#include "textengine/Types.h"
#include "textengine/view/ScrollState.h"

/// Scrolling. A positive distance moves the content down or to the right, which is towards the start.
namespace textengine {

/// Negate a unit to scroll the other way.
namespace scrollunit {
inline constexpr int kLine = 1;
inline constexpr int kPage = 2;
inline constexpr int kToStart = 3;
/// Vertically to the end; horizontally it is the negated unit that goes there.
inline constexpr int kWholeWay = 4;
} // namespace scrollunit

[[nodiscard]] ScrollParams GetScrollParams(const TextRecord& text);
void SetScrollParams(TextRecord& text, const ScrollParams& params);
[[nodiscard]] Point GetScrollPosition(const TextRecord& text);
[[nodiscard]] Rect GetScrollBounds(TextRecord& text);
[[nodiscard]] Point GetMaxScroll(TextRecord& text);

/// Scroll bars count in text units, however long the document is.
[[nodiscard]] ScrollValues GetScrollValues(TextRecord& text);
/// Whether the values differ from those that GetScrollValues last gave.
[[nodiscard]] bool ScrollValuesChanged(TextRecord& text);
/// With `alignToLine`, a vertical move goes on to the next line boundary.
void SetScrollValues(TextRecord& text, int horizontal, int vertical, bool alignToLine, DrawMode mode);

/// Both return how far the content moved.
Point ScrollInUnits(TextRecord& text, int horizontalUnit, int verticalUnit, DrawMode mode);
Point ScrollByDeltas(TextRecord& text, int horizontal, int vertical, DrawMode mode);
/// How far ScrollInUnits would move the content.
[[nodiscard]] Point TryScrollInUnits(TextRecord& text, int horizontalUnit, int verticalUnit);
/// Brings the offset into view, with the margins to spare; true when that took a scroll.
bool ScrollToOffset(TextRecord& text, Offset offset, int horizontalMargin, int verticalMargin, bool alignToLine,
                    DrawMode mode);
/// Pulls a position that lies beyond the document back; true when it did.
bool ClampScrollPosition(TextRecord& text, DrawMode mode);

} // namespace textengine
