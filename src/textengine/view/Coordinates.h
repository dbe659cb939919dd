#pragma once

#include "textengine/Types.h"
#include "textengine/geometry/Shape.h"
#include "textengine/layout/Line.h"
#include "textengine/selection/SelectionState.h"

#include <optional>
#include <vector>

/// Between offsets, text coordinates and the device.
namespace textengine {

[[nodiscard]] ScaleRecord GetScaling(const TextRecord& text);
void SetScaling(TextRecord& text, const ScaleRecord& scaling, DrawMode mode = DrawMode::None);

/// What drawing adds to text coordinates before it scales them: the origin less the scroll position.
[[nodiscard]] Point GetDrawingOffset(const TextRecord& text);
[[nodiscard]] Point DeviceToTextPoint(const TextRecord& text, Point point);
[[nodiscard]] Rect TextToDeviceRect(const TextRecord& text, const Rect& rect);
/// The bounds of the visible area on the device, and the part of the text that they show.
[[nodiscard]] Rect GetVisibleDeviceRect(const TextRecord& text);
[[nodiscard]] Rect GetVisibleTextRect(const TextRecord& text);
/// Moves the visible area by the distance from one point to the other.
void AlignVisibleArea(TextRecord& text, Point from, Point to);

enum class PointPlace : std::uint16_t {
    InVisibleArea = 0x1,
    InPageArea = 0x2,
    InExclusionArea = 0x4,
    OnText = 0x8,
    BetweenPages = 0x10,
    LeftOfText = 0x20,
    RightOfText = 0x40,
    AboveText = 0x80,
    BelowText = 0x100,
    OnSourceRange = 0x200,
    OnTargetRange = 0x400,
};
template <>
inline constexpr bool kIsFlagEnum<PointPlace> = true;
/// What lies at a point of the device.
[[nodiscard]] Flags<PointPlace> ConvertDevicePoint(TextRecord& text, Point point);
/// The character boundary nearest to a point of the device.
[[nodiscard]] Offset OffsetAtPoint(TextRecord& text, Point point);
/// Like OffsetAtPoint, but outside the page area it is the start or the end of the text. With `floor` it is the
/// character under the point.
[[nodiscard]] Offset HitTestPoint(TextRecord& text, Point point, bool floor = false, bool skipHidden = true);
[[nodiscard]] SelectionPoint PointToOffsetHook(TextRecord& text, Point point, bool floor, bool skipHidden);
/// The boundary of a line nearest to a horizontal place in text coordinates.
[[nodiscard]] SelectionPoint PointInLine(TextRecord& text, const Line& line, double position, bool floor = false);
/// The first and the last place of a line where the caret shows on it.
[[nodiscard]] SelectionPoint LineStartPoint(const Line& line);
[[nodiscard]] SelectionPoint LineEndPoint(const Line& line);
/// The text that a shape in text coordinates covers.
[[nodiscard]] std::vector<OffsetRange> RangesInShape(TextRecord& text, const Shape& shape);

/// Where a selection point lies, in text coordinates.
struct PointLocation {
    Line line;
    double position = 0;
};
[[nodiscard]] PointLocation LocateOffsetInLine(TextRecord& text, const SelectionPoint& point);
/// The line that a point shows on. At the end of a wrapped line, and before an object that a wrap moved to the next
/// line, that is the line above.
[[nodiscard]] Line GetPointLine(TextRecord& text, const SelectionPoint& point);
/// The horizontal place of an offset of the line.
[[nodiscard]] double GetLinePosition(TextRecord& text, const Line& line, Offset offset);
/// Where the caret at the offset shows on the line: between runs of two directions, at the edge of the run that reads
/// the paragraph's way; elsewhere as `GetLinePosition`.
[[nodiscard]] double CaretLinePosition(TextRecord& text, const Line& line, Offset offset);
/// The caret as it is painted at a point: as high as the text before it. In text coordinates.
[[nodiscard]] Rect PointCaretPosition(TextRecord& text, const SelectionPoint& point);
/// That caret cut to the visible area, outside which nothing is repainted for it: so much is painted, and erased.
[[nodiscard]] Rect ShownCaretPosition(TextRecord& text, const SelectionPoint& point);

/// One unit wide and as high as the line, less the scroll position. -1 stands for the selection's first point.
[[nodiscard]] Rect GetCaretRect(TextRecord& text, Offset offset = -1);
/// The character at the offset, as high as its line; less the scroll position and scaled when asked.
[[nodiscard]] Rect OffsetToRect(TextRecord& text, Offset offset, bool unscroll = false, bool scale = false);
/// The bounds of a range, or of the selection.
[[nodiscard]] Rect GetRangeBounds(TextRecord& text, std::optional<OffsetRange> range, bool unscroll = false,
                                  bool scale = false);
/// The page area that holds the offset's line.
[[nodiscard]] Rect GetLinePageRect(TextRecord& text, Offset offset);

} // namespace textengine
