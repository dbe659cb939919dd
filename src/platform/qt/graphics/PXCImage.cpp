#include "platform/qt/graphics/PXCImage.h"

#include <QBuffer>
#include <QImageReader>

std::shared_ptr<const PXCImage> PXCImage::Decode(std::span<const std::uint8_t> bytes) {
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes)));
    QImageReader reader(&buffer);
    const auto orientation = reader.transformation();
    reader.setAutoTransform(orientation == QImageIOHandler::TransformationRotate90 ||
                            orientation == QImageIOHandler::TransformationRotate180 ||
                            orientation == QImageIOHandler::TransformationRotate270);
    QImage image = reader.read();
    return image.isNull() ? nullptr : std::make_shared<PXCImage>(std::move(image));
}

std::vector<std::uint8_t> PXCImage::EncodePNG() const {
    QBuffer buffer;
    mImage.save(&buffer, "PNG");
    return {buffer.data().begin(), buffer.data().end()};
}

std::vector<std::uint32_t> PXCImage::CopyPixels() const {
    const QImage image = mImage.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int row = 0; row < image.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        pixels.insert(pixels.end(), line, line + image.width());
    }
    return pixels;
}

const QImage& PXCImage::GetImageFor(QSize pixels) const {
    if (pixels.isEmpty() || pixels.width() >= mImage.width() || pixels.height() >= mImage.height())
        return mImage;
    if (mReduced.size() != pixels)
        mReduced = mImage.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return mReduced;
}
