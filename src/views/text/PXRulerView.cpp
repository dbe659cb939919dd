#include "views/text/PXRulerView.h"

#include "core/commands/ZoomCommands.h"
#include "core/errors/PWErrors.h"
#include "panes/ruler/PWRulerClient.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "views/text/MouseEvents.h"

#include <QPainter>

PXRulerView::PXRulerView(QWidget* parent) : QWidget(parent) {
    setAccessibleName("Ruler");
    setCursor(Qt::ArrowCursor);
    setContextMenuPolicy(Qt::PreventContextMenu);
    hide();
}

PWPoint PXRulerView::GetOrigin() const {
    const PWRulerClient* client = GetClient();
    if (!client)
        return {};
    return {client->GetPageRect().x - client->GetScrollOffset().x * client->GetScale() / kActualSizePercent, 0};
}

PWRect PXRulerView::GetBounds() const {
    return ToPWRect(rect());
}

bool PXRulerView::event(QEvent* event) {
    bool handled = true;
    pw::RunGuarded([&] { handled = QWidget::event(event); });
    return handled;
}

void PXRulerView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
    Paint(graphics);
}

void PXRulerView::Press(const QMouseEvent& event, int clicks) {
    if (event.button() != Qt::LeftButton || !GetClient() || GetClient()->IsSuspended())
        return;
    EndDrag();
    // The marks stand for the selection of this ruler's own window.
    parentWidget()->setFocus();
    mDragging = HandleMouseDown(MakeMouseEvent(event, clicks));
}

void PXRulerView::EndDrag() {
    if (std::exchange(mDragging, false))
        HandleMouseUp();
}

void PXRulerView::mousePressEvent(QMouseEvent* event) {
    Press(*event, 1);
}

void PXRulerView::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(*event, 2);
}

void PXRulerView::mouseMoveEvent(QMouseEvent* event) {
    if (mDragging && GetClient()->HasFocus())
        HandleMouseDrag(MakeMouseEvent(*event, 1));
}

void PXRulerView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        EndDrag();
}
