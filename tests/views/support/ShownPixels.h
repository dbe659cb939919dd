#pragma once

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

/// What the window system was last given of the widget: the backing store's pixels, not a fresh paint. Held against
/// `widget.grab()`, it shows whether a partial repaint left the screen as a whole paint would have.
inline QImage Shown(QWidget& widget) {
    QApplication::processEvents();
    const QPoint origin = widget.mapTo(widget.window(), QPoint());
    return widget.screen()
        ->grabWindow(widget.window()->winId(), origin.x(), origin.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
