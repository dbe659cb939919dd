#include "panes/notes/PWScriptNoteDialogController.h"
#include "script/text/PWSPTextCommandDelegate.h"

#include "core/color/PWColorMenuMgr.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWScriptNoteMessages.h"
#include "core/strings/PWStringUtils.h"
#include "panes/notes/PWScriptNoteDialogsMgr.h"
#include "panes/windows/PWDisplayMgr.h"
#include "script/notes/PWScriptNote.h"
#include "script/text/PWSPText.h"

namespace {

constexpr std::string_view kTitleTrimmed = "\t\r ";

} // namespace

PWScriptNoteDialogController::~PWScriptNoteDialogController() {
    pw::Notifications().RemoveObserver(this);
}

void PWScriptNoteDialogController::Init(const std::shared_ptr<PWScriptNote>& note,
                                        const std::shared_ptr<PWScriptNoteMgr>& notes,
                                        PWScriptNoteDialogsMgr& dialogs) {
    mNote = note;
    mNoteMgr = notes;
    mDialogsMgr = &dialogs;
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    mView = displays ? displays->GetActiveDisplayPane() : nullptr;
}

void PWScriptNoteDialogController::StartObserving() {
    using namespace notifications;
    for (const std::string_view name : {kScrollPositionChanged, kAppearanceChanged, kCloseScriptNotePopover,
                                        kScriptNoteDataUpdated, kAppSessionWillEnd})
        pw::Notifications().AddObserver(this, name);
}

void PWScriptNoteDialogController::Notify(const PWNotification& notification) {
    if (!IsShown())
        return;
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kScrollPositionChanged || name == notifications::kAppearanceChanged) {
        Reposition();
    } else if (name == notifications::kScriptNoteDataUpdated) {
        Refresh();
    } else if (name == notifications::kCloseScriptNotePopover) {
        const auto* message = notification.GetMessageAs<PWCloseScriptNotePopoverMessage>();
        const int id = message ? message->GetNoteID() : PWCloseScriptNotePopoverMessage::kAnyNote;
        const auto note = GetNote();
        if (!NoteExists())
            Close(false, true);
        else if (id == note->GetId() || id == PWCloseScriptNotePopoverMessage::kAnyNote)
            Close(true, true);
    } else if (name == notifications::kAppSessionWillEnd) {
        Close(NoteExists(), true);
    }
}

// ---- Lookups

bool PWScriptNoteDialogController::NoteExists() const {
    const auto note = GetNote();
    const auto notes = GetNoteMgr();
    return note && notes && notes->GetNote(note->GetId()) == note;
}

PWSPText* PWScriptNoteDialogController::GetText() const {
    const auto notes = GetNoteMgr();
    return notes ? notes->GetText() : nullptr;
}

PWUndoMgr* PWScriptNoteDialogController::GetUndoMgr() const {
    PWSPText* text = GetText();
    return text ? text->GetUndoMgr() : nullptr;
}

std::string PWScriptNoteDialogController::GetTitle() const {
    const auto note = GetNote();
    std::string title = note ? note->GetName() : std::string();
    PWStringUtils::Trim(title, kTitleTrimmed);
    return title;
}

PWColor PWScriptNoteDialogController::GetNoteColor() const {
    const auto note = GetNote();
    return note ? note->GetColor() : PWColor::kUnset;
}

PWColor PWScriptNoteDialogController::GetNoteTextColor() const {
    const PWColor color = GetNoteColor();
    return color == PWColor::kUnset ? PWColorUtils::GetContrastingTextColor(color) : color;
}

PWScriptNoteMgr::NoteTypes PWScriptNoteDialogController::GetNoteTypes() const {
    const auto notes = GetNoteMgr();
    return notes ? notes->GetNoteTypes() : PWScriptNoteMgr::NoteTypes();
}

PWWriter PWScriptNoteDialogController::GetWriter() const {
    const auto note = GetNote();
    return note ? note->GetWriter() : PWWriter();
}

std::string PWScriptNoteDialogController::GetBeingEditedText() const {
    const auto note = GetNote();
    PWSPText* text = GetText();
    const PWSPTextCommandDelegate* delegate = text ? text->GetCommandDelegate() : nullptr;
    if (!note || !delegate)
        return {};
    const std::string holder = delegate->GetScriptNoteLockOwner(note->GetId());
    if (holder.empty() || holder == PWWriter::GetCurrentWriter().GetID())
        return {};
    const std::string name = delegate->GetScriptNoteLockOwnerName(note->GetId());
    return name.empty() ? "Being edited" : "Being edited by " + name;
}

PWRect PWScriptNoteDialogController::GetAnchorRect() const {
    const auto notes = GetNoteMgr();
    const auto note = GetNote();
    return notes && note ? notes->GetNoteMarkerRect(*note) : PWRect();
}

// ---- Edits

bool PWScriptNoteDialogController::HasCurrentDocument() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays && displays->GetActiveDocument();
}

void PWScriptNoteDialogController::SetBody(const PWStyledText& body) {
    const auto note = GetNote();
    PWSPText* text = GetText();
    if (!HasCurrentDocument() || !note || !text)
        return;
    if (body.GetAttributedText() != note->GetText()->GetAttributedText())
        note->ChangeBody(body, PWWriter::GetCurrentWriter(), *text);
}

void PWScriptNoteDialogController::SetColor(const PWColor& color) {
    const auto note = GetNote();
    if (PWSPText* text = GetText(); note && text)
        note->ChangeColor(color, PWWriter::GetCurrentWriter(), *text);
}

void PWScriptNoteDialogController::SetTitle(const std::string& title) {
    const auto note = GetNote();
    if (PWSPText* text = GetText(); HasCurrentDocument() && note && text)
        note->ChangeTitle(title, PWWriter::GetCurrentWriter(), *text);
}

void PWScriptNoteDialogController::SetType(const std::string& type) {
    const auto note = GetNote();
    const auto notes = GetNoteMgr();
    if (note && notes && !notes->ChangeNoteType(*note, type))
        RefreshTypes();
}

void PWScriptNoteDialogController::SelectColor(const PWColor& color) {
    const int index = PWColorMenuMgr::FindColor(color);
    SelectColorIndex(index >= 0 ? index : PWColorMenuMgr::GetColorCount());
}

// ---- Commands

void PWScriptNoteDialogController::Delete() {
    pw::Notifications().RemoveObserver(this);
    if (const auto note = GetNote(); NoteExists() && mDialogsMgr)
        mDialogsMgr->DeleteNoteOfDialog(*note);
}

void PWScriptNoteDialogController::RequestDelete(bool cancelled) {
    if (!cancelled)
        Delete();
}

void PWScriptNoteDialogController::ShowNext() {
    if (const auto note = GetNote(); note && mDialogsMgr)
        mDialogsMgr->Navigate(*note, PWScriptNoteDialogsMgr::Direction::Next, mView);
}

void PWScriptNoteDialogController::ShowPrevious() {
    if (const auto note = GetNote(); note && mDialogsMgr)
        mDialogsMgr->Navigate(*note, PWScriptNoteDialogsMgr::Direction::Previous, mView);
}

void PWScriptNoteDialogController::FocusByCommand(int code) {
    if (code == static_cast<int>(undokinds::kNoteBody))
        FocusField(Body);
    else if (code == static_cast<int>(undokinds::kNoteTitle))
        FocusField(Title);
}

void PWScriptNoteDialogController::PostDataUpdated() const {
    const auto note = GetNote();
    const PWSPText* text = GetText();
    if (!note || !text)
        return;
    const PWNotificationCenter::ScopedIgnore letThrough(false);
    note->PostDataUpdated(*text);
}
