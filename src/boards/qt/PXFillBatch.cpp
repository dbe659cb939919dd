#include "boards/qt/PXFillBatch.h"

#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsImp.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/graphics/PXPixelSnap.h"

#include <QPaintEngine>
#include <QPainter>

namespace {

QRect ToPixels(const QRectF& snapped) {
    return snapped.toRect();
}

} // namespace

/// A graphics that keeps the pixels of its rectangle fills and frames, as the painter's graphics would fill them,
/// and gives up at anything else.
class PXFillBatch::Recorder : public PWGraphicsImp {
public:
    void Start(const QTransform& toPixels, std::vector<Fill>& fills) {
        mToPixels = toPixels;
        mFills = &fills;
        mFailed = false;
    }
    [[nodiscard]] bool Failed() const { return mFailed; }

    bool HasDevice() const override { return true; }
    bool CreateOffscreen(const PWRect& /*bounds*/) override { return Fail(); }
    PWRect GetDeviceSize() const override { return Fail(), PWRect(); }
    int GetColorDepth() const override { return kColorDepth; }
    bool IsPrinting() const override { return false; }
    std::shared_ptr<const PWBitmap> CopyBitmap() const override { return Fail(), nullptr; }

    void SaveClip() override { Fail(); }
    void RestoreClip() override { Fail(); }
    void ClipTo(const PWRectF& /*rect*/) override { Fail(); }
    void SetClipRegion(const PWRegion& /*region*/) override { Fail(); }
    PWRect GetClipRect() const override { return Fail(), PWRect(); }
    void Rotate(PWPointF /*pivot*/, double /*degrees*/) override { Fail(); }

    void DrawLine(const PWPoint& /*from*/, const PWPoint& /*to*/, const PWPenSpec& /*pen*/) override { Fail(); }
    void DrawPolyline(std::span<const PWPointF> /*points*/, double /*thickness*/, const PWColor& /*color*/) override {
        Fail();
    }
    void GradientFillRect(const PWRect& /*rect*/, const PWColor& /*left*/, const PWColor& /*right*/) override {
        Fail();
    }
    void FrameAndFillOval(const PWRect& /*rect*/, const PWPenSpec& /*pen*/, const PWFillSpec& /*fill*/) override {
        Fail();
    }
    void FrameAndFillRoundRect(const PWRect& /*rect*/, const PWPoint& /*corner*/, const PWPenSpec& /*pen*/,
                               const PWFillSpec& /*fill*/) override {
        Fail();
    }
    void FrameAndFillRegion(const PWRegion& /*region*/, const PWPenSpec& /*pen*/, const PWFillSpec& /*fill*/) override {
        Fail();
    }
    void InvertRegion(const PWRegion& /*region*/) override { Fail(); }
    void DrawStockImage(PWStockImage /*image*/, const PWRect& /*rect*/) override { Fail(); }
    void DrawRotatedStockImage(PWStockImage /*image*/, const PWRect& /*rect*/, const PWColor& /*color*/,
                               double /*radians*/) override {
        Fail();
    }
    void DrawBitmap(const PWBitmap& /*bitmap*/, const PWRectF& /*rect*/, double /*opacity*/) override { Fail(); }
    void DrawFrom(const PWGraphicsImp& /*source*/, const PWRect& /*from*/, const PWRect& /*to*/,
                  const PWColor& /*key*/) override {
        Fail();
    }
    void DrawRun(const PWFont& /*font*/, std::u16string_view /*text*/, std::span<const double> /*positions*/,
                 PWPointF /*origin*/, const PWColor& /*color*/) override {
        Fail();
    }

    void FillRect(const PWRectF& rect, const PWColor& color) override {
        if (!Plain())
            return;
        const QColor fill = ToQColor(color);
        if (fill.isValid())
            mFills->push_back({ToPixels(Snap(ToQRectF(rect))), fill});
    }

    /// The frame's four sides, one logical unit thick, each whole in pixels; the sides between the top and the
    /// bottom keep a pixel when the frame is too low for them.
    void FrameRect(const PWRect& rect, const PWPenSpec& pen) override {
        if (!Plain())
            return;
        const QColor fill = ToQColor(pen.GetColor());
        const QRect outer = ToPixels(Snap(QRectF(ToQRect(rect)).normalized().adjusted(0, 0, 1, 1)));
        const int unit = ToPixels(Snap(QRectF(0, 0, 1, 1))).width();
        if (!fill.isValid())
            return;
        // Framing an opaque body that was just filled, as a card's body and frame are: the frame's colour fills
        // the whole and the body's the inside, which covers the same pixels in two fills rather than five.
        if (Fill* body = mFills->empty() ? nullptr : &mFills->back();
            body && body->pixels == outer && body->color.alpha() == kOpaque && fill.alpha() == kOpaque &&
            outer.width() > 2 * unit && outer.height() > 2 * unit) {
            const QColor inside = body->color;
            body->color = fill;
            mFills->push_back({outer.adjusted(unit, unit, -unit, -unit), inside});
            return;
        }
        const int side = std::max(1, outer.height() - 2 * unit);
        mFills->push_back({QRect(outer.left(), outer.top(), outer.width(), unit), fill});
        mFills->push_back({QRect(outer.left(), outer.top() + outer.height() - unit, outer.width(), unit), fill});
        mFills->push_back({QRect(outer.left(), outer.top() + unit, unit, side), fill});
        mFills->push_back({QRect(outer.left() + outer.width() - unit, outer.top() + unit, unit, side), fill});
    }

private:
    static constexpr int kColorDepth = 32;
    static constexpr int kOpaque = 255;

    bool Fail() const {
        mFailed = true;
        return false;
    }

    /// True while the item draws in its own units and copies its colours, as the batch fills.
    bool Plain() const {
        const State& state = GetState();
        const bool plain = state.drawMode == PWDrawMode::Copy && state.mapping.scale == 1 &&
                           state.mapping.windowOrigin == PWPointF() && state.mapping.scrollOrigin == PWPointF();
        if (!plain)
            Fail();
        return plain && !mFailed;
    }

    [[nodiscard]] QRectF Snap(const QRectF& rect) const { return pixelsnap::Snap(mToPixels.mapRect(rect)); }

    QTransform mToPixels;
    std::vector<Fill>* mFills = nullptr;
    mutable bool mFailed = false;
};

PXFillBatch::PXFillBatch(QPainter& painter)
    : mPainter(painter), mToPixels(painter.deviceTransform()), mRecorder(std::make_shared<Recorder>()),
      mGraphics(std::make_unique<PWGraphics>(mRecorder)) {
    // Whole pixels exist only on a raster device, and the frames' sides are as thick across as down only while
    // the device scales both ways alike.
    mFillsPixels = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
                   mToPixels.type() <= QTransform::TxScale && mToPixels.m11() == mToPixels.m22();
}

PXFillBatch::~PXFillBatch() = default;

bool PXFillBatch::Begin(const PWGenericRect<int>& device, double scale) {
    if (!mFillsPixels)
        return false;
    mItemStart = mFills.size();
    mRecorder->Start(QTransform(scale, 0, 0, scale, device.x, device.y) * mToPixels, mFills);
    return true;
}

bool PXFillBatch::End() {
    if (!mRecorder->Failed())
        return true;
    mFills.resize(mItemStart);
    return false;
}

void PXFillBatch::Discard() {
    mFills.resize(mItemStart);
}

void PXFillBatch::Flush() {
    if (mFills.empty())
        return;
    // One inverse for the whole batch: each fill is given in pixels, which the painter maps back onto themselves.
    const QTransform fromPixels = mToPixels.inverted();
    mPainter.setRenderHint(QPainter::Antialiasing, false);
    for (const Fill& fill : mFills)
        mPainter.fillRect(fromPixels.mapRect(QRectF(fill.pixels)), fill.color);
    mFills.clear();
}
