#include "platform/graphics/PWGraphicsImp.h"

PWPointF PWMapping::ToDevice(PWPointF logical) const {
    return {(logical.x - windowOrigin.x) * scale - scrollOrigin.x,
            (logical.y - windowOrigin.y) * scale - scrollOrigin.y};
}

PWRectF PWMapping::ToDevice(const PWRectF& logical) const {
    const PWPointF corner = ToDevice(PWPointF{logical.x, logical.y});
    return {corner.x, corner.y, logical.width * scale, logical.height * scale};
}
