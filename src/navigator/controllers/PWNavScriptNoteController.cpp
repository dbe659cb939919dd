#include "navigator/controllers/PWNavScriptNoteController.h"

#include "core/PWScopedHandler.h"
#include "core/color/PWColorMenuMgr.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWScriptNoteMessages.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/controllers/PWNavBottomPaneObserver.h"
#include "navigator/shell/PWNavigatorWindow.h"
#include "panes/PaneNotifications.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/script/PWScriptTextPaneNavigator.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "script/PWScript.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteDialogs.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/ScriptNoteTypes.h"
#include "script/text/PWSPText.h"
#include "text/PWStyledText.h"
#include "text/writers/PWWriter.h"

namespace {

constexpr char kNotesPanel[] = "ScriptNotes";
/// Panes in these modes take notes anchored in their text.
constexpr int kMaxInsertingPaneMode = 2;

} // namespace

PWNavScriptNoteController::PWNavScriptNoteController() {
    SetScriptPane(nullptr);
}

PWNavScriptNoteController::~PWNavScriptNoteController() {
    StopObserving();
}

void PWNavScriptNoteController::SetScriptPane(PWScriptPaneInterface* pane) {
    if (!pane)
        pane = PWDisplayMgr::ActiveScriptPane();
    if (pane && pane->GetScript()) {
        const auto& [note, manager] = pane->GetNavigatorContext();
        mNote = note;
        mNoteMgr = manager;
    } else {
        mNote.reset();
        mNoteMgr.reset();
    }
}

int PWNavScriptNoteController::GetCurrentItem(PWScriptPaneInterface* /*pane*/) {
    FollowNoteDialog();
    return mNote ? mNote->GetId() : -1;
}

void PWNavScriptNoteController::FollowNoteDialog() {
    if (!mNoteMgr)
        return;
    const std::shared_ptr<PWScriptNoteDialogs> dialogs = mNoteMgr->GetDialogsMgr();
    const int id = dialogs ? dialogs->GetCurrentNoteId() : kNoNoteId;
    if (id != kNoNoteId)
        mNote = mNoteMgr->GetNote(id);
}

void PWNavScriptNoteController::SetCurrentNote(std::shared_ptr<PWScriptNote> note,
                                               std::shared_ptr<PWScriptNoteMgr> manager) {
    SaveChanges();
    mNoteMgr = std::move(manager);
    mNote = std::move(note);
    PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    if (pane && pane->GetScript())
        pane->SetNavigatorContext({mNote, mNoteMgr});
}

void PWNavScriptNoteController::Refresh() {
    const PWScript* script = GetActiveDocumentScript();
    const std::shared_ptr<PWScriptNoteMgr> manager = script ? script->GetScriptNoteMgr() : nullptr;
    if (!manager)
        SetCurrentNote(nullptr, nullptr);
    else if (manager != mNoteMgr)
        SetCurrentNote(nullptr, manager);
    if (mNoteMgr && !mNote)
        SetCurrentNote(mNoteMgr->GetFirstNote(), mNoteMgr);
    FollowNoteDialog();

    std::string title;
    std::string type = kNoType;
    PWColor color = PWColor::kUnset;
    PWStyledText* body = nullptr;
    if (mNote) {
        title = mNote->GetName();
        body = mNote->GetText();
        type = mNote->GetType().empty() ? std::string(kNoType) : mNote->GetType();
        color = mNote->GetColor();
    }
    const bool editable = mNote != nullptr;
    EnableTitle(editable);
    EnableColor(editable);
    EnableBody(editable);
    EnableType(editable);
    FillTypeList();
    SetTitle(title);
    SetColor(color);
    SetBody(body);
    SelectType(type);
}

// ---- Saving

PWSPText* PWNavScriptNoteController::GetTextToSave() const {
    // The note's own script takes the edit, whichever document is in front: its undo step belongs there.
    if (!IsSaveEnabled() || !mNote || !mNoteMgr || mNoteMgr->GetNote(mNote->GetId()) != mNote)
        return nullptr;
    return mNoteMgr->GetText();
}

void PWNavScriptNoteController::SaveChanges() {
    if (mSaving.fetch_or(1) != 0)
        return;
    const PWScopedHandler done([this] { mSaving.exchange(0); });
    if (!GetActiveDocumentScript() || !IsSaveEnabled())
        return;
    SaveTitle();
    SaveType();
    SaveColor();
    SaveBody();
}

void PWNavScriptNoteController::EditLostFocus() {
    if (mNote)
        SaveBody();
}

void PWNavScriptNoteController::SaveTitle() {
    if (PWSPText* text = GetTextToSave())
        mNote->ChangeTitle(GetTitle(), PWWriter::GetCurrentWriter(), *text);
}

void PWNavScriptNoteController::SaveType() {
    PWSPText* text = GetTextToSave();
    if (!text)
        return;
    const PWScript* script = text->GetScript();
    PWNotificationCenter& center = pw::Notifications();
    center.PostGenericNotification(notifications::kEditSaveDisabled, script);
    if (!mNoteMgr->ChangeNoteType(*mNote, GetSelectedType()))
        SelectType(mNote->GetType().empty() ? std::string(kNoType) : mNote->GetType());
    center.PostGenericNotification(notifications::kEditSaveEnabled, script);
}

void PWNavScriptNoteController::SaveColor() {
    PWSPText* text = GetTextToSave();
    const PWColor color = GetColor();
    if (text && color != mNote->GetColor())
        mNote->ChangeColor(color, PWWriter::GetCurrentWriter(), *text);
}

void PWNavScriptNoteController::SaveBody() {
    PWSPText* text = GetTextToSave();
    if (!text)
        return;
    const std::shared_ptr<PWStyledText> body = GetBody();
    const PWStyledText* current = mNote->GetText();
    if (body && (!current || !(body->GetAttributedText() == current->GetAttributedText())))
        mNote->ChangeBody(*body, PWWriter::GetCurrentWriter(), *text);
}

// ---- The colour box

void PWNavScriptNoteController::SetColor(const PWColor& color) {
    const int found = PWColorMenuMgr::FindColor(color);
    SetSelectedColorIndex(found < 0 ? PWColorMenuMgr::GetColorCount() : found);
    mCustomColor = color;
}

PWColor PWNavScriptNoteController::GetColor() const {
    const int index = GetSelectedColorIndex();
    if (index == PWColorMenuMgr::GetColorCount())
        return mCustomColor;
    return index >= 0 && index < PWColorMenuMgr::GetColorCount() ? PWColorMenuMgr::GetColorAt(index)
                                                                 : PWColor::kInvalid;
}

// ---- Notes

void PWNavScriptNoteController::ReloadBody() {
    if (mNote)
        SetBody(mNote->GetText());
}

void PWNavScriptNoteController::DeleteSelectedItem(bool /*backwards*/) {
    if (!mNoteMgr || !mNote)
        return;
    const int id = mNote->GetId();
    mNote.reset();
    mNoteMgr->DeleteNote(id);
}

void PWNavScriptNoteController::InsertScriptNote(bool anchored) {
    PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    PWScript* script = pane ? pane->GetScript() : nullptr;
    const std::shared_ptr<PWScriptNoteMgr> manager = script ? script->GetScriptNoteMgr() : nullptr;
    if (!manager)
        return;
    if (const auto& current = pane->GetNavigatorContext().first)
        pw::Notifications().PostNotification(PWSelectScriptNoteMessage(current->GetId()));
    const int id = manager->InsertNote(anchored);
    mNoteMgr = manager;
    mNote = manager->GetNote(id);
    pane->SetNavigatorContext({mNote, mNoteMgr});
    pw::Notifications().PostGenericNotification(notifications::kDocModified, script->GetText());
    if (PWTextDisplay* display = PWDisplayMgr::ActiveTextDisplay())
        display->RefreshAll();
}

void PWNavScriptNoteController::DeleteScriptNote(bool /*backwards*/) {
    PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane();
    if (!pane || !pane->GetScript())
        return;
    const auto [note, manager] = pane->GetNavigatorContext();
    if (!note || !manager)
        return;
    mNote.reset();
    manager->DeleteNote(note->GetId());
    if (PWTextDisplay* display = PWDisplayMgr::ActiveTextDisplay())
        display->RefreshAll();
}

void PWNavScriptNoteController::UpdateButtonStates() {
    bool insert = false;
    bool remove = false;
    if (const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane()) {
        remove = pane->GetNavigatorContext().first != nullptr;
        const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
        const PWDisplayPane* display = displays ? displays->GetActiveDisplayPane() : nullptr;
        insert = display && display->GetLayoutMode() <= kMaxInsertingPaneMode;
    }
    SetInsertScriptNoteButtonState(insert);
    SetDeleteScriptNoteButtonState(remove);
}

void PWNavScriptNoteController::SelectNote(int id) {
    const PWNavigatorPalette* palette = PWNavigatorPalette::GetInstance();
    if (!palette || !palette->IsVisible())
        return;
    const auto* window = dynamic_cast<const PWNavigatorWindow*>(palette);
    if (window && window->GetCurrentPanelName() == kNotesPanel) {
        if (id == -1) {
            SetCurrentNote(nullptr, mNoteMgr);
        } else if (const PWScript* script = GetActiveDocumentScript()) {
            if (const auto manager = script->GetScriptNoteMgr())
                SetCurrentNote(manager->GetNote(id), mNoteMgr);
        }
    }
    Refresh();
}

void PWNavScriptNoteController::NavigateToNote(int id, bool scroll) {
    const PWScript* script = GetActiveDocumentScript();
    const auto manager = script ? script->GetScriptNoteMgr() : nullptr;
    PWTextDisplay* display = PWDisplayMgr::ActiveTextDisplay();
    if (!display) {
        const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
        display = displays ? displays->GetActiveDocumentTextDisplay() : nullptr;
    }
    if (!manager || !manager->GetNote(id) || !display)
        return;
    display->SetFocus();
    PWScriptTextPaneNavigator(*display).GoToScriptNote(id, scroll);
    if (scroll)
        display->SetFocus();
}

// ---- Notifications

void PWNavScriptNoteController::StartObserving() {
    PWNotificationCenter& center = pw::Notifications();
    for (const std::string_view name : {notifications::kSelectScriptNote, notifications::kNavigateScriptNote,
                                        notifications::kNavigateScriptNoteNoScroll, notifications::kSceneDoubleClick,
                                        notifications::kDidShowScriptNoteDialog})
        center.AddObserver(this, name);
}

void PWNavScriptNoteController::StopObserving() {
    pw::Notifications().RemoveObserver(this);
}

void PWNavScriptNoteController::Notify(const PWNotification& notification) {
    if (const auto* select = notification.GetMessageAs<PWSelectScriptNoteMessage>()) {
        SelectNote(select->GetNoteID());
    } else if (const auto* shown = notification.GetMessageAs<PWDidShowScriptNoteDialogMessage>()) {
        SelectNote(shown->GetNoteID());
    } else if (const auto* navigate = notification.GetMessageAs<PWNavigateScriptNoteMessage>()) {
        FollowNoteDialog();
        NavigateToNote(navigate->GetNoteID(), true);
        return;
    } else if (const auto* quiet = notification.GetMessageAs<PWNavigateScriptNoteNoScrollMessage>()) {
        NavigateToNote(quiet->GetNoteID(), false);
        return;
    } else if (notification.GetMessageName() == notifications::kSceneDoubleClick) {
        PWNavBottomPaneObserver::SceneDoubleClicked();
        return;
    } else {
        return;
    }
    if (const PWScriptPaneInterface* pane = PWDisplayMgr::ActiveScriptPane(); pane && pane->GetScript())
        pw::Notifications().PostGenericNotification(notifications::kGeneralRefreshNavigator, pane->GetScript());
}
