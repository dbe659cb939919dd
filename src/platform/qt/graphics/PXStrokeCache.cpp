#include "platform/qt/graphics/PXStrokeCache.h"

#include <QPaintEngine>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {
/// Lines enough for the marked words of a few cards or a screenful of script.
constexpr std::size_t kMostLines = 64;
/// Pixels of room around a line's points, beyond half its thickness, for the ink of its ends and turns.
constexpr int kRoom = 2;

/// Whether 1 / ratio times ratio gives 1 exactly.
bool IsPowerOfTwo(double ratio) {
    int exponent = 0;
    return ratio > 0 && std::frexp(ratio, &exponent) == 0.5;
}
} // namespace

bool PXStrokeCache::Draw(QPainter& painter, std::span<const PWPointF> points, double thickness, const QColor& color) {
    const QTransform device = painter.deviceTransform();
    const double ratio = painter.device()->devicePixelRatioF();
    if (points.size() < 2 || painter.paintEngine()->type() != QPaintEngine::Raster ||
        device.type() > QTransform::TxScale || !IsPowerOfTwo(ratio) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1 ||
        color.alpha() != 255)
        return false;
    const QPointF first = device.map(QPointF(points[0].x, points[0].y));
    const QPoint pixel(static_cast<int>(std::floor(first.x())), static_cast<int>(std::floor(first.y())));
    const Key key{.look = {.scaleX = device.m11(),
                           .scaleY = device.m22(),
                           .fractionX = first.x() - pixel.x(),
                           .fractionY = first.y() - pixel.y(),
                           .thickness = thickness,
                           .color = color.rgba()},
                  .points = points};
    auto found = std::ranges::find_if(mEntries, [&key](const Entry& entry) { return entry.Draws(key); });
    if (found == mEntries.end()) {
        ++mStrokes;
        mEntries.push_front(Stroke(key));
        if (mEntries.size() > kMostLines)
            mEntries.pop_back();
        found = mEntries.begin();
    }
    // In the device's own pixels, where the copy's corner falls on a whole one. Beyond the painter's own transform
    // lie the pixel ratio and where the painter's origin lies on the device, as a widget's does in its window: a
    // power of two and whole pixels, which undo each other exactly.
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(QTransform());
    const QTransform beyond = painter.deviceTransform();
    const QPoint at = pixel + found->corner;
    painter.setWorldTransform(QTransform::fromTranslate(at.x(), at.y()) * beyond.inverted());
    painter.drawImage(QPoint(), found->pixels);
    painter.setWorldTransform(world);
    return true;
}

bool PXStrokeCache::Entry::Draws(const Key& line) const {
    if (line.look != look || line.points.size() != offsets.size())
        return false;
    const PWPointF& first = line.points.front();
    for (std::size_t index = 0; index < offsets.size(); ++index) {
        if (QPointF(line.points[index].x - first.x, line.points[index].y - first.y) != offsets[index])
            return false;
    }
    return true;
}

PXStrokeCache::Entry PXStrokeCache::Stroke(const Key& key) {
    const Look& look = key.look;
    Entry entry{.look = look, .offsets = {}, .corner = {}, .pixels = {}};
    const PWPointF& first = key.points.front();
    for (const PWPointF& point : key.points)
        entry.offsets.emplace_back(point.x - first.x, point.y - first.y);
    // The points as the device has them, from the first one's pixel.
    QPolygonF line;
    for (const QPointF& offset : entry.offsets)
        line.append({offset.x() * look.scaleX + look.fractionX, offset.y() * look.scaleY + look.fractionY});
    const double reach = look.thickness * std::max(std::abs(look.scaleX), std::abs(look.scaleY)) / 2 + kRoom;
    const QRectF bounds = line.boundingRect().adjusted(-reach, -reach, reach, reach);
    const QPoint corner(static_cast<int>(std::floor(bounds.left())), static_cast<int>(std::floor(bounds.top())));
    const QSize size(static_cast<int>(std::ceil(bounds.right())) - corner.x(),
                     static_cast<int>(std::ceil(bounds.bottom())) - corner.y());

    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same scale as the device's, and a move by whole pixels: the stroke covers each pixel as it would there.
    painter.setTransform(
        QTransform(look.scaleX, 0, 0, look.scaleY, look.fractionX - corner.x(), look.fractionY - corner.y()));
    painter.setPen(
        QPen(QBrush(QColor::fromRgba(look.color)), look.thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(entry.offsets.data(), static_cast<int>(entry.offsets.size()));
    painter.end();
    entry.corner = corner;
    entry.pixels = std::move(pixels);
    return entry;
}
