#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRect>
#include <QStyle>
#include <deque>
#include <functional>

class QStyleOptionSlider;
class QWidget;

/// The last few looks of the program's scroll bars, each kept as the picture that its banded drawing made. A bar is
/// painted again whenever its range, value or size changes, as at every notch of a zoom, and a bar coming back to a
/// look it had, as a notch back does, is laid from its picture rather than drawn again.
///
/// A look is everything the style's drawing reads: the bar's option (rectangle, range, position, page, orientation,
/// direction, state and parts, palette), the ground of the scroll area that holds it, and the painter's scale, hints,
/// pen and brush. Anything else gives another look, so a resize, another theme or palette, another state of the
/// pointer or another pixel ratio draws anew.
class PXScrollBarPictures {
public:
    /// Pictures kept, the oldest let go first: the looks of two zooms of a board's two bars and then some.
    static constexpr std::size_t kKept = 8;

    /// Paints the bar from its picture, which `draw` makes a band at a time when none is kept for its look; false,
    /// with nothing painted, where the bar is not drawn in bands.
    bool Paint(QPainter& painter, const QStyleOptionSlider& bar, const QWidget* widget,
               const std::function<void(QPainter&, const QRect&)>& draw);
    [[nodiscard]] std::size_t GetCount() const { return mPictures.size(); }
    void Clear() { mPictures.clear(); }

private:
    struct Look {
        QRect rect;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int value = 0;
        int pageStep = 0;
        int singleStep = 0;
        Qt::Orientation orientation = Qt::Horizontal;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool upsideDown = false;
        QStyle::State state;
        QStyle::SubControls parts;
        QStyle::SubControls activeParts;
        QPalette palette;
        QColor ground;
        qreal scale = 0;
        QPainter::RenderHints hints;
        QPen pen;
        QBrush brush;

        bool operator==(const Look& other) const;
    };
    struct Picture {
        Look look;
        QImage image;
    };

    static Look LookOf(const QPainter& painter, const QStyleOptionSlider& bar, const QWidget* widget);

    /// The most recent first.
    std::deque<Picture> mPictures;
};
