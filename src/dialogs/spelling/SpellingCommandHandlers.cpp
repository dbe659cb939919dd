#include "dialogs/spelling/SpellingCommandHandlers.h"

#include "dialogs/spelling/PXSpellCheckerDialog.h"
#include "dialogs/spelling/PXThesaurusDlg.h"
#include "document/PWDocument.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/qt/ui/PXApp.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "tables/keys/SpellingStrings.h"
#include "text/PWStyledText.h"
#include "text/undo/PWUndoRecorder.h"
#include "views/commands/PXCommandMap.h"

namespace {

bool IsOpenToEdits() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWDocument* document = displays ? displays->GetActiveDocument() : nullptr;
    return displays && displays->GetActiveTextDisplay() && !(document && document->IsSecure());
}

void RunThesaurus() {
    PWTextDisplay* display = PWDisplayMgr::GetInstance()->GetActiveTextDisplay();
    PWStyledText* text = display ? display->GetStyledText() : nullptr;
    if (!text)
        return;
    const PWUndoRecorder step(*text, UndoKind::TextChange);
    PXThesaurusDlg thesaurus(*text);
    PXApp::RunModal(thesaurus);
}

} // namespace

void AddSpellingCommands(PXCommandMap& applicationCommands) {
    applicationCommands.On(
        CommandId::Spelling, [] { PXSpellCheckerDialog::Get().Show(); },
        [](PWCommandUIObject& ui) {
            ui.Enable(IsOpenToEdits() && PWSpellCheckEngine::IsEngineAvailable());
            const PWTextDisplay* display = PWDisplayMgr::ActiveTextDisplay();
            const bool selected = display != nullptr && !display->GetSelection().IsEmpty();
            ui.SetText((selected ? strings::kSpellingSelectionMenu : strings::kSpellingMenu).GetString());
        });
    applicationCommands.On(CommandId::Thesaurus, RunThesaurus, [](PWCommandUIObject& ui) {
        ui.Enable(IsOpenToEdits() && PWSpellCheckEngine::IsThesaurusAvailable());
    });
}
