#include "script/commands/PWSPCommandHndlr.h"

#include "core/commands/PWCommandUIObject.h"
#include "core/strings/PWStringUtils.h"
#include "document/PWSPDocument.h"
#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWUserLiason.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/PWScript.h"
#include "script/alternates/PWAlternateLines.h"
#include "script/notes/PWScriptNoteDialogs.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tables/keys/PageStrings.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/undo/PWUndoRecorder.h"

using pw::textinterface::range::PARAGRAPH_TEXT;
using pw::textinterface::range::SELECTION;
using pw::textinterface::range::SELECTION_START;
using pw::textinterface::range::START_OF_PARAGRAPH;

namespace {

/// Once pages are locked, locking again locks the "A" pages that have been inserted since.
std::string GetLockPagesText(bool pagesLocked) {
    constexpr std::string_view kLockAPagesRibbon = "Lock \"A\" Pages";
    if (PWAppPrefs::GetAppPrefs().GetRibbonShown())
        return pagesLocked ? std::string(kLockAPagesRibbon) : strings::kLockPagesRibbon.GetString();
    return (pagesLocked ? strings::kLockAPagesMenu : strings::kLockPagesMenu).GetString();
}

bool Confirm(const std::string& question, const std::string& detail = {}) {
    return PWDialogFactory::Message(question, detail, DialogChoices::YesNo, kQuestionDialogType) == DialogResponse::Yes;
}

/// Nothing when the user cancels.
std::optional<std::string> AskForText(const PWStringID& prompt, const std::string& title, const std::string& initial) {
    const InputResponse response = PWDialogFactory::Input(prompt.GetString(), title, initial, {}, Filter());
    if (response.button == DialogResponse::Cancel)
        return std::nullopt;
    return PWStringUtils::Trimmed(response.text);
}

PWScene GetCurrentScene(const PWScript& script) {
    return script.GetScene(script.GetCurrentSceneIndex());
}

/// What the revision commands work on: the selection or, at a caret, its paragraph.
PWRange GetRangeToMark(const PWSPText& text) {
    const PWRange selection = text.GetSelectionOffsets();
    return selection.IsEmpty() ? text.GetParagraphRange(selection.start) : selection;
}

PWAlternateLines GetAltsAtCaret(PWSPText& text) {
    return {text, text.GetSelectionOffsets().start};
}

bool CanHaveAlts(PWSPText& text) {
    const PWRange paragraph = text.ResolveRange(PARAGRAPH_TEXT);
    return text.GetElement(paragraph.start).GetElementClass() == ElementType::Dialogue &&
           !text.IsDualDialogueAt(paragraph.start) && GetAltsAtCaret(text).CanPutLineAside();
}

} // namespace

PWScript& PWSPCommandHndlr::GetHandledScript() {
    return *GetSPDocument()->GetScript();
}

PWSPText& PWSPCommandHndlr::GetHandledText() {
    return *GetSPDocument()->GetScriptText();
}

bool PWSPCommandHndlr::CanEditScript() {
    return GetSPDocument()->CanEdit() && !GetSPDocument()->IsSecure();
}

void PWSPCommandHndlr::DidChangeScript() {
    GetSPDocument()->SetModified(true);
    GetHandledText().InvalidateAll();
    GetSPDocument()->UpdateAllViews();
}

// ---- Menus

bool PWSPCommandHndlr::UpdateCommand(PWCommandUIObject& ui) {
    PWSPText& text = GetHandledText();
    const PWLockedPageMgr& lockedPages = text.GetLockedPageMgr();
    bool possible = true;
    switch (ui.GetCommandId()) {
    // Alternate lines change the text, so like a note they travel through the session and every writer of a
    // shared script may make them, whoever holds control.
    case CommandId::AddAlt:
        ui.Enable(CanHaveAlts(text) && !GetSPDocument()->IsSecure());
        return true;
    case CommandId::RemoveAlt:
        ui.Enable(GetAltsAtCaret(text).GetCount() > 1 && !GetSPDocument()->IsSecure());
        return true;
    case CommandId::OmitScene:
        ui.SetCheck(GetCurrentScene(GetHandledScript()).IsOmitted());
        [[fallthrough]];
    case CommandId::EditSceneNumber:
    case CommandId::NonSpeakingCharacter:
        possible = GetCurrentScene(GetHandledScript()).IsValid();
        break;
    case CommandId::LockPages:
        ui.SetText(GetLockPagesText(lockedPages.HasLockedPages()));
        break;
    case CommandId::UnlockAPages:
        possible = lockedPages.HasInsertedPages();
        break;
    case CommandId::UnlockAllPages:
    case CommandId::RelockPages:
    case CommandId::AdjustLockedPage:
    case CommandId::EditLockedPageNumber:
    case CommandId::LockNewPage:
    case CommandId::UnlockPage:
        possible = lockedPages.HasLockedPages();
        break;
    case CommandId::RevisionMode:
        ui.SetCheck(text.GetRevisionMgr().IsRevisionMode());
        break;
    case CommandId::TagsMode:
        ui.SetCheck(PWTagManager::InTagMode());
        break;
    case CommandId::ShowScriptNotes:
        ui.SetCheck(!text.GetScriptNoteMgr()->IsHidingNotes());
        ui.Enable(true);
        return true;
    case CommandId::CastListOptions:
    case CommandId::ClearRevised:
    case CommandId::ElementSettings:
    case CommandId::HeaderAndFooter:
    case CommandId::HeaderLabel:
    case CommandId::HighlightCharacters:
    case CommandId::MarkRevised:
    case CommandId::MoresAndContinueds:
    case CommandId::PageLayout:
    case CommandId::Reformat:
    case CommandId::RenameCharacter:
    case CommandId::RevertParagraph:
    case CommandId::Revisions:
    case CommandId::SceneNumbers:
        break;
    case CommandId::TitlePage:
        ui.Enable(true);
        return true;
    case CommandId::NewScriptNote:
        // A note is an edit of the text, which every writer of a shared script makes, whoever holds control: the
        // session orders it as it orders typing.
        ui.Enable(!GetSPDocument()->IsSecure());
        return true;
    default:
        return false;
    }
    ui.Enable(possible && CanEditScript());
    return true;
}

void PWSPCommandHndlr::UpdateLockNewPage(PWCommandUIObject& ui) {
    ui.Enable(GetHandledText().GetLockedPageMgr().HasLockedPages());
}

void PWSPCommandHndlr::UpdateElementCommand(PWCommandUIObject& ui, const std::string& elementName) {
    const PWElement* element = GetHandledScript().GetElementList().FindElementByName(elementName);
    ui.Enable(element != nullptr);
    ui.SetCheck(element && element == GetHandledScript().FindElementAt(SELECTION_START));
}

void PWSPCommandHndlr::UpdateSceneHeadingCommand(PWCommandUIObject& ui) {
    UpdateElementCommand(ui, kSceneHeadingElementName);
}

void PWSPCommandHndlr::UpdateActionCommand(PWCommandUIObject& ui) {
    UpdateElementCommand(ui, kActionElementName);
}

void PWSPCommandHndlr::UpdateCharacterCommand(PWCommandUIObject& ui) {
    UpdateElementCommand(ui, kCharacterElementName);
}

void PWSPCommandHndlr::UpdateParentheticalCommand(PWCommandUIObject& ui) {
    UpdateElementCommand(ui, kParentheticalElementName);
}

void PWSPCommandHndlr::UpdateDialogueCommand(PWCommandUIObject& ui) {
    UpdateElementCommand(ui, kDialogueElementName);
}

void PWSPCommandHndlr::UpdateTransitionCommand(PWCommandUIObject& ui) {
    UpdateElementCommand(ui, kTransitionElementName);
}

// ---- Paragraphs

void PWSPCommandHndlr::AddAlt() {
    if (CanHaveAlts(GetHandledText()))
        GetAltsAtCaret(GetHandledText()).Add();
}

void PWSPCommandHndlr::RemoveAlt() {
    GetAltsAtCaret(GetHandledText()).Remove();
}

void PWSPCommandHndlr::SetCharacterExtension(const std::string& extension) {
    PWSPText& text = GetHandledText();
    PWRange tail = text.ResolveRange(PARAGRAPH_TEXT);
    if (text.GetElementType(tail.start) != ElementType::Character || text.IsDualDialogueAt(tail.start))
        return;
    std::u16string name = text.GetWideText(tail);
    name.resize(std::min(name.find(u'('), name.size()));
    PWStringUtils::TrimRight(name);
    tail.start += static_cast<int>(name.size());

    const PWUndoRecorder step(text, UndoKind::TextChange);
    text.SetText(extension.starts_with('(') ? ' ' + extension : " (" + extension + ')', tail);
}

void PWSPCommandHndlr::AddExtensionContd() {
    SetCharacterExtension(GetHandledScript().GetMoreContinued().GetOutputText(ContinuedMark::DialogueTop,
                                                                              GetHandledText().GetSmartQuotes()));
}

void PWSPCommandHndlr::RevertParagraph(bool wholeScript) {
    PWSPText& text = GetHandledText();
    const PWRange selection = text.GetSelectionOffsets();
    const PWUndoRecorder step(text, undokinds::kRevertToElement);
    const PWTextUpdateBlocker blocker(&text, true);
    text.VisitElements(WalkDirection::Forward, wholeScript ? text.GetWholeRange() : selection,
                       [&](const PWRange& paragraph, ElementType, const PWElement& element) {
                           text.ApplyElementToRange(element, PWRangeSpec(paragraph.start),
                                                    {.noSideEffects = true, .keepSceneNumbers = true});
                           text.ApplyElementFont(paragraph, true);
                           return PWVisitorStatus::Continue;
                       });
    text.SetSelection(selection);
}

// ---- Scenes

void PWSPCommandHndlr::NumberScenes(const PWElement& element, bool keepExisting, const std::string& start,
                                    bool fromCurrentScene, const PWElement* restartElement) {
    PWSPText& text = GetHandledText();
    PWSceneNumberMgr& numbers = text.GetSceneNumberMgr();
    if (!keepExisting && numbers.HasAnyParagraphData(ParDataKind::SceneNumber) &&
        !Confirm(strings::kRenumberQuestion.GetString(), strings::kRenumberDetail.GetString()))
        return;
    const PWWaitCursor wait;
    const PWUndoRecorder step(text, UndoKind::TextChange);
    numbers.NumberScenes(element, keepExisting, start, fromCurrentScene ? SELECTION_START : PWTextPosition(0),
                         restartElement);
    DidChangeScript();
}

void PWSPCommandHndlr::RemoveSceneNumbers(const PWElement& element) {
    if (!Confirm(strings::kRemoveNumbersBeforeElement.GetString() + ' ' + element.GetDisplayName() + ' ' +
                 strings::kRemoveNumbersAfterElement.GetString()))
        return;
    const PWUndoRecorder step(GetHandledText(), UndoKind::TextChange);
    GetHandledText().GetSceneNumberMgr().RemoveSceneNumbers(element);
    DidChangeScript();
}

void PWSPCommandHndlr::EditSceneNumber() {
    PWScene scene = GetCurrentScene(GetHandledScript());
    if (!scene.IsValid())
        return;
    if (const auto number =
            AskForText(strings::kSceneNumberPrompt, strings::kSceneNumbersTitle.GetString(), scene.GetSceneNumber())) {
        const PWUndoRecorder step(GetHandledText(), UndoKind::TextChange);
        scene.SetSceneNumber(*number);
        GetHandledText().Post(notifications::kSceneNumbersChanged);
        DidChangeScript();
    }
}

void PWSPCommandHndlr::ToggleOmitScene() {
    GetHandledText().EndEditDualDialogue();
    PWScene scene = GetCurrentScene(GetHandledScript());
    if (!scene.IsValid())
        return;
    if (scene.ToggleOmitted())
        DidChangeScript();
}

void PWSPCommandHndlr::AttachHeaderLabel() {
    PWSceneNumberMgr& numbers = GetHandledText().GetSceneNumberMgr();
    if (const auto label = AskForText(strings::kHeaderLabelPrompt, strings::kHeaderLabelTitle.GetString(),
                                      numbers.GetSceneNumberString(ParDataKind::Label, SELECTION_START))) {
        const PWUndoRecorder step(GetHandledText(), UndoKind::TextChange);
        numbers.SetParData(ParDataKind::Label, *label, SELECTION_START);
        DidChangeScript();
    }
}

void PWSPCommandHndlr::GoToNextHeaderLabel() {
    PWSPText& text = GetHandledText();
    const std::vector<PWParDataInfo> labels = text.GetSceneNumberMgr().CollectParData(ParDataKind::Label);
    if (labels.empty()) {
        PWUserLiason::Get().Beep();
        return;
    }
    const auto next = std::ranges::upper_bound(labels, text.GetSelectionOffsets().start, {}, &PWParDataInfo::offset);
    text.SetEngineSelection(PWRangeSpec((next != labels.end() ? *next : labels.front()).offset));
    text.ScrollRangeIntoView(RevealMode::WithMargin, SELECTION);
}

// ---- Locked pages

bool PWSPCommandHndlr::ConfirmLockChange(const PWStringID& question) {
    return GetHandledText().GetLockedPageMgr().HasLockedPages() && Confirm(question.GetString());
}

void PWSPCommandHndlr::DidChangeLocks() {
    GetSPDocument()->Clear();
    GetHandledText().Post(notifications::kUndoRedoChanged);
    GetHandledText().Post(notifications::kScriptChanged);
    DidChangeScript();
}

void PWSPCommandHndlr::LockPages() {
    PWLockedPageMgr& lockedPages = GetHandledText().GetLockedPageMgr();
    const int lockedBefore = lockedPages.CountRuns();
    lockedPages.LockPages();
    if (lockedPages.CountRuns() == lockedBefore)
        return;
    DidChangeLocks();
    if (lockedBefore > 0)
        PWDialogFactory::Message(strings::kAPagesLocked.GetString());
    else if (!GetHandledText().GetRevisionMgr().IsRevisionMode() &&
             Confirm(strings::kRevisionModeQuestion.GetString(), strings::kRevisionModeDetail.GetString()))
        ToggleRevisionMode();
}

void PWSPCommandHndlr::UnlockAPages() {
    PWLockedPageMgr& lockedPages = GetHandledText().GetLockedPageMgr();
    if (lockedPages.HasInsertedPages() && ConfirmLockChange(strings::kUnlockAPagesQuestion)) {
        lockedPages.UnlockPages(false);
        DidChangeLocks();
    }
}

void PWSPCommandHndlr::UnlockAllPages() {
    if (ConfirmLockChange(strings::kUnlockAllPagesQuestion)) {
        GetHandledText().GetLockedPageMgr().UnlockPages(true);
        DidChangeLocks();
    }
}

void PWSPCommandHndlr::RelockPages() {
    if (ConfirmLockChange(strings::kRelockPagesQuestion)) {
        GetHandledText().GetLockedPageMgr().RelockPages(SELECTION_START);
        DidChangeLocks();
    }
}

void PWSPCommandHndlr::AdjustLockedPage(const PWLockedPageMgr::PageChooser& choose) {
    if (!ConfirmLockChange(strings::kAdjustLockedPageQuestion))
        return;
    PWLockedPageMgr& lockedPages = GetHandledText().GetLockedPageMgr();
    GetHandledText().EndEditDualDialogue();
    const std::vector<PWPageRun> before = lockedPages.GetPageRuns();
    lockedPages.AdjustLockedPage(SELECTION_START, choose);
    if (lockedPages.GetPageRuns() != before)
        DidChangeLocks();
}

void PWSPCommandHndlr::EditLockedPageNumber() {
    PWSPText& text = GetHandledText();
    text.EndEditDualDialogue();
    const int pageStart = text.GetPageRangeOfLinked(text.GetPageNumberAt(SELECTION_START)).start;
    const PWPageRun* page = text.GetLockedPageMgr().FindRunAt(pageStart);
    if (!page) {
        PWDialogFactory::Message(strings::kNoLockedPageHere.GetString());
        return;
    }
    const auto label =
        AskForText(strings::kLockedPageNumberPrompt, strings::kLockPagesRibbon.GetString(), page->pageNumber);
    if (!label)
        return;
    if (text.GetLockedPageMgr().SetPageNumberAt(PWTextPosition(pageStart), *label))
        DidChangeLocks();
    else
        PWDialogFactory::Message(strings::kLockedPageNumberInUse.GetString());
}

void PWSPCommandHndlr::LockNewPage() {
    if (ConfirmLockChange(strings::kLockNewPageQuestion)) {
        GetHandledText().GetLockedPageMgr().InsertLockedPageAt(START_OF_PARAGRAPH);
        DidChangeLocks();
    }
}

void PWSPCommandHndlr::UnlockPage() {
    if (!ConfirmLockChange(strings::kUnlockPageQuestion))
        return;
    PWLockedPageMgr& lockedPages = GetHandledText().GetLockedPageMgr();
    const int lockedBefore = lockedPages.CountRuns();
    lockedPages.RemoveLockedPageAt(SELECTION_START);
    if (lockedPages.CountRuns() != lockedBefore)
        DidChangeLocks();
}

// ---- Revisions

void PWSPCommandHndlr::ToggleRevisionMode() {
    PWRevisionMgr& revisions = GetHandledText().GetRevisionMgr();
    revisions.SetRevisionMode(!revisions.IsRevisionMode());
    GetHandledText().ReapplyCaret();
    DidChangeScript();
}

void PWSPCommandHndlr::MarkRevised() {
    PWSPText& text = GetHandledText();
    const PWUndoRecorder step(text, undokinds::kMarkRevised);
    text.SetRevisionMark(text.GetRevisionMgr().GetActiveRevision().GetId(), GetRangeToMark(text));
    DidChangeScript();
}

void PWSPCommandHndlr::ClearRevised() {
    PWSPText& text = GetHandledText();
    PWRange range = GetRangeToMark(text);
    const PWUndoRecorder step(text, undokinds::kMarkRevised);
    text.SetRevisionMark(PWRevisionObject::kNotRevised, range);
    // No selection could reach past a deletion at the very end.
    if (range.end == text.GetLength())
        ++range.end;
    GetHandledScript().GetDeletionMgr().RemoveRuns(PWDeletionMgr::kAnyId, range);
    DidChangeScript();
}

// ---- Notes and tags

void PWSPCommandHndlr::NewScriptNote(bool anchored) {
    PWScriptNoteMgr& notes = *GetHandledText().GetScriptNoteMgr();
    const int id = notes.InsertNote(anchored);
    const auto note = notes.GetNote(id);
    // The writer goes on in the new note's body.
    if (const auto dialogs = note ? notes.GetDialogsMgr() : nullptr) {
        dialogs->ShowNoteDialog(note);
        dialogs->FocusCurrentDialogField(id, undokinds::kNoteBody);
    }
}

void PWSPCommandHndlr::ToggleScriptNotes() {
    PWScriptNoteMgr& notes = *GetHandledText().GetScriptNoteMgr();
    notes.SetHidingNotes(!notes.IsHidingNotes());
    GetHandledText().InvalidateAll();
}

void PWSPCommandHndlr::ToggleTagMode() {
    PWTagManager::ToggleTagMode();
}
