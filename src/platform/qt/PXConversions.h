#pragma once

#include "core/color/PWColor.h"
#include "platform/graphics/GraphicsTypes.h"

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <string_view>

class PWRegion;
class QTextCharFormat;

// Between the program's values and Qt's.

[[nodiscard]] inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
/// The unset and the invalid colour give an invalid QColor.
[[nodiscard]] QColor ToQColor(const PWColor& color);
[[nodiscard]] PWColor ToPWColor(const QColor& color);
[[nodiscard]] QRegion ToQRegion(const PWRegion& region);
/// Bold (demibold or heavier), italic, underline and strikeout of a text format, as the program's style bits.
[[nodiscard]] std::int64_t EmphasisBitsOf(const QTextCharFormat& format);
/// Gives the format those four as the style bits hold them; the other bits are left to the caller.
void SetEmphasisBits(QTextCharFormat& format, std::int64_t bits);

[[nodiscard]] inline QPoint ToQPoint(const PWPoint& point) {
    return {point.x, point.y};
}
[[nodiscard]] inline PWPoint ToPWPoint(const QPoint& point) {
    return {point.x(), point.y()};
}
[[nodiscard]] inline QRect ToQRect(const PWRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}
[[nodiscard]] inline QRectF ToQRectF(const PWRectF& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}
[[nodiscard]] inline PWRect ToPWRect(const QRect& rect) {
    return PWRect::FromSize(rect.x(), rect.y(), rect.width(), rect.height());
}
