#include "views/controls/PXBandedDrawing.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace PXBandedDrawing {
namespace {

/// Band edges must fall between device pixels: the painter only moves and scales by a whole number, and the
/// rectangle's corner lies on a pixel. At an odd scale past 1 a line a pixel wide, widened to the scale, has square
/// ends half a device pixel off the pixels, and the band's clip tips which pixels they cover: such a scale is drawn
/// whole. The scale, or 0 where it is not banded.
int WholeScale(const QPainter& painter, const QRect& rect) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || !painter.worldTransform().isIdentity())
        return 0;
    const QTransform toDevice = painter.deviceTransform();
    const double ratio = toDevice.m11();
    const QPointF corner = toDevice.map(QPointF(rect.topLeft()));
    if (toDevice.type() > QTransform::TxScale || ratio < 1 || ratio != std::round(ratio) || toDevice.m22() != ratio ||
        corner.x() != std::round(corner.x()) || corner.y() != std::round(corner.y()) ||
        (ratio > 1 && static_cast<int>(ratio) % 2 == 1))
        return 0;
    return static_cast<int>(ratio);
}

/// The rows of device pixels that a band holds, in the painter's units.
int BandRows(int scale) {
    return std::max(1, kBandPixels / std::max(scale, 1));
}

QRect BandAt(const QRect& rect, int start, int side) {
    return QRect(rect.left(), rect.top() + start, rect.width(), side).intersected(rect);
}

} // namespace

bool Takes(const QPainter& painter, const QRect& rect) {
    const int scale = WholeScale(painter, rect);
    const int side = BandRows(scale);
    return scale != 0 && !rect.isEmpty() && (rect.height() > side || rect.width() > side);
}

QImage Render(const QPainter& painter, const QRect& rect, const std::function<void(QPainter&, const QRect&)>& draw) {
    if (!Takes(painter, rect))
        return {};
    const int scale = WholeScale(painter, rect);
    const int side = BandRows(scale);
    // All of it is drawn into one image, in the painter's own coordinates, so that each of them rounds as it would on
    // the painter; the engine's own clip, which no clip that the drawing sets can widen, keeps each pass to a band.
    QImage image(rect.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPaintEngine* engine = image.paintEngine();
    for (int start = 0; start < rect.height(); start += side) {
        const QRect band = BandAt(rect, start, side);
        engine->setSystemClip(QRegion(QRect((band.topLeft() - rect.topLeft()) * scale, band.size() * scale)));
        QPainter bandPainter(&image);
        bandPainter.setRenderHints(painter.renderHints());
        bandPainter.setFont(painter.font());
        bandPainter.setPen(painter.pen());
        bandPainter.setBrush(painter.brush());
        bandPainter.setBackground(painter.background());
        bandPainter.setLayoutDirection(painter.layoutDirection());
        bandPainter.translate(-rect.topLeft());
        // The painter's clip too: under it the engine writes a line's pixels itself rather than as spans, and passes
        // over much of what lies outside the band.
        bandPainter.setClipRect(band);
        draw(bandPainter, band);
    }
    engine->setSystemClip(QRegion());
    return image;
}

void Lay(QPainter& painter, const QRect& rect, const QImage& image) {
    const int scale = static_cast<int>(image.devicePixelRatio());
    const int side = BandRows(scale);
    for (int start = 0; start < rect.height(); start += side) {
        const QRect band = BandAt(rect, start, side);
        painter.drawImage(QPointF(band.topLeft()), image,
                          QRectF(QPointF(band.topLeft() - rect.topLeft()) * scale, QSizeF(band.size()) * scale));
    }
}

bool Draw(QPainter& painter, const QRect& rect, const std::function<void(QPainter&, const QRect&)>& draw) {
    const QImage image = Render(painter, rect, draw);
    if (image.isNull())
        return false;
    Lay(painter, rect, image);
    return true;
}

} // namespace PXBandedDrawing
