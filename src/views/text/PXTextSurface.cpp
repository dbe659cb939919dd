#include "views/text/PXTextSurface.h"

#include "core/PWScopedHandler.h"
#include "platform/qt/PXConversions.h"

#include <QGuiApplication>
#include <QInputMethod>

PXTextSurface::PXTextSurface(QWidget& widget, int margin, double pixelsToPoint, InvalidationHandler onInvalidate)
    : PXPaintSurface(&widget, {}, {}, pixelsToPoint), mWidget(&widget), mMargin(margin), mOnInvalidate(std::move(onInvalidate)) {
}

PWRect PXTextSurface::GetRect() const {
    return mWidget ? ToPWRect(mWidget->rect()).Inflated(-mMargin, -mMargin) : PWRect();
}

void PXTextSurface::Invalidate(const PWRect& rect) {
    if (mWidget && !sSilent)
        mOnInvalidate(rect);
}

void PXTextSurface::CaretMoved(const PWRect& /*caret*/) {
    if (mWidget && !sSilent && mWidget->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void PXTextSurface::Silently(const std::function<void()>& change) {
    const PWScopedHandler restore([former = std::exchange(sSilent, true)] { sSilent = former; });
    change();
}
