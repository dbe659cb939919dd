#include "dialogs/cast/PXHighlightCharactersDlg.h"
#include "dialogs/cast/PXReplaceCharacterDlg.h"
#include "dialogs/production/PXAdjustLockedPageDlg.h"
#include "dialogs/reports/PXScriptCastListDlg.h"
#include "dialogs/production/PXRevisionsDialog.h"
#include "dialogs/production/PXSceneNumbersDialog.h"
#include "dialogs/reformat/PXReformatDialog.h"
#include "document/PWSPDocument.h"
#include "panes/changes/TrackChangesCommands.h"
#include "views/documents/PXSPDocument.h"
#include "views/text/PXTrackChangesPopoverController.h"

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
        {CastListOptions, [&document] { RunCastListOptions(*document.GetScript()); }},
    };
    for (const auto& [id, show] : dialogs)
        mCommands.On(id, show, update);

    // A report leaves the script as it was, so whether it needs saving stays as it was too.
    const auto runReport = [&document](CommandId id) {
        const bool modified = document.HasUnsavedChanges();
        document.RunReport(static_cast<int>(id));
        document.SetModified(modified);
    };
    mCommands.OnEach({SceneReport, LocationReport, CharacterReport, CastReport, ScriptReport, ScriptNoteReport, StatisticsReport, TagsReport}, runReport, [](PWCommandUIObject& ui) { ui.Enable(true); });

    mCommands.Bind(
        {TrackChanges, AcceptChange, RejectChange, AcceptAllChanges, RejectAllChanges, NextChange, PreviousChange},
        [&document](CommandId id) {
            return CreateTrackChangesCommand(id, document, PXTrackChangesPopoverController::GetActivePopover());
        });
}
