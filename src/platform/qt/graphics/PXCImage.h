#pragma once

#include "platform/graphics/PWBitmap.h"

#include <QImage>

/// A picture in Qt's hands.
class PXCImage : public PWBitmap {
public:
    explicit PXCImage(QImage image) : mImage(std::move(image)) {}

    /// Null when the bytes are no picture. The turned EXIF orientations are undone; the mirrored ones are left.
    [[nodiscard]] static std::shared_ptr<const PXCImage> Decode(std::span<const std::uint8_t> bytes);

    [[nodiscard]] PWPoint GetSize() const override { return {mImage.width(), mImage.height()}; }
    [[nodiscard]] std::vector<std::uint8_t> EncodePNG() const override;
    [[nodiscard]] std::vector<std::uint32_t> CopyPixels() const override;

    [[nodiscard]] const QImage& GetImage() const { return mImage; }
    /// The picture for a screen that gives it so many pixels: a reduced copy, kept for the next paint, when that is
    /// fewer than it has. UI thread only.
    [[nodiscard]] const QImage& GetImageFor(QSize pixels) const;

private:
    QImage mImage;
    mutable QImage mReduced;
};
