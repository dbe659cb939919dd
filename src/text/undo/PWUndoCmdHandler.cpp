#include "text/undo/PWUndoCmdHandler.h"

#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"
#include "platform/prefs/PWAppPrefs.h"
#include "tables/keys/UndoStrings.h"
#include "text/PWTextInterface.h"
#include "text/undo/PWUndoMgr.h"

namespace {

/// A ribbon button keeps its own short label; only a menu item names the step.
void ShowMenuText(PWCommandUIObject& ui, const std::string& text) {
    if (!PWAppPrefs::GetAppPrefs().GetRibbonShown())
        ui.SetText(text);
}

} // namespace

void PWUndoCmdHandler::Undo() {
    if (PWUndoMgr* manager = GetUndoMgr())
        manager->Undo();
}

void PWUndoCmdHandler::Redo() {
    if (PWUndoMgr* manager = GetUndoMgr())
        manager->Redo();
}

bool PWUndoCmdHandler::UpdateUndoRedoUI(PWCommandUIObject& ui) {
    switch (ui.GetCommandId()) {
    case CommandId::Undo:
        UpdateUndoUI(ui);
        return true;
    case CommandId::Redo:
        UpdateRedoUI(ui);
        return true;
    default:
        return false;
    }
}

void PWUndoCmdHandler::UpdateUndoUI(PWCommandUIObject& ui) {
    const PWUndoMgr* manager = GetUndoMgr();
    const PWTextInterface* text = GetActiveTextInterface();
    const bool possible = mEnabled && manager && manager->CanUndo() && !(text && text->IsSuspended());
    ShowMenuText(ui, possible ? manager->GetUndoMenuText() : strings::kCannotUndo.GetString());
    ui.Enable(possible);
}

void PWUndoCmdHandler::UpdateRedoUI(PWCommandUIObject& ui) {
    const PWUndoMgr* manager = GetUndoMgr();
    const bool possible = mEnabled && manager && manager->CanRedo();
    ShowMenuText(ui, possible ? manager->GetRedoMenuText() : strings::kCannotRedo.GetString());
    ui.Enable(possible);
}
