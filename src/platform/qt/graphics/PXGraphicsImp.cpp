#include "platform/qt/graphics/PXGraphicsImp.h"

#include "core/PWCoreUtils.h"
#include "core/PWNoncopyable.h"
#include "platform/logs/PWLogStream.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/fonts/PXFont.h"
#include "platform/qt/graphics/PXCImage.h"
#include "platform/qt/graphics/PXImageFactory.h"
#include "platform/qt/graphics/PXPixelSnap.h"
#include "platform/qt/graphics/PXStrokeCache.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace {

/// A stroke at a whole coordinate runs through the middle of that unit.
constexpr double kHalfUnit = 0.5;
constexpr double kDashLength = 3;
bool PaintsPixels(const QPainter& painter) {
    return painter.paintEngine()->type() == QPaintEngine::Raster;
}

/// The rectangle with its edges moved onto the device's pixels, where it has any.
QRectF SnapToPixels(const QPainter& painter, const QRectF& rect) {
    const QTransform toPixels = painter.deviceTransform();
    if (!PaintsPixels(painter) || toPixels.isRotating())
        return rect;
    return toPixels.inverted().mapRect(pixelsnap::Snap(toPixels.mapRect(rect)));
}

void FillCrisply(QPainter& painter, const QRectF& rect, const QBrush& brush) {
    painter.setRenderHint(QPainter::Antialiasing, painter.worldTransform().isRotating());
    painter.fillRect(SnapToPixels(painter, rect), brush);
}

void FillCrisply(QPainter& painter, const QRegion& region, const QBrush& brush) {
    for (const QRect& rect : region)
        FillCrisply(painter, QRectF(rect), brush);
}

/// A colour that is unset paints nothing.
QBrush ToQBrush(const PWColor& color) {
    const QColor converted = ToQColor(color);
    return converted.isValid() ? QBrush(converted) : QBrush();
}

QPen ToQPen(const PWPenSpec& spec) {
    if (!spec.IsVisible())
        return Qt::NoPen;
    QPen pen(ToQBrush(spec.GetColor()), spec.GetWidth(), Qt::SolidLine, Qt::FlatCap);
    if (spec.GetPattern() == PWPenPattern::Dotted)
        pen.setDashPattern({kDashLength, kDashLength});
    return pen;
}

void PrepareForCurves(QPainter& painter, const PWPenSpec& pen, const PWFillSpec& fill) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ToQPen(pen));
    painter.setBrush(fill.noFill ? QBrush() : ToQBrush(fill.color));
}

QImage WithoutColor(const QImage& picture, const QColor& key) {
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    const std::span pixels(reinterpret_cast<QRgb*>(keyed.bits()), keyed.sizeInBytes() / sizeof(QRgb));
    std::ranges::replace(pixels, key.rgb(), qRgba(0, 0, 0, 0));
    return keyed;
}

} // namespace

/// Gives the painter the logical coordinates and the draw mode for one operation.
class PXGraphicsImp::Operation : pw::noncopyable {
public:
    explicit Operation(const PXGraphicsImp& graphics)
        : mPainter(*graphics.mPainter), mDeviceUnits(mPainter.worldTransform()) {
        SetTransform(graphics.GetLogicalTransform() * mDeviceUnits);
        if (const PWDrawMode mode = graphics.GetState().drawMode; mode != PWDrawMode::Copy)
            Combine(mode == PWDrawMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                            : QPainter::RasterOp_SourceOrDestination);
    }

    ~Operation() {
        SetTransform(mDeviceUnits);
        if (mCombining)
            mPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    /// False on a device that cannot read back what it holds.
    bool Combine(QPainter::CompositionMode mode) {
        mCombining = PaintsPixels(mPainter);
        if (mCombining)
            mPainter.setCompositionMode(mode);
        return mCombining;
    }

private:
    /// Every change of transform is written into a PDF, so needless ones are left out.
    void SetTransform(const QTransform& transform) {
        if (transform != mPainter.worldTransform())
            mPainter.setWorldTransform(transform);
    }

    QPainter& mPainter;
    QTransform mDeviceUnits;
    bool mCombining = false;
};

QTransform PXGraphicsImp::GetLogicalTransform() const {
    const PWMapping& mapping = GetState().mapping;
    const PWPointF zero = mapping.ToDevice(PWPointF());
    return mRotation * QTransform(mapping.scale, 0, 0, mapping.scale, zero.x, zero.y);
}

bool PXGraphicsImp::CreateOffscreen(const PWRect& bounds) {
    if (mPainter)
        return false;
    mImage = QImage(bounds.width, bounds.height, QImage::Format_ARGB32_Premultiplied);
    if (mImage.isNull()) {
        PWLogStream::WriteLine(fmt::format("! Could not create bitmap sized {} by {}", bounds.width, bounds.height));
        return false;
    }
    mImage.fill(Qt::white);
    mImageBounds = bounds;
    mPainter = &mImagePainter;
    return mImagePainter.begin(&mImage);
}

PWRect PXGraphicsImp::GetDeviceSize() const {
    return mImage.isNull() ? ToPWRect(mPainter->window()) : mImageBounds;
}

bool PXGraphicsImp::IsPrinting() const {
    return dynamic_cast<const QPagedPaintDevice*>(mPainter->device()) != nullptr;
}

std::shared_ptr<const PWBitmap> PXGraphicsImp::CopyBitmap() const {
    return mImage.isNull() ? nullptr : std::make_shared<PXCImage>(mImage.copy());
}

void PXGraphicsImp::SaveClip() {
    mPainter->save();
    mSavedRotations.push_back(mRotation);
}

void PXGraphicsImp::RestoreClip() {
    mRotation = mSavedRotations.back();
    mSavedRotations.pop_back();
    if (HasDevice())
        mPainter->restore();
}

void PXGraphicsImp::ClipTo(const PWRectF& rect) {
    const Operation operation(*this);
    mPainter->setClipRect(ToQRectF(rect), Qt::IntersectClip);
}

void PXGraphicsImp::SetClipRegion(const PWRegion& region) {
    const Operation operation(*this);
    mPainter->setClipRegion(ToQRegion(region));
}

PWRect PXGraphicsImp::GetClipRect() const {
    const Operation operation(*this);
    const QRectF whole = mPainter->worldTransform().inverted().mapRect(QRectF(mPainter->window()));
    return ToPWRect((mPainter->hasClipping() ? whole & mPainter->clipBoundingRect() : whole).toAlignedRect());
}

void PXGraphicsImp::Rotate(PWPointF pivot, double degrees) {
    mRotation.translate(pivot.x, pivot.y).rotate(degrees).translate(-pivot.x, -pivot.y);
}

void PXGraphicsImp::DrawLine(const PWPoint& from, const PWPoint& to, const PWPenSpec& pen) {
    if (!pen.IsVisible())
        return;
    const Operation operation(*this);
    const QLineF line = QLineF(ToQPoint(from), ToQPoint(to)).translated(kHalfUnit, kHalfUnit);
    const bool slants = from.x != to.x && from.y != to.y;
    if (slants || pen.GetPattern() != PWPenPattern::Solid) {
        mPainter->setRenderHint(QPainter::Antialiasing, slants && GetState().standardQuality);
        mPainter->setPen(ToQPen(pen));
        mPainter->drawLine(line);
        return;
    }
    const double halfWidth = pen.GetWidth() / 2.0;
    const double dx = from.x == to.x ? halfWidth : kHalfUnit;
    const double dy = from.y == to.y ? halfWidth : kHalfUnit;
    FillCrisply(*mPainter, QRectF(line.p1(), line.p2()).normalized().adjusted(-dx, -dy, dx, dy),
                ToQBrush(pen.GetColor()));
}

void PXGraphicsImp::DrawPolyline(std::span<const PWPointF> points, double thickness, const PWColor& color) {
    const Operation operation(*this);
    if (mStrokeCache && mStrokeCache->Draw(*mPainter, points, thickness, ToQColor(color)))
        return;
    QPolygonF polyline;
    for (const PWPointF& point : points)
        polyline.append({point.x, point.y});
    mPainter->setRenderHint(QPainter::Antialiasing);
    mPainter->setPen(QPen(ToQBrush(color), thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    mPainter->drawPolyline(polyline);
}

void PXGraphicsImp::FillRect(const PWRectF& rect, const PWColor& color) {
    const Operation operation(*this);
    FillCrisply(*mPainter, ToQRectF(rect), ToQBrush(color));
}

void PXGraphicsImp::FrameRect(const PWRect& rect, const PWPenSpec& pen) {
    const Operation operation(*this);
    const QRectF outer = SnapToPixels(*mPainter, QRectF(ToQRect(rect)).normalized().adjusted(0, 0, 1, 1));
    const double unit = SnapToPixels(*mPainter, QRectF(0, 0, 1, 1)).width();
    const double sideHeight = std::max(0.0, outer.height() - 2 * unit);
    for (const QRectF& side : {QRectF(outer.left(), outer.top(), outer.width(), unit),
                               QRectF(outer.left(), outer.bottom() - unit, outer.width(), unit),
                               QRectF(outer.left(), outer.top() + unit, unit, sideHeight),
                               QRectF(outer.right() - unit, outer.top() + unit, unit, sideHeight)})
        FillCrisply(*mPainter, side, ToQBrush(pen.GetColor()));
}

void PXGraphicsImp::GradientFillRect(const PWRect& rect, const PWColor& left, const PWColor& right) {
    QLinearGradient gradient(rect.GetLeft(), 0, rect.GetRight(), 0);
    gradient.setStops({{0, ToQColor(left)}, {1, ToQColor(right)}});
    const Operation operation(*this);
    FillCrisply(*mPainter, QRectF(ToQRect(rect)), gradient);
}

void PXGraphicsImp::FrameAndFillOval(const PWRect& rect, const PWPenSpec& pen, const PWFillSpec& fill) {
    const Operation operation(*this);
    PrepareForCurves(*mPainter, pen, fill);
    mPainter->drawEllipse(QRectF(ToQRect(rect)).translated(kHalfUnit, kHalfUnit));
}

void PXGraphicsImp::FrameAndFillRoundRect(const PWRect& rect, const PWPoint& corner, const PWPenSpec& pen,
                                          const PWFillSpec& fill) {
    const Operation operation(*this);
    PrepareForCurves(*mPainter, pen, fill);
    const double inset = pen.IsVisible() ? kHalfUnit : 0;
    mPainter->drawRoundedRect(QRectF(ToQRect(rect)).adjusted(inset, inset, -inset, -inset), corner.x / 2.0,
                              corner.y / 2.0);
}

void PXGraphicsImp::FrameAndFillRegion(const PWRegion& region, const PWPenSpec& pen, const PWFillSpec& fill) {
    const QRegion area = ToQRegion(region);
    const Operation operation(*this);
    if (!fill.noFill)
        FillCrisply(*mPainter, area, ToQBrush(fill.color));
    if (!pen.IsVisible())
        return;
    // The frame lies inside the region: it is what is lost when the region shrinks by the pen's size.
    const PWPoint size = pen.GetSize();
    QRegion inner = area & area.translated(size.x, 0) & area.translated(-size.x, 0);
    inner = inner & inner.translated(0, size.y) & inner.translated(0, -size.y);
    FillCrisply(*mPainter, area - inner, ToQBrush(pen.GetColor()));
}

void PXGraphicsImp::InvertRegion(const PWRegion& region) {
    Operation operation(*this);
    if (operation.Combine(QPainter::CompositionMode_Difference))
        FillCrisply(*mPainter, ToQRegion(region), Qt::white);
}

void PXGraphicsImp::FillShape(const QPainterPath& outline, const QRectF& from, const QRectF& to, const QColor& color) {
    QTransform stretch;
    stretch.translate(to.x(), to.y()).scale(to.width() / from.width(), to.height() / from.height());
    stretch.translate(-from.x(), -from.y());
    const Operation operation(*this);
    mPainter->setRenderHint(QPainter::Antialiasing);
    mPainter->fillPath(stretch.map(outline), color);
}

void PXGraphicsImp::DrawStockImage(PWStockImage image, const PWRect& rect) {
    const auto shape = PXImageFactory::GetShape(image);
    if (!shape || image >= PWStockImage::Diamond)
        return;
    const QRect target = ToQRect(rect);
    const QSize size = target.size().isNull() ? shape->size : target.size();
    FillShape(shape->outline, QRectF({}, shape->size), QRectF(target.topLeft(), size), shape->color);
}

void PXGraphicsImp::DrawRotatedStockImage(PWStockImage image, const PWRect& rect, const PWColor& color,
                                          double radians) {
    const auto shape = PXImageFactory::GetShape(image);
    if (!shape)
        return;
    const QTransform turn = QTransform().rotateRadians(-radians);
    FillShape(turn.map(shape->outline), turn.mapRect(QRectF({}, shape->size)), ToQRect(rect), ToQColor(color));
}

void PXGraphicsImp::DrawBitmap(const PWBitmap& bitmap, const PWRectF& rect, double opacity) {
    const auto& picture = dynamic_cast<const PXCImage&>(bitmap);
    const Operation operation(*this);
    const QRectF target = SnapToPixels(*mPainter, ToQRectF(rect));
    const QSize pixels = mPainter->deviceTransform().mapRect(target).size().toSize();
    const double previousOpacity = mPainter->opacity();
    mPainter->setOpacity(previousOpacity * opacity);
    mPainter->setRenderHint(QPainter::SmoothPixmapTransform);
    mPainter->drawImage(target, PaintsPixels(*mPainter) ? picture.GetImageFor(pixels) : picture.GetImage());
    mPainter->setOpacity(previousOpacity);
}

void PXGraphicsImp::DrawFrom(const PWGraphicsImp& source, const PWRect& from, const PWRect& to, const PWColor& key) {
    const QImage& whole = dynamic_cast<const PXGraphicsImp&>(source).mImage;
    const QRect part = ToQRectF(source.GetState().mapping.ToDevice(PWRectF::From(from))).toRect();
    if (whole.isNull() || part.isEmpty())
        return;
    const QColor keyColor = ToQColor(key);
    const QImage picture = keyColor.isValid() ? WithoutColor(whole.copy(part), keyColor) : whole.copy(part);
    const Operation operation(*this);
    mPainter->setRenderHint(QPainter::SmoothPixmapTransform);
    mPainter->drawImage(SnapToPixels(*mPainter, ToQRect(to)), picture);
}

void PXGraphicsImp::DrawRun(const PWFont& font, std::u16string_view text, std::span<const double> positions,
                            PWPointF origin, const PWColor& color) {
    const Operation operation(*this);
    // Text without a colour of its own is black. The pen is kept from run to run, so that a run in the colour of
    // the one before finds the painter holding it already without building and comparing a new one.
    const QColor ink = ToQColor(color);
    if (const QColor wanted = ink.isValid() ? ink : QColor(Qt::black); mTextPen.color() != wanted)
        mTextPen.setColor(wanted);
    if (mTextPen != mPainter->pen())
        mPainter->setPen(mTextPen);
    // Watermarks and other large glyphs are drawn as outlines.
    if (PaintsPixels(*mPainter))
        mPainter->setRenderHint(QPainter::Antialiasing);
    dynamic_cast<const PXFont&>(font).Draw(*mPainter, text, positions, {origin.x, origin.y});
}

double PXScreenGraphicsImp::GetFontScale() const {
    return PWCoreUtils::GetDPI() / double{PWCoreUtils::kPointsPerInch};
}
