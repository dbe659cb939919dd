#include "textengine/geometry/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace textengine {
namespace {

Rect Enclose(const Rect& a, const Rect& b) {
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

Rect Overlap(const Rect& a, const Rect& b) {
    return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
}

int MultiplyDivide(int a, int b, int divisor) {
    if (divisor == 0) {
        return -1;
    }
    const double result = std::round(static_cast<double>(a) * b / divisor);
    return std::abs(result) > std::numeric_limits<int>::max() ? -1 : static_cast<int>(result);
}

} // namespace

int ClampCoordinate(int value) {
    return std::clamp(value, -kMaxDeviceCoordinate, kMaxDeviceCoordinate);
}

Rect OffsetRect(Rect rect, int dh, int dv) {
    return {rect.top + dv, rect.left + dh, rect.bottom + dv, rect.right + dh};
}

Rect OffsetRect(const Rect& rect, Point by) {
    return OffsetRect(rect, by.h, by.v);
}

Rect InsetRect(Rect rect, int dh, int dv) {
    return {rect.top + dv, rect.left + dh, rect.bottom - dv, rect.right - dh};
}

bool IsEmptyRect(const Rect& rect) {
    return rect.top == rect.bottom || rect.left == rect.right;
}

bool IsPointRect(const Rect& rect) {
    return rect.top == rect.bottom && rect.left == rect.right;
}

bool PointInRect(Point point, const Rect& rect) {
    return rect.left <= point.h && point.h < rect.right && rect.top <= point.v && point.v < rect.bottom;
}

bool PointInRectSlop(Point point, const Rect& rect, Point slop, const ScaleRecord& scaling) {
    return PointInRect(point, InsetRect(ApplyScaleToRect(scaling, rect), slop.h, slop.v));
}

bool RectInRect(const Rect& outer, const Rect& inner) {
    return Enclose(outer, inner) == outer;
}

std::optional<Rect> SectRect(const Rect& a, const Rect& b) {
    const Rect overlap = Overlap(a, b);
    return overlap.top < overlap.bottom && overlap.left < overlap.right ? std::optional(overlap) : std::nullopt;
}

std::optional<Rect> LineSect(const Rect& a, const Rect& b) {
    const Rect overlap = Overlap(a, b);
    return overlap.top < overlap.bottom && overlap.left <= overlap.right ? std::optional(overlap) : std::nullopt;
}

Rect UnionRect(const Rect& a, const Rect& b) {
    return IsEmptyRect(b) && !IsPointRect(a) ? a : UnionRectPoints(a, b);
}

Rect UnionRectPoints(const Rect& a, const Rect& b) {
    if (IsPointRect(a)) {
        return b;
    }
    return IsPointRect(b) ? a : Enclose(a, b);
}

Point RectDistance(Point point, const Rect& rect) {
    return {std::min(std::abs(point.v - rect.top), std::abs(point.v - rect.bottom)),
            std::min(std::abs(point.h - rect.left), std::abs(point.h - rect.right))};
}

double ScaleFactor(int scale) {
    const std::int64_t word = std::abs(std::int64_t{scale});
    const auto numerator = static_cast<double>(word >> 16);
    const auto denominator = static_cast<double>(static_cast<std::int16_t>(word));
    if (numerator <= 0 || denominator <= 0) {
        return 1;
    }
    return scale > 0 ? numerator / denominator : denominator / numerator;
}

ScaleRecord InverseScaling(ScaleRecord scaling) {
    scaling.scale = scaling.scale == std::numeric_limits<int>::min() ? 0 : -scaling.scale;
    return scaling;
}

double ScaleLengthF(int scale, int origin, double value) {
    const double centre = value < 0 ? -static_cast<double>(origin) : origin;
    return (value - centre) * ScaleFactor(scale) + centre;
}

int ScaleLength(int scale, int origin, int value) {
    return scale == 0 ? value : RoundCoordinate(ScaleLengthF(scale, origin, value));
}

Point ApplyScaleToPoint(const ScaleRecord& scaling, Point point, Point offset) {
    const auto scale = [&](int origin, int value, int shift) {
        return ScaleLength(scaling.scale, origin, value - shift) + ScaleLength(scaling.scale, 0, shift);
    };
    return {scale(scaling.origin.v, point.v, offset.v), scale(scaling.origin.h, point.h, offset.h)};
}

Rect ApplyScaleToRect(const ScaleRecord& scaling, const Rect& rect, Point offset) {
    const Point topLeft = ApplyScaleToPoint(scaling, rect.TopLeft(), offset);
    const Point bottomRight = ApplyScaleToPoint(scaling, {rect.bottom, rect.right}, offset);
    return {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

Rect TransformRect(const ScaleRecord& scaling, const Rect& rect, Point offset) {
    return ApplyScaleToRect(scaling, OffsetRect(rect, offset));
}

Fixed FixedDivide(int a, int b) {
    return MultiplyDivide(a, kFixedOne, b);
}

int FixedMultiply(int a, Fixed factor) {
    return MultiplyDivide(a, factor, kFixedOne);
}

Fixed RoundFixed(Fixed value) {
    return static_cast<Fixed>((std::int64_t{value} + kFixedOne / 2) & ~std::int64_t{kFixedOne - 1});
}

int RoundCoordinate(double value) {
    return static_cast<int>(std::clamp<double>(std::floor(value + 0.5), -kUnbounded, kUnbounded));
}

} // namespace textengine
