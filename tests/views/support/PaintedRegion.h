#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QWidget>

/// Whether the region holds all of the rectangle; `QRegion::contains` asks only whether the two overlap.
inline bool Covers(const QRegion& region, const QRect& rect) {
    return QRegion(rect).subtracted(region).isEmpty();
}

/// The height of the rows that the region lies on, each row counted once however many parts of the region it holds.
inline int HeightOfRows(const QRegion& region) {
    QRegion rows;
    for (const QRect& rect : region)
        rows += QRect(0, rect.top(), 1, rect.height());
    int height = 0;
    for (const QRect& rect : rows)
        height += rect.height();
    return height;
}

/// Gathers what a widget was asked to repaint, and how many of its paints took in all of it.
class PaintedRegion final : public QObject {
public:
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    QRegion region;
    int wholes = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QRegion& painted = static_cast<QPaintEvent*>(event)->region();
            region += painted;
            wholes += Covers(painted, static_cast<QWidget*>(watched)->rect()) ? 1 : 0;
        }
        return false;
    }
};
