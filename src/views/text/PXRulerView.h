#pragma once

#include "panes/ruler/PWRuler.h"

#include <QWidget>

/// Shows a ruler, and hands it the mouse. Its left edge is that of its client's view.
class PXRulerView final : public QWidget, public PWRuler {
public:
    static constexpr int kHeight = 24;

    /// Hidden, and without a client.
    explicit PXRulerView(QWidget* parent);

    [[nodiscard]] bool IsVisible() const override { return !isHidden(); }
    [[nodiscard]] PWPoint GetOrigin() const override;
    [[nodiscard]] PWRect GetBounds() const override;
    void Update() override { update(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Press(const QMouseEvent& event, int clicks);
    void EndDrag();

    bool mDragging = false;
};
