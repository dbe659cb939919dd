#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

/// A decoded picture, upright and unchanging. Any thread may decode and read one.
class PWBitmap {
public:
    PWBitmap(const PWBitmap&) = delete;
    PWBitmap& operator=(const PWBitmap&) = delete;
    virtual ~PWBitmap() = default;

    /// Decodes the bytes of a picture file and turns the picture as its EXIF orientation says.
    /// Null when the bytes are no picture.
    [[nodiscard]] static std::shared_ptr<const PWBitmap> LoadFromBytes(std::span<const std::uint8_t> bytes);

    /// Width and height in pixels.
    [[nodiscard]] virtual PWPoint GetSize() const = 0;
    /// The bytes of a PNG file that holds the picture.
    [[nodiscard]] virtual std::vector<std::uint8_t> EncodePNG() const = 0;
    /// Every pixel as 0xAARRGGBB, top row first, the rows without padding; empty where the pixels cannot be had.
    [[nodiscard]] virtual std::vector<std::uint32_t> CopyPixels() const { return {}; }

protected:
    PWBitmap() = default;
};
