#include "platform/qt/PXConversions.h"

#include "core/geometry/PWRegion.h"
#include "core/styles/PWFontSpec.h"

#include <QTextCharFormat>
#include <algorithm>

QColor ToQColor(const PWColor& color) {
    if (color == PWColor::kUnset || color == PWColor::kInvalid)
        return {};
    const auto channel = [](int value) { return static_cast<ushort>(std::clamp(value, 0, PWColor::kMaxChannel)); };
    return QColor::fromRgba64(channel(color.GetRed()), channel(color.GetGreen()), channel(color.GetBlue()),
                              channel(static_cast<int>(color.GetAlpha() * PWColor::kMaxChannel)));
}

PWColor ToPWColor(const QColor& color) {
    if (!color.isValid())
        return PWColor::kInvalid;
    const QRgba64 channels = color.rgba64();
    return {channels.red(), channels.green(), channels.blue(), color.alphaF()};
}

std::int64_t EmphasisBitsOf(const QTextCharFormat& format) {
    std::int64_t bits = 0;
    if (format.fontWeight() >= QFont::DemiBold)
        bits |= PWStyleBits::Bold;
    if (format.fontItalic())
        bits |= PWStyleBits::Italic;
    if (format.fontUnderline())
        bits |= PWStyleBits::Underline;
    if (format.fontStrikeOut())
        bits |= PWStyleBits::Strikeout;
    return bits;
}

void SetEmphasisBits(QTextCharFormat& format, std::int64_t bits) {
    format.setFontWeight(bits & PWStyleBits::Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic((bits & PWStyleBits::Italic) != 0);
    format.setFontUnderline((bits & PWStyleBits::Underline) != 0);
    format.setFontStrikeOut((bits & PWStyleBits::Strikeout) != 0);
}

QRegion ToQRegion(const PWRegion& region) {
    QRegion area;
    for (const PWRect& rect : region.GetRects())
        area += ToQRect(rect);
    return area;
}
