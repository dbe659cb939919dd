#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <QImage>
#include <QPainter>

#include <deque>
#include <span>
#include <vector>

/// Keeps the pixels of the last lines drawn through a few points, such as the waves under misspelt words, so that a
/// window that paints the same line again copies it rather than stroking it anew. A line is kept apart from where it
/// lies by whole pixels of the device, so the copy lays down the very pixels that stroking it there would.
class PXStrokeCache {
public:
    /// Draws the line through the points, in the painter's units, with a round pen of that thickness and that
    /// opaque colour, as QPainter::drawPolyline antialiased would. Answers false, having drawn nothing, where a copy
    /// could differ from the stroke: a device of no pixels, a rotation or a shear, a pixel ratio that is no power
    /// of two, another way of combining or a colour that is not opaque.
    bool Draw(QPainter& painter, std::span<const PWPointF> points, double thickness, const QColor& color);

    /// How many lines were stroked into the cache rather than copied from it, for tests and measurements.
    [[nodiscard]] int GetStrokes() const { return mStrokes; }

private:
    /// How a line is drawn, but for where it lies: the device's scale, the part of a pixel at which its first point
    /// falls, its pen.
    struct Look {
        double scaleX = 1;
        double scaleY = 1;
        double fractionX = 0;
        double fractionY = 0;
        double thickness = 0;
        QRgb color = 0;

        bool operator==(const Look&) const = default;
    };
    /// A line to draw.
    struct Key {
        Look look;
        std::span<const PWPointF> points;
    };
    /// A line as drawn relative to its first point, with its pixels.
    struct Entry {
        Look look;
        std::vector<QPointF> offsets;
        /// Where the image's top left lies from the first point's pixel.
        QPoint corner;
        QImage pixels;

        /// Whether these are the pixels of the line: the same in every respect but where it lies.
        [[nodiscard]] bool Draws(const Key& line) const;
    };

    [[nodiscard]] static Entry Stroke(const Key& key);

    /// The newest first; a few lines in view are drawn again and again, and each new one pushes out the oldest.
    std::deque<Entry> mEntries;
    int mStrokes = 0;
};
