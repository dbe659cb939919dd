#include "dialogs/app/PWOnLaunchDialogController.h"

#include "core/messaging/PWNotificationCenter.h"

void PWOnLaunchDialogController::RegisterObservers() {
    pw::Notifications().AddObserver(this, notifications::kDocumentOpened);
    pw::Notifications().AddObserver(this, notifications::kNewDocumentDialogIsBeingShown);
}
