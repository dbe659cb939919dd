#pragma once

#include "textengine/Types.h"

#include <optional>

/// Arithmetic on points, rectangles and scales. A rectangle holds its top and left edge, not its bottom and right.
namespace textengine {

/// What a device coordinate is limited to. Text coordinates are not: page 21 already lies beyond it.
inline constexpr int kMaxDeviceCoordinate = 16380;

/// The extent of something that has no limit; small enough for two of them to be added.
inline constexpr int kUnbounded = 0x3FFFFFF0;

[[nodiscard]] constexpr Point operator+(Point a, Point b) {
    return {a.v + b.v, a.h + b.h};
}
[[nodiscard]] constexpr Point operator-(Point a) {
    return {-a.v, -a.h};
}
[[nodiscard]] constexpr Point operator-(Point a, Point b) {
    return a + -b;
}

[[nodiscard]] int ClampCoordinate(int value);

[[nodiscard]] Rect OffsetRect(Rect rect, int dh, int dv);
[[nodiscard]] Rect OffsetRect(const Rect& rect, Point by);
[[nodiscard]] Rect InsetRect(Rect rect, int dh, int dv);
[[nodiscard]] bool IsEmptyRect(const Rect& rect);
[[nodiscard]] bool IsPointRect(const Rect& rect);
[[nodiscard]] bool PointInRect(Point point, const Rect& rect);
/// Tests against the rectangle scaled and then inset by the slop; a negative slop grows it.
[[nodiscard]] bool PointInRectSlop(Point point, const Rect& rect, Point slop, const ScaleRecord& scaling = {});
[[nodiscard]] bool RectInRect(const Rect& outer, const Rect& inner);
/// The overlap, if there is one. Rectangles that only touch do not overlap.
[[nodiscard]] std::optional<Rect> SectRect(const Rect& a, const Rect& b);
/// Like SectRect, but rectangles that meet vertically may also just touch at their sides.
[[nodiscard]] std::optional<Rect> LineSect(const Rect& a, const Rect& b);
/// The bounding rectangle; ignores a point rectangle `a` and an empty `b`.
[[nodiscard]] Rect UnionRect(const Rect& a, const Rect& b);
/// The bounding rectangle; ignores only point rectangles, so that lines without a width count.
[[nodiscard]] Rect UnionRectPoints(const Rect& a, const Rect& b);
/// The distance to the nearer horizontal and the nearer vertical edge.
[[nodiscard]] Point RectDistance(Point point, const Rect& rect);

/// The scale word of a ratio: the numerator in the high half, the denominator in the low one.
/// A negative word stands for the inverse of its negation, and 0 for no scaling.
[[nodiscard]] constexpr int ScaleWord(int numerator, int denominator) {
    return numerator << 16 | denominator;
}
/// What a scale word multiplies by.
[[nodiscard]] double ScaleFactor(int scale);
[[nodiscard]] ScaleRecord InverseScaling(ScaleRecord scaling);

[[nodiscard]] int ScaleLength(int scale, int origin, int value);
[[nodiscard]] double ScaleLengthF(int scale, int origin, double value);
/// Scales about the scaling's origin moved by the offset, and the offset itself about zero.
[[nodiscard]] Point ApplyScaleToPoint(const ScaleRecord& scaling, Point point, Point offset = {});
[[nodiscard]] Rect ApplyScaleToRect(const ScaleRecord& scaling, const Rect& rect, Point offset = {});
/// Moves by the offset, then scales.
[[nodiscard]] Rect TransformRect(const ScaleRecord& scaling, const Rect& rect, Point offset);

/// 16.16 arithmetic, rounded to nearest. Overflow and division by zero give -1.
[[nodiscard]] Fixed FixedDivide(int a, int b);
[[nodiscard]] int FixedMultiply(int a, Fixed factor);
/// Rounds half up to a whole number, which stays a 16.16 value.
[[nodiscard]] Fixed RoundFixed(Fixed value);
/// Rounds half up, so that moving a coordinate by a whole amount never changes how it rounds.
[[nodiscard]] int RoundCoordinate(double value);

} // namespace textengine
