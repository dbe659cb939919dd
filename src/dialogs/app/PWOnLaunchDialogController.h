#pragma once

#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/PWObserver.h"
#include "dialogs/app/PWPenwickDialogFactory.h"

#include <string_view>

namespace notifications {
inline constexpr std::string_view kNewDocumentDialogIsBeingShown = "new doc dialog is being shown";
} // namespace notifications

/// The logic of the start dialog, which gives way as soon as a document opens or a template is being chosen.
class PWOnLaunchDialogController : public PWPenwickDialogInterface, public PWObserver {
public:
    PWOnLaunchDialogController() { RegisterObservers(); }

    virtual void StartNewDocument() = 0;
    /// An index outside the recent files asks for another file.
    virtual void OpenRecentFile(int index) = 0;
    virtual bool OpenOtherFile() = 0;

    void Notify(const PWNotification& /*notification*/) override { Close(); }

private:
    void RegisterObservers();
};
