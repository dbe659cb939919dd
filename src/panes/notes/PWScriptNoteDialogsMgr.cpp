#include "panes/notes/PWScriptNoteDialogsMgr.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWScriptNoteMessages.h"
#include "panes/notes/PWScriptNoteDialogController.h"
#include "panes/notes/PWScriptNoteDialogFactory.h"
#include "panes/script/PWScriptDisplay.h"
#include "panes/script/PWScriptTextPaneNavigator.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSplitView.h"
#include "panes/windows/PWView.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "text/writers/PWWriter.h"

namespace {

PWDisplayPane* GetCurrentView() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays ? displays->GetActiveDisplayPane() : nullptr;
}

PWSplitView* GetSplitView() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays ? displays->GetActiveSplitView() : nullptr;
}

bool ShowsScript(const PWView* pane) {
    return pane && pane->GetPanelType() == PanelType::Script;
}

} // namespace

namespace {

PWScriptNoteDialogsMgr::SpellCheckerMaker& SpellCheckerMakerSlot() {
    static PWScriptNoteDialogsMgr::SpellCheckerMaker maker;
    return maker;
}

} // namespace

PWScriptNoteDialogsMgr::~PWScriptNoteDialogsMgr() {
    mSpellChecker.reset();
    mCurrent.reset();
}

void PWScriptNoteDialogsMgr::SetSpellCheckerMaker(SpellCheckerMaker maker) {
    SpellCheckerMakerSlot() = std::move(maker);
}

void PWScriptNoteDialogsMgr::EnsureSpellChecker() {
    const SpellCheckerMaker& maker = SpellCheckerMakerSlot();
    if (mSpellChecker || !maker)
        return;
    const auto notes = mNoteMgr.lock();
    PWSPText* text = notes ? notes->GetText() : nullptr;
    mSpellChecker = maker(text ? text->weak_from_this().lock() : nullptr);
}

void PWScriptNoteDialogsMgr::Install() {
    PWScriptNoteDialogs::InstallMaker(
        [](const std::shared_ptr<PWScriptNoteMgr>& notes) { return std::make_shared<PWScriptNoteDialogsMgr>(notes); });
}

// ---- Opening

void PWScriptNoteDialogsMgr::ShowNoteDialog(const std::shared_ptr<PWScriptNote>& note, bool moved, bool skipLockCheck) {
    if (!note)
        return;
    if (mCurrent && mCurrent->GetNote() != note)
        std::shared_ptr(mCurrent)->Close(true, moved);
    const bool editable = skipLockCheck || CanEdit(note->GetId());
    // A card still there is this note's, or one that would not close.
    if (mCurrent && (mCurrent->GetNote() == note || mCurrent->IsShown()))
        return;

    PWDisplayPane* anchorView = FindAnchorView();
    pw::Notifications().PostNotification(PWCloseScriptNotePopoverMessage(PWCloseScriptNotePopoverMessage::kAnyNote));
    mCurrent = CreateController(note);
    if (!mCurrent)
        return;
    const std::shared_ptr<PWScriptNoteDialogController> shown = mCurrent;
    shown->Show(moved, skipLockCheck, editable);
    shown->StartObserving();
    pw::Notifications().PostNotification(PWDidShowScriptNoteDialogMessage(note->GetId()), anchorView);
}

void PWScriptNoteDialogsMgr::ShowNoteDialogById(int noteId, UndoKind /*kind*/) {
    const auto notes = mNoteMgr.lock();
    const auto note = notes ? notes->GetNote(noteId) : nullptr;
    if (!note)
        return;
    // An undo made in a board or a list leaves the script's notes alone.
    if (PWDisplayPane* current = GetCurrentView(); current && !dynamic_cast<PWScriptDisplay*>(current))
        return;
    if (!GetCurrentView()) {
        PWDisplayPane* view = mCurrent ? mCurrent->GetView() : nullptr;
        static_cast<void>(view ? EnsureScriptView(view) : FindAnchorView());
    }
    ShowNoteDialog(note, true, false);
}

void PWScriptNoteDialogsMgr::Navigate(const PWScriptNote& note, Direction direction, PWDisplayPane* view) {
    const auto notes = mNoteMgr.lock();
    if (!notes)
        return;
    const int targetId = direction == Direction::Next ? notes->GetNextNoteId(note) : notes->GetPreviousNoteId(note);
    const auto target = notes->GetNote(targetId);
    if (!target || target.get() == &note)
        return;
    const int from = notes->SelectNote(note);
    const bool moved = from != notes->SelectNote(*target);
    ShowById(targetId, moved, view);
}

void PWScriptNoteDialogsMgr::ShowById(int noteId, bool moved, PWDisplayPane* view) {
    const auto notes = mNoteMgr.lock();
    const auto note = notes ? notes->GetNote(noteId) : nullptr;
    if (!note)
        return;
    static_cast<void>(EnsureScriptView(view));
    if (moved) {
        if (mCurrent)
            std::shared_ptr(mCurrent)->Close(true, false);
        ScrollToNote(noteId);
    }
    ShowNoteDialog(note, moved, false);
}

std::shared_ptr<PWScriptNoteDialogController>
PWScriptNoteDialogsMgr::CreateController(const std::shared_ptr<PWScriptNote>& note) {
    PWScriptNoteDialogFactory* factory = PWScriptNoteDialogFactory::GetInstance();
    const auto notes = mNoteMgr.lock();
    auto controller = factory && notes ? factory->CreateDialogController() : nullptr;
    if (controller)
        controller->Init(note, notes, *this);
    return controller;
}

// ---- Closing and deleting

void PWScriptNoteDialogsMgr::OnControllerClosed(const PWScriptNoteDialogController& controller) {
    if (mCurrent.get() == &controller) {
        mCurrent.reset();
        mSpellChecker.reset();
    }
    const auto notes = mNoteMgr.lock();
    const auto note = controller.GetNote();
    PWSPText* text = notes ? notes->GetText() : nullptr;
    if (text && note && text->GetCommandDelegate())
        text->GetCommandDelegate()->UnlockScriptNote(*text, note->GetId(), PWWriter::GetCurrentWriter().GetID());
}

void PWScriptNoteDialogsMgr::DeleteNoteOfDialog(const PWScriptNote& note) {
    const int id = note.GetId();
    if (const PWDisplayMgr* displays = PWDisplayMgr::GetInstance()) {
        if (PWTextDisplay* display = displays->GetCurrentTextDisplay())
            display->RefreshAll();
    }
    if (const std::shared_ptr<PWScriptNoteDialogController> current = std::move(mCurrent))
        current->Close(false, false);
    if (const auto notes = mNoteMgr.lock())
        notes->DeleteNote(id);
}

// ---- Sharing

bool PWScriptNoteDialogsMgr::CanEdit(int noteId) const {
    // Outside a shared session the text's own delegate lets every writer edit every note.
    const auto notes = mNoteMgr.lock();
    PWSPText* text = notes ? notes->GetText() : nullptr;
    PWSPTextCommandDelegate* delegate = text ? text->GetCommandDelegate() : nullptr;
    return !delegate || delegate->LockScriptNote(*text, noteId, PWWriter::GetCurrentWriter().GetID());
}

void PWScriptNoteDialogsMgr::OnNoteLockGranted(int noteId) {
    const auto note = mCurrent ? mCurrent->GetNote() : nullptr;
    if (note && note->GetId() == noteId && mCurrent->IsShown())
        mCurrent->MakeEditable();
}

// ---- Queries

int PWScriptNoteDialogsMgr::GetCurrentNoteId() const {
    const auto note = mCurrent ? mCurrent->GetNote() : nullptr;
    return note ? note->GetId() : kNoNoteId;
}

void PWScriptNoteDialogsMgr::FocusCurrentDialogField(int /*noteId*/, UndoKind kind) {
    if (mCurrent)
        mCurrent->FocusByCommand(static_cast<int>(kind));
}

void PWScriptNoteDialogsMgr::ScrollToNote(int noteId) {
    auto* display = dynamic_cast<PWTextDisplay*>(GetCurrentView());
    if (display)
        PWScriptTextPaneNavigator(*display).GoToScriptNote(noteId, true);
}

PWDisplayPane* PWScriptNoteDialogsMgr::EnsureScriptView(PWDisplayPane* view) {
    if (PWDisplayPane* current = GetCurrentView())
        return current;
    PWSplitView* split = GetSplitView();
    if (!split || !split->IsSplit())
        return nullptr;
    if (ShowsScript(split->GetFirstPane())) {
        split->ActivatePane(split->GetFirstPane());
        if (GetCurrentView() == view)
            return view;
    }
    if (ShowsScript(split->GetSecondPane())) {
        split->ActivatePane(split->GetSecondPane());
        return GetCurrentView();
    }
    return ShowsScript(split->GetFirstPane()) ? GetCurrentView() : nullptr;
}

PWDisplayPane* PWScriptNoteDialogsMgr::FindAnchorView() {
    if (PWDisplayPane* current = GetCurrentView())
        return current;
    PWSplitView* split = GetSplitView();
    if (!split)
        return nullptr;
    PWView* pane = ShowsScript(split->GetFirstPane())                        ? split->GetFirstPane()
                   : split->IsSplit() && ShowsScript(split->GetSecondPane()) ? split->GetSecondPane()
                                                                             : nullptr;
    return pane ? EnsureScriptView(pane->GetDisplayPane()) : nullptr;
}
