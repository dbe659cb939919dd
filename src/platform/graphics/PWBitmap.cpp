#include "platform/graphics/PWBitmap.h"

#include "platform/graphics/PWGraphicsFactory.h"

std::shared_ptr<const PWBitmap> PWBitmap::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    return PWGraphicsFactory::Get().DecodeBitmap(bytes);
}
