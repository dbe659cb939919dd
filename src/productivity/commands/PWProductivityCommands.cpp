#include "productivity/commands/PWProductivityCommands.h"

#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/PWPreference.h"
#include "productivity/PWProductivityDatabaseMgr.h"
#include "productivity/PWProductivityMgr.h"
#include "productivity/sprints/PWSprintMgr.h"

namespace {

constexpr char kResetQuestion[] = "Reset productivity.db file?";
constexpr char kResetDetail[] = "This will delete all of your productivity stats.";

bool IsSprintRunning() {
    const auto controller = PWSprintMgr::GetInstance()->GetController();
    return controller && controller->IsTimerRunning();
}

} // namespace

bool PWProductivityDashboardShowHideCommand::Execute() {
    PWProductivityMgrFactory::GetInstance()->GetProductivityMgr().ShowHideDashboard(false);
    return true;
}

bool PWResetDatabaseCommand::Execute() {
    if (PWDialogFactory::Message(kResetQuestion, kResetDetail, DialogChoices::OKCancel) != DialogResponse::OK)
        return false;
    return PWProductivityMgrFactory::GetInstance()->GetProductivityMgr().ResetStatistics();
}

bool PWSprintTimerCommand::Execute() {
    PWSprintMgr::GetInstance()->ShowSprintTimer();
    return true;
}

bool PWSprintTimerCommand::Update(PWCommandUIObject& ui) {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    ui.Enable(displays && displays->GetActiveDocument());
    ui.SetCheck(IsSprintRunning());
    return true;
}

bool PWSprintTimerUnitsCommand::Execute() {
    PWPreference preferences;
    const std::string units = preferences.Get(kKey, std::string(kFirstUnits));
    preferences.Save(kKey, units == kSecondUnits ? kFirstUnits : kSecondUnits);
    return true;
}

bool PWSprintTimerUnitsCommand::Update(PWCommandUIObject& ui) {
    ui.SetCheck(PWPreference().Get(kKey, std::string(kFirstUnits)) == kSecondUnits);
    ui.Enable(!IsSprintRunning());
    return true;
}
