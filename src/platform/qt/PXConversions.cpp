#include "platform/qt/PXConversions.h"

#include "core/geometry/PWRegion.h"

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

QRegion ToQRegion(const PWRegion& region) {
    QRegion area;
    for (const PWRect& rect : region.GetRects())
        area += ToQRect(rect);
    return area;
}
