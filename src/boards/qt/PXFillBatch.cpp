#include "boards/qt/PXFillBatch.h"

#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsImp.h"
#include "platform/graphics/PWPenSpec.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/graphics/PXPixelSnap.h"

#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

/// Fewer fills than this are filled one by one: a band is an image of its own to fill and draw.
constexpr std::size_t kFewestFillsInBands = 64;
/// Rows of a band: the raster engine hands a fill of more than about a hundred rows to its threads in pieces, and
/// waking them costs more than the fill.
constexpr int kBandRows = 64;
constexpr int kBandPixelDepth = 32;

QRect ToPixels(const QRectF& snapped) {
    return snapped.toRect();
}

/// The first fill takes all but this share of what a batch filled in bands shows.
constexpr qint64 kLeastShareOnTheFirst = 8;

qint64 Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : qint64{rect.width()} * rect.height();
}

/// The parts of `rect` outside `inside`: above, below, and to either side between them.
std::vector<QRect> Beyond(const QRect& rect, const QRect& inside) {
    std::vector<QRect> parts;
    const auto add = [&](QPoint from, QPoint to) {
        if (from.x() <= to.x() && from.y() <= to.y())
            parts.emplace_back(from, to);
    };
    add(rect.topLeft(), {rect.right(), std::min(rect.bottom(), inside.top() - 1)});
    add({rect.left(), std::max(rect.top(), inside.bottom() + 1)}, rect.bottomRight());
    const int top = std::max(rect.top(), inside.top());
    const int bottom = std::min(rect.bottom(), inside.bottom());
    add({rect.left(), top}, {std::min(rect.right(), inside.left() - 1), bottom});
    add({std::max(rect.left(), inside.right() + 1), top}, {rect.right(), bottom});
    return parts;
}

/// The pixels that the painter's fills of `colours` leave in an image of `format`, in one painting.
std::vector<quint32> FilledPixels(QImage::Format format, const std::vector<QColor>& colours) {
    QImage probe(static_cast<int>(colours.size()), 1, format);
    probe.fill(Qt::transparent);
    {
        QPainter painter(&probe);
        for (std::size_t index = 0; index < colours.size(); ++index)
            painter.fillRect(QRect(static_cast<int>(index), 0, 1, 1), colours[index]);
    }
    std::vector<quint32> pixels(colours.size());
    std::memcpy(pixels.data(), probe.constScanLine(0), pixels.size() * sizeof(quint32));
    return pixels;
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

    /// A solid line across or down, filled as the painter's graphics fills it: the unit it runs through, as thick
    /// as the pen. A slanting or patterned line is more than a fill.
    void DrawLine(const PWPoint& from, const PWPoint& to, const PWPenSpec& pen) override {
        if (!pen.IsVisible())
            return;
        if ((from.x != to.x && from.y != to.y) || pen.GetPattern() != PWPenPattern::Solid) {
            Fail();
            return;
        }
        if (!Plain())
            return;
        const QColor fill = ToQColor(pen.GetColor());
        if (!fill.isValid())
            return;
        const QLineF line = QLineF(ToQPoint(from), ToQPoint(to)).translated(kHalfUnit, kHalfUnit);
        const double halfWidth = pen.GetWidth() / 2.0;
        const double dx = from.x == to.x ? halfWidth : kHalfUnit;
        const double dy = from.y == to.y ? halfWidth : kHalfUnit;
        mFills->push_back({ToPixels(Snap(QRectF(line.p1(), line.p2()).normalized().adjusted(-dx, -dy, dx, dy))), fill});
    }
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
    /// A stroke at a whole coordinate runs through the middle of that unit.
    static constexpr double kHalfUnit = 0.5;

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
    mFilledInBands = FillInBands(fromPixels);
    if (!mFilledInBands) {
        for (const Fill& fill : mFills)
            mPainter.fillRect(fromPixels.mapRect(QRectF(fill.pixels)), fill.color);
    }
    mFills.clear();
}

bool PXFillBatch::FirstFillCovers(const QRect& pixels) const {
    return !mFills.empty() && mFills.front().color.rgba64().isOpaque() && mFills.front().pixels.contains(pixels);
}

bool PXFillBatch::FillInBands(const QTransform& fromPixels) {
    // A ground and the grid over it are hundreds of fills one pixel across and as tall as the view, which the
    // raster engine fills a row at a time. Where every fill is opaque and what shows of each lies on the first,
    // each pixel is the colour of the last fill that covers it, so the pixels can be laid down here a band of rows
    // at a time and each band drawn as an image: on an image of 32-bit pixels, the painter's pixels its own moved
    // by whole pixels.
    if (mFills.size() < kFewestFillsInBands || mToPixels.type() > QTransform::TxTranslate ||
        mToPixels.dx() != std::round(mToPixels.dx()) || mToPixels.dy() != std::round(mToPixels.dy()) ||
        mPainter.compositionMode() != QPainter::CompositionMode_SourceOver || mPainter.opacity() != 1.0)
        return false;
    const auto* target = dynamic_cast<const QImage*>(mPainter.paintEngine()->paintDevice());
    if (!target || target->depth() != kBandPixelDepth)
        return false;
    // What lies outside the painter's clip never shows.
    const QRect shown =
        mPainter.hasClipping() ? mToPixels.mapRect(mPainter.clipBoundingRect()).toAlignedRect() : target->rect();
    const QRect whole = mFills.front().pixels & shown;
    if (whole.isEmpty())
        return false;
    // A grid's lines may run a pixel past the ground; those ends are filled one by one after the bands.
    qint64 beyond = 0;
    for (const Fill& fill : mFills) {
        if (!fill.color.rgba64().isOpaque())
            return false;
        const QRect seen = fill.pixels & shown;
        beyond += Area(seen) - Area(seen & whole);
    }
    if (beyond * kLeastShareOnTheFirst > Area(whole))
        return false;
    // Opaque pixels read alike in these formats, and a band without alpha is copied onto them rather than blended.
    const QImage::Format format =
        target->format() == QImage::Format_ARGB32_Premultiplied || target->format() == QImage::Format_ARGB32
            ? QImage::Format_RGB32
            : target->format();
    // Each colour's pixel as the painter fills it; a batch has few colours, met over and over.
    std::vector<QColor> colours;
    std::vector<std::uint32_t> colourOf;
    colourOf.reserve(mFills.size());
    for (const Fill& fill : mFills) {
        auto known = std::ranges::find(colours, fill.color);
        if (known == colours.end())
            known = colours.insert(colours.end(), fill.color);
        colourOf.push_back(static_cast<std::uint32_t>(known - colours.begin()));
    }
    const std::vector<quint32> colourPixels = FilledPixels(format, colours);
    std::vector<quint32> pixels;
    pixels.reserve(mFills.size());
    for (const std::uint32_t colour : colourOf)
        pixels.push_back(colourPixels[colour]);
    // The fills that meet each band, in their order.
    const int bandCount = (whole.height() + kBandRows - 1) / kBandRows;
    std::vector<std::vector<std::uint32_t>> meeting(static_cast<std::size_t>(bandCount));
    for (std::size_t index = 0; index < mFills.size(); ++index) {
        const QRect seen = mFills[index].pixels & whole;
        if (seen.isEmpty())
            continue;
        const int first = (seen.top() - whole.top()) / kBandRows;
        const int last = (seen.bottom() - whole.top()) / kBandRows;
        for (int band = first; band <= last; ++band)
            meeting[static_cast<std::size_t>(band)].push_back(static_cast<std::uint32_t>(index));
    }

    QImage band(whole.width(), std::min(kBandRows, whole.height()), format);
    if (band.isNull())
        return false;
    uchar* const bits = band.bits();
    const qsizetype stride = band.bytesPerLine();
    const auto row = [&](int line) { return reinterpret_cast<quint32*>(bits + line * stride); };
    for (int index = 0; index < bandCount; ++index) {
        const int top = whole.top() + index * kBandRows;
        const QRect area(whole.left(), top, whole.width(), std::min(kBandRows, whole.bottom() + 1 - top));
        const std::vector<std::uint32_t>& fills = meeting[static_cast<std::size_t>(index)];
        // The fills that cover every row of the band, in their order, make its first row, which is copied down;
        // from the first fill that covers only some of its rows on, each is laid over the band in turn. The first
        // fill of all covers the band whole.
        auto next = fills.begin();
        for (; next != fills.end(); ++next) {
            const QRect part = mFills[*next].pixels & area;
            if (part.height() != area.height())
                break;
            std::fill_n(row(0) + (part.left() - area.left()), part.width(), pixels[*next]);
        }
        for (int line = 1; line < area.height(); ++line)
            std::memcpy(row(line), row(0), static_cast<std::size_t>(area.width()) * sizeof(quint32));
        for (; next != fills.end(); ++next) {
            const QRect part = mFills[*next].pixels & area;
            for (int line = part.top(); line <= part.bottom(); ++line)
                std::fill_n(row(line - area.top()) + (part.left() - area.left()), part.width(), pixels[*next]);
        }
        mPainter.drawImage(fromPixels.map(QPointF(area.topLeft())), band, QRect(0, 0, area.width(), area.height()));
    }
    // What shows beyond the first fill lies beside the bands, each part in its fill's turn.
    for (const Fill& fill : mFills) {
        const QRect seen = fill.pixels & shown;
        if (seen.isEmpty() || whole.contains(seen))
            continue;
        for (const QRect& part : Beyond(seen, whole))
            mPainter.fillRect(fromPixels.mapRect(QRectF(part)), fill.color);
    }
    return true;
}
