#include "dialogs/find/FindCommandHandlers.h"

#include "dialogs/find/PWEditBookmarksDialog.h"
#include "dialogs/find/PWFindReplaceDialog.h"
#include "dialogs/find/PXBookmarksDlg.h"
#include "dialogs/find/PXFindGotoDialog.h"
#include "panes/find/FindCommands.h"
#include "panes/text/PWPaneCommands.h"
#include "panes/windows/PWDisplayMgr.h"
#include "views/commands/PXCommandMap.h"

namespace {

class EditBookmarksCommand final : public PWCommandImp {
public:
    explicit EditBookmarksCommand(PWTextDisplay& display) : mDisplay(display) {}

    bool Execute() override {
        PWEditBookmarksDialog bookmarks(mDisplay);
        PXBookmarksDlg(bookmarks).Run();
        return true;
    }

    bool Update(PWCommandUIObject& ui) override {
        ui.Enable(true);
        return true;
    }

private:
    PWTextDisplay& mDisplay;
};

PWPaneCommands::Factory ShowPage(PWFindDialog::Page page) {
    return [page](PWTextDisplay&) { return PWCommand::Make<PWFindReplaceCommand>(page, PXFindGotoDialog::Get); };
}

PWPaneCommands::Factory StepToRevision(WalkDirection direction) {
    return [direction](PWTextDisplay& display) {
        return PWCommand::Make<PWFindCommand>(display, direction, std::make_unique<PWRevisionFinder>());
    };
}

} // namespace

void AddFindCommands(PXCommandMap& applicationCommands) {
    PWFindReplaceCommand::SetDefaultDialogSource(PXFindGotoDialog::Get);
    PWPaneCommands& panes = *PWPaneCommands::GetInstance();
    panes.Add(CommandId::Find, ShowPage(PWFindDialog::Page::FindReplace));
    panes.Add(CommandId::GoTo, ShowPage(PWFindDialog::Page::GoTo));
    panes.Add(CommandId::NextRevision, StepToRevision(WalkDirection::Forward));
    panes.Add(CommandId::PreviousRevision, StepToRevision(WalkDirection::Backward));
    panes.Add(CommandId::EditBookmarks,
              [](PWTextDisplay& display) { return PWCommand::Make<EditBookmarksCommand>(display); });

    const auto withText = [](PWCommandUIObject& ui) {
        ui.Enable(PWDisplayMgr::GetInstance()->GetActiveTextDisplay() != nullptr);
    };
    // With the Beat Board in front, the dialog searches its beats.
    const auto withTextOrBeats = [](PWCommandUIObject& ui) {
        ui.Enable(PWDisplayMgr::GetInstance()->GetActiveTextDisplay() != nullptr ||
                  PWFindReplaceDialog::IsBeatBoardInFront());
    };
    applicationCommands.On(
        CommandId::Find, [] { PWFindReplaceCommand(PWFindDialog::Page::FindReplace, PXFindGotoDialog::Get).Execute(); },
        withTextOrBeats);
    applicationCommands.On(
        CommandId::FindNext, [] { PXFindGotoDialog::Get().GetFindReplacePage().FindNext(); }, withTextOrBeats);
    applicationCommands.On(
        CommandId::FindSelection, [] { PXFindGotoDialog::Get().GetFindReplacePage().FindSelection(); }, withText);
}
