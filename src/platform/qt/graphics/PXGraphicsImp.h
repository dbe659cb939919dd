#pragma once

#include "platform/graphics/PWGraphicsImp.h"

#include <QImage>
#include <QPainter>
#include <vector>

class PXStrokeCache;

/// Draws with a QPainter, on a widget, an image, a printer or a PDF writer.
/// The painter's own transform gives the device's units, and is as it was after every operation; its pen, brush and
/// render hints are not. A font of twelve points is twelve logical units high.
class PXGraphicsImp : public PWGraphicsImp {
public:
    /// Without a device, until CreateOffscreen.
    PXGraphicsImp() = default;
    /// The painter must outlive all drawing. There is a device only while it is active.
    explicit PXGraphicsImp(QPainter& painter) : mPainter(&painter) {}

    /// Null without a device.
    [[nodiscard]] QPainter* GetPainter() const { return mPainter; }
    /// The bitmap of an off-screen graphics; a null image for any other.
    [[nodiscard]] const QImage& GetImage() const { return mImage; }

    /// Lines through points are copied from the cache where they were drawn before; it must outlive the drawing.
    void SetStrokeCache(PXStrokeCache* cache) { mStrokeCache = cache; }

    bool HasDevice() const override { return mPainter && mPainter->isActive(); }
    bool CreateOffscreen(const PWRect& bounds) override;
    PWRect GetDeviceSize() const override;
    int GetColorDepth() const override { return mPainter->device()->depth(); }
    bool IsPrinting() const override;
    std::shared_ptr<const PWBitmap> CopyBitmap() const override;

    void SaveClip() override;
    void RestoreClip() override;
    void ClipTo(const PWRectF& rect) override;
    void SetClipRegion(const PWRegion& region) override;
    PWRect GetClipRect() const override;
    void Rotate(PWPointF pivot, double degrees) override;

    void DrawLine(const PWPoint& from, const PWPoint& to, const PWPenSpec& pen) override;
    void DrawPolyline(std::span<const PWPointF> points, double thickness, const PWColor& color) override;
    void FillRect(const PWRectF& rect, const PWColor& color) override;
    void FrameRect(const PWRect& rect, const PWPenSpec& pen) override;
    void GradientFillRect(const PWRect& rect, const PWColor& left, const PWColor& right) override;
    void FrameAndFillOval(const PWRect& rect, const PWPenSpec& pen, const PWFillSpec& fill) override;
    void FrameAndFillRoundRect(const PWRect& rect, const PWPoint& corner, const PWPenSpec& pen,
                               const PWFillSpec& fill) override;
    void FrameAndFillRegion(const PWRegion& region, const PWPenSpec& pen, const PWFillSpec& fill) override;
    void InvertRegion(const PWRegion& region) override;

    void DrawStockImage(PWStockImage image, const PWRect& rect) override;
    void DrawRotatedStockImage(PWStockImage image, const PWRect& rect, const PWColor& color, double radians) override;
    void DrawBitmap(const PWBitmap& bitmap, const PWRectF& rect, double opacity) override;
    void DrawFrom(const PWGraphicsImp& source, const PWRect& from, const PWRect& to, const PWColor& key) override;
    void DrawRun(const PWFont& font, std::u16string_view text, std::span<const double> positions, PWPointF origin,
                 const PWColor& color) override;

private:
    class Operation;

    [[nodiscard]] QTransform GetLogicalTransform() const;
    void FillShape(const QPainterPath& outline, const QRectF& from, const QRectF& to, const QColor& color);

    QImage mImage;
    PWRect mImageBounds;
    QPainter mImagePainter;
    QPainter* mPainter = nullptr;
    PXStrokeCache* mStrokeCache = nullptr;
    QTransform mRotation;
    std::vector<QTransform> mSavedRotations;
    /// The pen of the last run of text drawn.
    QPen mTextPen{QColor(Qt::black)};
};

/// For the labels of controls, whose logical units are the screen's: a font's size is scaled by the screen's DPI.
class PXScreenGraphicsImp : public PXGraphicsImp {
public:
    using PXGraphicsImp::PXGraphicsImp;

    double GetFontScale() const override;
};
