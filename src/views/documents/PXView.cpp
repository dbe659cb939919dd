#include "views/documents/PXView.h"

#include "core/messaging/PWNotificationCenter.h"

#include <QBoxLayout>
#include <QPainter>

namespace {
constexpr int kEdgeWidth = 2;
}

PXView::PXView(QWidget* content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(content);
    setFocusProxy(content);
}

PXView::~PXView() = default;

void PXView::OnActivateView(bool active) {
    if (std::exchange(mActive, active) == active)
        return;
    update();
    pw::Notifications().PostGenericNotification(
        active ? notifications::kPaneActivated : notifications::kPaneDeactivated, GetDisplayPane());
}

void PXView::ShowActiveEdge(bool shown) {
    setContentsMargins(0, shown ? kEdgeWidth : 0, 0, 0);
}

void PXView::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).fillRect(0, 0, width(), contentsMargins().top(), mActive ? palette().highlight() : palette().mid());
}
