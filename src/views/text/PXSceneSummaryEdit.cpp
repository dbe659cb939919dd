#include "views/text/PXSceneSummaryEdit.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "navigator/NavigatorNotifications.h"

#include <QApplication>
#include <QKeyEvent>

PXSceneSummaryEdit::PXSceneSummaryEdit(bool hideWhenDone, QWidget* parent) : PXStyledTextEdit(hideWhenDone, parent) {}

PWScopedHandler PXSceneSummaryEdit::SubscribeNavigator(NavigatorSubscriber subscriber) {
    const auto entry = mSubscribers.insert(mSubscribers.end(), std::move(subscriber));
    return PWScopedHandler([this, entry] { mSubscribers.erase(entry); });
}

bool PXSceneSummaryEdit::PublishNavigatorEvent(PXNavigatorEvent& event) {
    for (const NavigatorSubscriber& subscriber : std::list(mSubscribers)) {
        subscriber(event);
        if (event.handled)
            return true;
    }
    return false;
}

void PXSceneSummaryEdit::focusInEvent(QFocusEvent* event) {
    pw::Notifications().PostGenericNotification(notifications::kEditGetFocus, this);
    PXStyledTextEdit::focusInEvent(event);
    pw::Notifications().PostGenericNotification(notifications::kTextBeginEditing);
}

void PXSceneSummaryEdit::focusOutEvent(QFocusEvent* event) {
    // A menu of the field's own leaves it editing.
    if (event->reason() == Qt::PopupFocusReason)
        return PXStyledTextEdit::focusOutEvent(event);
    PXStyledTextEdit::focusOutEvent(event);
    pw::Notifications().PostGenericNotification(notifications::kTextFinishedEditing);
}

void PXSceneSummaryEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        PXNavigatorEvent navigation{QApplication::focusWidget(), (event->modifiers() & Qt::ShiftModifier) != 0};
        if (PublishNavigatorEvent(navigation))
            return;
    }
    PXStyledTextEdit::keyPressEvent(event);
}
