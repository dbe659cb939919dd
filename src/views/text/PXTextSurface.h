#pragma once

#include "platform/qt/graphics/PXPaintSurface.h"

#include <QPointer>
#include <QWidget>

#include <functional>

/// All of a widget but for a margin, whatever its size. The surface may outlive the widget, and is then not valid.
class PXTextSurface final : public PXPaintSurface {
public:
    using InvalidationHandler = std::function<void(const PWRect&)>;

    PXTextSurface(QWidget& widget, int margin, double pixelsToPoint, InvalidationHandler onInvalidate);

    [[nodiscard]] PWWindowHandle GetWindow() const override { return mWidget.data(); }
    [[nodiscard]] PWRect GetRect() const override;
    void Invalidate(const PWRect& rect) override;
    void CaretMoved(const PWRect& caret) override;

    /// The margin that the text keeps from the widget's edges.
    void SetMargin(int margin) { mMargin = margin; }
    /// For a widget that is about to go.
    void Detach() { mWidget.clear(); }
    /// Runs a change during which no surface asks for a repaint.
    static void Silently(const std::function<void()>& change);

private:
    static inline bool sSilent = false;

    QPointer<QWidget> mWidget;
    int mMargin;
    InvalidationHandler mOnInvalidate;
};
