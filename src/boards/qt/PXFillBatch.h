#pragma once

#include "core/PWNoncopyable.h"
#include "core/geometry/PWGenericRect.h"

#include <QColor>
#include <QRect>
#include <QTransform>
#include <memory>
#include <vector>

class PWGraphics;
class QPainter;

/// Gathers the plain rectangle fills that a paint makes for many items, such as cards standing in as body and frame,
/// and fills them later in one pass, in the order they were made, straight in the device's pixels.
///
/// An item's drawing is recorded in the item's own units, placed at a device rectangle and scaled as the view scales
/// it; the pixels it covers are those that the same drawing through a transformed painter covers. Drawing that does
/// more than fill or frame rectangles is not recorded, and the caller draws it itself after a `Flush`, so that what
/// was gathered before it stays underneath.
class PXFillBatch : pw::noncopyable {
public:
    /// The painter's current transform takes device units to its pixels.
    explicit PXFillBatch(QPainter& painter);
    ~PXFillBatch();

    /// Records what `draw` paints into a graphics in an item's units placed at `device` and scaled by `scale`.
    /// False, with nothing kept, when it drew anything else, or when the device cannot be filled pixel by pixel.
    template <typename Draw>
    bool Record(const PWGenericRect<int>& device, double scale, Draw&& draw) {
        if (!Begin(device, scale))
            return false;
        try {
            draw(*mGraphics);
        } catch (...) {
            Discard();
            throw;
        }
        return End();
    }

    /// Fills what was gathered and forgets it.
    void Flush();
    [[nodiscard]] bool IsEmpty() const { return mFills.empty(); }
    /// Whether the last flush filled its batch a band of rows at a time rather than fill by fill.
    [[nodiscard]] bool FilledInBands() const { return mFilledInBands; }
    /// Whether the first fill gathered is opaque and covers those pixels whole: filled first, it leaves nothing there
    /// of what lay under it.
    [[nodiscard]] bool FirstFillCovers(const QRect& pixels) const;

    /// One rectangle of whole pixels and its colour.
    struct Fill {
        QRect pixels;
        QColor color;
    };

private:
    class Recorder;

    bool Begin(const PWGenericRect<int>& device, double scale);
    bool End();
    void Discard();
    /// Fills the batch a band of rows at a time, where the first fill is opaque and every other too; false, with
    /// nothing filled, where the batch or the painter does not allow it.
    bool FillInBands(const QTransform& fromPixels);

    QPainter& mPainter;
    /// Device units to pixels, as the painter had it when the batch began.
    QTransform mToPixels;
    bool mFillsPixels = false;
    std::shared_ptr<Recorder> mRecorder;
    std::unique_ptr<PWGraphics> mGraphics;
    std::vector<Fill> mFills;
    bool mFilledInBands = false;
    /// Where the item being recorded starts in `mFills`.
    std::size_t mItemStart = 0;
};
