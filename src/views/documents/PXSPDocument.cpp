#include "views/documents/PXSPDocument.h"

#include "panes/tags/PWTagAllCharactersCommand.h"

#include "boards/commands/BoardCommands.h"
#include "core/input/PWKey.h"
#include "document/PWSPDocument.h"
#include "editing/script/PWChangeCurrentElementCommand.h"
#include "panes/windows/PWSplitView.h"
#include "platform/analytics/PWAnalytics.h"
#include "script/PWScript.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPText.h"
#include "speech/PWTextToSpeechPlayer.h"
#include "tables/keys/PageStrings.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXTextFrame.h"
#include "views/documents/PXTitlePageDocument.h"
#include "views/documents/SettingsCommands.h"

using enum CommandId;

PXSPDocument::PXSPDocument(const std::shared_ptr<PWSPDocument>& document) : PXEngineDocument(document) {
    AddScriptCommands();
    AddElementCommands();
    AddDialogCommands();
    AddProductionCommands();
    AddSpeechCommands();
}

PXSPDocument::~PXSPDocument() = default;

PWSPDocument* PXSPDocument::GetSPDocument() {
    return static_cast<PWSPDocument*>(GetDocument());
}

void PXSPDocument::WillSave() {
    if (const PWSplitView* view = GetFrame() ? GetFrame()->GetSplitView() : nullptr)
        GetSPDocument()->SetSplitViewState(view->GetState());
}

void PXSPDocument::AddScriptCommands() {
    using Handler = PWSPCommandHndlr;
    constexpr std::pair<CommandId, void (Handler::*)()> kOperations[] = {
        {CommandId::AddAlt, &Handler::AddAlt},
        {CommandId::RemoveAlt, &Handler::RemoveAlt},
        {ExtensionOS, &Handler::AddExtensionOS},
        {ExtensionLowerOS, &Handler::AddExtensionLowerOS},
        {ExtensionVO, &Handler::AddExtensionVO},
        {ExtensionLowerVO, &Handler::AddExtensionLowerVO},
        {ExtensionContd, &Handler::AddExtensionContd},
        {CommandId::EditSceneNumber, &Handler::EditSceneNumber},
        {OmitScene, &Handler::ToggleOmitScene},
        {HeaderLabel, &Handler::AttachHeaderLabel},
        {NextHeaderLabel, &Handler::GoToNextHeaderLabel},
        {CommandId::LockPages, &Handler::LockPages},
        {CommandId::UnlockAPages, &Handler::UnlockAPages},
        {CommandId::UnlockAllPages, &Handler::UnlockAllPages},
        {CommandId::RelockPages, &Handler::RelockPages},
        {CommandId::EditLockedPageNumber, &Handler::EditLockedPageNumber},
        {CommandId::LockNewPage, &Handler::LockNewPage},
        {CommandId::UnlockPage, &Handler::UnlockPage},
        {RevisionMode, &Handler::ToggleRevisionMode},
        {CommandId::MarkRevised, &Handler::MarkRevised},
        {CommandId::ClearRevised, &Handler::ClearRevised},
        {ShowScriptNotes, &Handler::ToggleScriptNotes},
        {TagsMode, &Handler::ToggleTagMode},
    };
    const auto update = [this](PWCommandUIObject& ui) {
        if (!UpdateCommand(ui))
            ui.Enable(!GetDocument()->IsSecure());
    };
    for (const auto& [id, operation] : kOperations)
        mCommands.On(id, std::bind_front(operation, this), update);

    const auto removeSceneNumbers = [this] {
        if (const PWElement* heading =
                GetSPDocument()->GetScript()->GetElementList().FindElementByType(ElementType::SceneHeading))
            RemoveSceneNumbers(*heading);
    };
    mCommands.On(CommandId::RemoveSceneNumbers, removeSceneNumbers, update);
    mCommands.On(
        CommandId::NewScriptNote, [this] { NewScriptNote(true); }, update);
    mCommands.On(
        CommandId::TagAllCharacters, [this] { PWTagAllCharactersCommand(*GetSPDocument()).Execute(); },
        [this](PWCommandUIObject& ui) {
            PWTagAllCharactersCommand(*GetSPDocument()).Update(ui);
            if (GetDocument()->IsSecure())
                ui.Enable(false);
        });
    mCommands.On(
        CommandId::RevertParagraph, [this] { RevertParagraph(PWKey::IsKeyDown(HeldKey::Control)); }, update);
    mCommands.On(
        TitlePage, [this] { OnTitlePage(); }, update);
    mCommands.On(
        CommandId::TargetScriptLength,
        [this] {
            PWAnalytics::TrackEvent("MenuTargetSL", {});
            PWTargetScriptLengthCommand(*GetSPDocument()->GetScript()).Execute();
        },
        update);
    mCommands.OnList(BookmarkList, [this] { return BuildBookmarkMenu(); });
    mCommands.OnUpdate({CommandId::AdjustLockedPage, ElementSettings, HeaderAndFooter, HighlightCharacters, Macros,
                        NamesDatabase, Reformat, RenameCharacter, Revisions, SceneNumbers, Typewise},
                       update);
}

void PXSPDocument::AddElementCommands() {
    using Handler = PWSPCommandHndlr;
    constexpr std::pair<CommandId, void (Handler::*)(PWCommandUIObject&)> kElements[] = {
        {SceneHeading, &Handler::UpdateSceneHeadingCommand}, {Action, &Handler::UpdateActionCommand},
        {Character, &Handler::UpdateCharacterCommand},       {Parenthetical, &Handler::UpdateParentheticalCommand},
        {Dialogue, &Handler::UpdateDialogueCommand},         {Transition, &Handler::UpdateTransitionCommand},
    };
    const auto change = [this](CommandId id) {
        PWChangeCurrentElementCommand::Create(*GetSPDocument()->GetScript(), id).Execute();
    };
    for (const auto& [id, update] : kElements) {
        mCommands.OnEach({id}, change, [this, update = update](PWCommandUIObject& ui) {
            if (GetDocument()->IsSecure())
                ui.Enable(false);
            else
                (this->*update)(ui);
        });
    }
}

void PXSPDocument::AddDialogCommands() {
    AddScriptSettingsCommands(mCommands, *this);
}

PWContextMenuItems PXSPDocument::BuildBookmarkMenu() {
    PWContextMenuItems items;
    for (const PWParDataInfo& bookmark :
         GetSPDocument()->GetScriptText()->GetSceneNumberMgr().CollectParData(ParDataKind::Bookmark))
        items.push_back(
            MakeCommandItem(EscapeMnemonics(bookmark.value), kBookmarkCommands.At(static_cast<int>(items.size()))));
    if (items.empty()) {
        items.push_back(MakeCommandItem(strings::kNoBookmarks.GetString(), kBookmarkCommands.At(0)));
        items.back()->enabled = false;
    }
    return items;
}

void PXSPDocument::OnTitlePage() {
    if (mTitlePage)
        return PXDocumentTabs::Get().ActivateFrame(*mTitlePage->GetFrame());
    // A script from elsewhere may have none, and an empty page has no margins to start from.
    if (GetSPDocument()->GetTitlePage()->GetLength() == 0 && !GetDocument()->IsSecure())
        GetSPDocument()->CreateDefaultTitlePage();
    auto document = std::make_unique<PXTitlePageDocument>(*this);
    mTitlePage = document.get();
    PXDocumentTabs::Get().AddFrame(std::make_unique<PXTextFrame>(std::move(document)));
}

void PXSPDocument::CloseTitlePage() {
    // At once, always: the title page cannot outlive the script that it belongs to.
    if (mTitlePage && mTitlePage->GetFrame())
        PXDocumentTabs::Get().DiscardFrame(*mTitlePage->GetFrame());
}
