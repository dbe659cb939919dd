#pragma once

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QWidget>

/// What the window system was last given of the widget: the backing store's pixels, not a fresh paint. Held against
/// `widget.grab()`, it shows whether a partial repaint left the screen as a whole paint would have.
/// The store is read directly: a grab of the offscreen screen measures the window in the program's units and its
/// pixels in the screen's, which differ at a scale other than one.
inline QImage Shown(QWidget& widget) {
    QApplication::processEvents();
    QWidget& window = *widget.window();
    QBackingStore* store = window.backingStore();
    const auto* pixels = store ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
    if (!pixels)
        return {};
    const double ratio = window.devicePixelRatioF();
    const QPointF origin = QPointF(widget.mapTo(&window, QPoint())) * ratio;
    QImage shown = pixels->copy(QRect(origin.toPoint(), (QSizeF(widget.size()) * ratio).toSize()))
                       .convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    return shown;
}
