#pragma once

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <utility>

/// How a crisp rectangle lands on a raster device's pixels, shared by everything that fills one so that a fill made
/// in device pixels covers what the same fill made through a transform covers.
namespace pixelsnap {

/// A span of fewer pixels is a line, and must be equally thick wherever it falls.
inline constexpr double kThickestLine = 3;

/// The whole pixels that a span from `start`, `length` pixels long, covers: (first, count).
inline std::pair<double, double> SnapSpan(double start, double length) {
    const double first = std::round(start);
    return {first, length < kThickestLine ? std::max(1.0, std::round(length)) : std::round(start + length) - first};
}

/// A rectangle in device pixels moved onto whole pixels.
inline QRectF Snap(const QRectF& pixels) {
    const auto [x, width] = SnapSpan(pixels.x(), pixels.width());
    const auto [y, height] = SnapSpan(pixels.y(), pixels.height());
    return {x, y, width, height};
}

} // namespace pixelsnap
