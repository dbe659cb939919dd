#include "panes/script/PWScriptPaneInterface.h"

#include "core/messaging/PWNotificationCenter.h"
#include "script/PWScript.h"

void PWScriptPaneInterface::UpdateSceneList() const {
    if (PWScript* script = GetScript())
        script->UpdateSceneList();
}

void PWScriptPaneInterface::PostSelectedSceneChanged() const {
    pw::Notifications().PostGenericNotification(notifications::kSelectedSceneChanged,
                                                dynamic_cast<const PWSubject*>(this));
}
