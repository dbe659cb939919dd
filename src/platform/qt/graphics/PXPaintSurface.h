#pragma once

#include "platform/graphics/PWPaintSurface.h"
#include "platform/qt/PXConversions.h"

#include <QPointer>
#include <QWidget>

/// A paint surface in a widget. It may outlive the widget, and then has no window.
class PXPaintSurface : public PWPaintSurfaceImp {
public:
    PXPaintSurface(QWidget* widget, const PWRect& rect, const PWPoint& origin = {}, double scale = 1)
        : PWPaintSurfaceImp(widget, rect, origin, scale), mWidget(widget) {}

    PWWindowHandle GetWindow() const override { return mWidget.data(); }
    PWRect GetScreenRect() const override {
        return mWidget ? ToPWRect(QRect(mWidget->mapToGlobal(QPoint()), mWidget->size())) : PWRect();
    }
    void Invalidate(const PWRect& rect) override {
        if (mWidget)
            mWidget->update(ToQRect(rect));
    }

private:
    QPointer<QWidget> mWidget;
};
