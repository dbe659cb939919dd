#include "views/text/PXPaintSurface.h"

#include "platform/qt/PXConversions.h"

#include <QGuiApplication>
#include <QInputMethod>

PXPaintSurface::PXPaintSurface(QWidget& widget, int margin, InvalidationHandler onInvalidate)
    : PWPaintSurfaceImp(&widget, {}, {}, 1), mWidget(&widget), mMargin(margin), mOnInvalidate(std::move(onInvalidate)) {
}

PWRect PXPaintSurface::GetRect() const {
    return mWidget ? ToPWRect(mWidget->rect()).Inflated(-mMargin, -mMargin) : PWRect();
}

PWRect PXPaintSurface::GetScreenRect() const {
    return mWidget ? ToPWRect(QRect(mWidget->mapToGlobal(QPoint()), mWidget->size())) : PWRect();
}

void PXPaintSurface::Invalidate(const PWRect& rect) {
    if (mWidget && !sSilent)
        mOnInvalidate(rect);
}

void PXPaintSurface::CaretMoved(const PWRect& /*caret*/) {
    if (mWidget && !sSilent && mWidget->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void PXPaintSurface::Silently(const std::function<void()>& change) {
    const PWScopedHandler restore([former = std::exchange(sSilent, true)] { sSilent = former; });
    change();
}
