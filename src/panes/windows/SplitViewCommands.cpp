#include "panes/windows/SplitViewCommands.h"

#include "core/messaging/PWNotificationCenter.h"
#include "panes/PaneNotifications.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "script/PWScript.h"
#include "script/text/ScriptTokens.h"
#include "text/undo/PWUndoMgr.h"

namespace {

PWScript* GetActiveScript() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays ? displays->GetActiveScript() : nullptr;
}

void PostChanged(const PWSplitView& view) {
    pw::Notifications().PostGenericNotification(notifications::kSplitViewChanged, &view);
}

} // namespace

bool PWPanelCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    ui.SetCheck(IsChecked());
    return true;
}

bool PWChangePanelTypeCommand::IsChecked() const {
    return mView.GetActivePane() && mView.GetActivePane()->GetPanel() == mPanel;
}

bool PWChangePanelTypeCommand::ChangePanelType(PWSplitView& view, PWSplitViewState::Panel panel) {
    const PWScript* script = GetActiveScript();
    return script && ChangePanelType(view, panel, *script->GetText());
}

bool PWChangePanelTypeCommand::ChangePanelType(PWSplitView& view, PWSplitViewState::Panel panel, PWSPText& text) {
    if (!view.GetActivePane() || view.GetActivePane()->GetPanel() == panel)
        return false;

    const auto type = static_cast<std::int16_t>(panel.type);
    if (const PWScriptToken token(text, tokens::kChangePanelType, type, panel.displayMode); token.IsAccepted()) {
        view.SetPanelType(view.GetActivePaneIndex(), panel.type, panel.displayMode);
        PWTextDisplay* display = PWDisplayMgr::GetInstance()->GetActiveTextDisplay();
        if (display && panel.type == PanelType::Script)
            display->SetSelectionAndReveal(RevealMode::NearTop, pw::textinterface::range::SELECTION);
    }
    PostChanged(view);
    return true;
}

bool PWSplitViewCommand::Execute() {
    if (IsChecked())
        return true;
    mView.SetSplitMode(mMode);
    if (PWScript* script = GetActiveScript(); script && script->GetUndoMgr())
        script->GetUndoMgr()->Clear();
    PostChanged(mView);
    return true;
}

bool PWSwapPanelsCommand::Execute() {
    mView.SwapPanes();
    PostChanged(mView);
    return true;
}
