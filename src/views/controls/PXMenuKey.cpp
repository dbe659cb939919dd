#include "views/controls/PXMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool IsShiftF10(const QEvent& event) {
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_F10 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

} // namespace

PXMenuKey::PXMenuKey(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

PXMenuKey::~PXMenuKey() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool PXMenuKey::eventFilter(QObject* watched, QEvent* event) {
    // A menu that is open keeps its own keys.
    if (!IsShiftF10(*event) || !watched->isWidgetType() || QApplication::activePopupWidget())
        return false;
    QWidget* focused = QApplication::focusWidget();
    QWidget* target = focused ? focused : static_cast<QWidget*>(watched);
    if (!target->isEnabled())
        return false;
    // Where the desktop places the menu key's event: at the widget's caret, or its current item.
    const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), Qt::NoModifier);
    QApplication::sendEvent(target, &menu);
    event->accept();
    return true;
}
