#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <QColor>
#include <QPainterPath>
#include <optional>

/// A stock image as an outline, so that it is crisp at any size. What lies behind shows through its holes.
struct PXStockShape {
    QSize size;
    QPainterPath outline;
    QColor color;
};

namespace PXImageFactory {
/// Nothing for a number that names no stock image.
[[nodiscard]] std::optional<PXStockShape> GetShape(PWStockImage image);
} // namespace PXImageFactory
