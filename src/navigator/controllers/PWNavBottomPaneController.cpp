#include "navigator/controllers/PWNavBottomPaneController.h"

#include "panes/PWDisplayPane.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/PWApp.h"

bool PWNavBottomPaneController::IsEditingBlocked() const {
    // No document takes part in a collaboration session yet, so only a missing application holds editing back.
    return PWApp::GetApp() == nullptr;
}

PWScriptPaneInterface* PWNavBottomPaneController::GetActiveScriptPane() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays ? dynamic_cast<PWScriptPaneInterface*>(displays->GetActiveDisplayPane()) : nullptr;
}

PWScript* PWNavBottomPaneController::GetActiveDocumentScript() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays ? displays->GetActiveScript() : nullptr;
}
