#include "platform/graphics/GraphicsTypes.h"

#include <cmath>

PWRectF PWRectF::From(const PWRect& rect) {
    const auto real = [](int value) { return static_cast<double>(value); };
    return {real(rect.x), real(rect.y), real(rect.width), real(rect.height)};
}

PWRect PWRectF::GetEnclosingRect() const {
    const int left = static_cast<int>(std::floor(x));
    const int top = static_cast<int>(std::floor(y));
    return PWRect::FromSize(left, top, static_cast<int>(std::ceil(x + width)) - left,
                            static_cast<int>(std::ceil(y + height)) - top);
}
