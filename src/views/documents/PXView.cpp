#include "views/documents/PXView.h"

#include "core/messaging/PWNotificationCenter.h"
#include "platform/qt/ui/PXAccessibleFactory.h"

#include <QAccessibleWidget>

#include <QBoxLayout>
#include <QPainter>

namespace {

constexpr int kEdgeWidth = 2;

/// A panel hands the keys to its content, and Qt would read it as focused along with the content: a screen reader
/// that looks for what has the keys would find a nameless container first. Only the content reads as focused.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(QWidget* panel) : QAccessibleWidget(panel) {}

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }
};

QAccessibleInterface* MakePanelAccessible(const QString& /*className*/, QObject* object) {
    auto* panel = dynamic_cast<PXView*>(object);
    return panel ? new PanelAccessible(panel) : nullptr;
}

} // namespace

PXView::PXView(QWidget* content) {
    PXInstallAccessibleFactory<MakePanelAccessible>();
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
