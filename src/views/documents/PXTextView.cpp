#include "views/documents/PXTextView.h"

#include "core/messaging/PWNotificationCenter.h"
#include "views/text/PXSPDisplay.h"

#include <QBoxLayout>
#include <QPainter>

namespace {
constexpr int kEdgeWidth = 2;
}

PXTextView::PXTextView(std::unique_ptr<PXEngineWindow> window) : mWindow(std::move(window)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(mWindow.get());
    setFocusProxy(mWindow.get());
}

PXTextView::~PXTextView() = default;

PXCommandRoute PXTextView::GetCommandRoute() const {
    return {&mWindow->GetCommands()};
}

void PXTextView::OnActivateView(bool active) {
    if (std::exchange(mActive, active) == active)
        return;
    update();
    pw::Notifications().PostGenericNotification(
        active ? notifications::kPaneActivated : notifications::kPaneDeactivated, GetDisplayPane());
}

void PXTextView::ShowActiveEdge(bool shown) {
    setContentsMargins(0, shown ? kEdgeWidth : 0, 0, 0);
}

PWDisplayPane* PXTextView::GetDisplayPane() const {
    return mWindow.get();
}

void PXTextView::Refresh() {
    mWindow->UpdateSelectionDisplay();
    mWindow->Invalidate();
}

void PXTextView::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).fillRect(0, 0, width(), contentsMargins().top(), mActive ? palette().highlight() : palette().mid());
}

PXScriptView::PXScriptView(PWSPDocument& document) : PXTextView(std::make_unique<PXSPDisplay>(document)) {}
