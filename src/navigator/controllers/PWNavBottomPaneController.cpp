#include "navigator/controllers/PWNavBottomPaneController.h"

#include "navigator/shell/PWNavigator.h"
#include "navigator/shell/PWNavigatorWindow.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/PWApp.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"

namespace {

constexpr char kExportFailed[] = "Error Exporting to CSV";
constexpr char kNoExportHandler[] = "No export handler.";

} // namespace

bool PWNavBottomPaneController::IsEditingBlocked() const {
    // No document takes part in a collaboration session yet, so only a missing application holds editing back.
    return PWApp::GetApp() == nullptr;
}

PWScript* PWNavBottomPaneController::GetActiveDocumentScript() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays ? displays->GetActiveScript() : nullptr;
}

void PWNavBottomPaneController::ExportToCSV() {
    const PWNavigator* navigator = PWNavigator::GetInstance();
    PWNavigatorWindow* window = navigator ? navigator->GetNavigatorWindow() : nullptr;
    PWDynamic* dynamic = window ? window->GetDynamic() : nullptr;
    PWDynamicTable* table = dynamic ? dynamic->GetTable() : nullptr;
    const auto [message, success] = table ? table->ExportToCSV({}) : std::pair<std::string, bool>(kNoExportHandler, false);
    if (!success)
        PWDialogFactory::Message(kExportFailed, message);
}

bool PWNavBottomPaneController::IsSaveEnabled() {
    const PWNavigator* navigator = PWNavigator::GetInstance();
    return !navigator || navigator->IsSaveEnabled();
}

int PWNavBottomPaneController::GetShownSceneIndex(PWScriptPaneInterface* pane) {
    if (!pane)
        return -1;
    const int stored = pane->GetCurrentRange().first;
    if (stored != -1 || !pane->GetScript())
        return stored;
    return pane->GetSelectedScenes().empty() ? -1 : pane->GetScript()->FindSceneIndex(pane->GetCurrentScene());
}
