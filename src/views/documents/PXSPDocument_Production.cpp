#include "dialogs/cast/PXHighlightCharactersDlg.h"
#include "dialogs/cast/PXReplaceCharacterDlg.h"
#include "dialogs/production/PXAdjustLockedPageDlg.h"
#include "dialogs/production/PXRevisionsDialog.h"
#include "dialogs/production/PXSceneNumbersDialog.h"
#include "dialogs/reformat/PXReformatDialog.h"
#include "document/PWSPDocument.h"
#include "panes/changes/TrackChangesCommands.h"
#include "panes/windows/PWDisplayMgr.h"
#include "views/documents/PXSPDocument.h"
#include "views/text/PXSPDisplay.h"

namespace {

/// Null unless a script's window is the active one.
PWTrackChangesPopoverController* GetActivePopover() {
    const auto* display = dynamic_cast<PXSPDisplay*>(PWDisplayMgr::GetInstance()->GetActiveTextDisplay());
    return display ? &display->GetTrackChangesPopover() : nullptr;
}

} // namespace

void PXSPDocument::AddProductionCommands() {
    using enum CommandId;
    PWSPDocument& document = *GetSPDocument();
    const auto update = [this](PWCommandUIObject& ui) { UpdateCommand(ui); };
    const std::pair<CommandId, std::function<void()>> dialogs[] = {
        {SceneNumbers, [&document] { PXSceneNumbersDialog(document).DoModal(); }},
        {CommandId::AdjustLockedPage, [&document] { document.AdjustLockedPage(RunAdjustLockedPageDialog); }},
        {Revisions, [&document] { PXRevisionsDialog(*document.GetScriptText()).Run(); }},
        {RenameCharacter, [&document] { PXReplaceCharacterDlg(*document.GetScript()).Run(); }},
        {HighlightCharacters,
         [&document] { PWHighlightCharactersDlgFactory::GetInstance()->ShowDialog(*document.GetScript()); }},
        {Reformat, PXReformatDialog::Show},
    };
    for (const auto& [id, show] : dialogs)
        mCommands.On(id, show, update);

    mCommands.Bind(
        {TrackChanges, AcceptChange, RejectChange, AcceptAllChanges, RejectAllChanges, NextChange, PreviousChange},
        [&document](CommandId id) { return CreateTrackChangesCommand(id, document, GetActivePopover()); });
}
