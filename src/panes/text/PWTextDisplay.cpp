#include "panes/text/PWTextDisplay.h"

#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "panes/PaneNotifications.h"
#include "panes/keys/PWKeyHandlerFactory.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "panes/script/PWScriptTextPaneNavigator.h"
#include "panes/text/PWTextPaneCommandFactory.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScriptUtils.h"
#include "script/notes/ScriptNoteTypes.h"
#include "script/text/PWSPText.h"
#include "script/text/ScriptTextNotifications.h"
#include "text/PWStyledText.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <array>

using namespace notifications;
using pw::textinterface::range::SELECTION;

namespace {

constexpr std::array kFromOwnText{
    kSelectionChanged,      kScrollPositionChanged,    kParagraphStyleChanged, kParagraphStyleIdChanged,
    kUndoOccurred,          kTextAboutToDraw,          kFontChanged,           kTextChanged,
    kScriptNoteDataUpdated, kAllScriptNoteDataUpdated, kDocumentIsBeingOpened, kDocumentHasFinishedOpening,
    kInvalidateDisplay,
};
constexpr std::array kFromAnyone{kThemeChanged, kSceneDoubleClick, kPaneActivated};

bool HoldsEmbeddedObject(const PWStyledText& text, const PWRange& range) {
    return !range.IsEmpty() && text.VisitEmbeddedRefs(WalkDirection::Forward, range,
                                                      [](const PWEmbeddedRef&, int) { return PWVisitorStatus::Stop; });
}

} // namespace

PWTextDisplay::PWTextDisplay() : mCommands(std::make_unique<PWTextPaneCommandFactory>()) {}

PWTextDisplay::~PWTextDisplay() {
    pw::Notifications().RemoveObserver(this);
    Post(kTextPaneDestroyed);
}

void PWTextDisplay::Post(std::string_view name) const {
    pw::Notifications().PostGenericNotification(name, this);
}

// ---- Notifications

void PWTextDisplay::ObserveTextNotifications() {
    PWNotificationCenter& center = pw::Notifications();
    const PWStyledText* text = GetStyledText();
    for (const std::string_view name : kFromOwnText) {
        center.RemoveObserver(this, name);
        if (text)
            center.AddObserver(this, name, text);
    }
    for (const std::string_view name : kFromAnyone)
        center.AddObserver(this, name);

    mSelection = text ? text->GetSelectionOffsets() : PWRange(0, 0);
    mYieldedAtLength.reset();
    RefreshTypingFormat();
}

void PWTextDisplay::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (mYieldedAtLength && (name == kSelectionChanged || name == kTextChanged))
        FollowOtherPane();
    else if (name == kSelectionChanged)
        UpdateSelectionDisplay();
    else if (name == kScriptNoteDataUpdated || name == kAllScriptNoteDataUpdated || name == kThemeChanged)
        Invalidate();
    else if (name == kDocumentIsBeingOpened || name == kDocumentHasFinishedOpening)
        mOpening = name == kDocumentIsBeingOpened;
    else if (name == kPaneActivated)
        OnPaneActivated(notification.GetSender());
    else if (name == kSceneDoubleClick)
        OnSceneDoubleClick(notification);
    else if (IsFocused())
        NotifyFocused(notification);
}

void PWTextDisplay::NotifyFocused(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (notification.GetSender() != GetTextInterface())
        return;
    if (name == kFontChanged) {
        RefreshTypingFormat();
    } else if (name == kScrollPositionChanged) {
        OnScrollNotification();
        SyncScrollPosition();
        UpdateScrollBars();
    } else if (name == kTextAboutToDraw) {
        PrepareToDraw();
    } else if (name == kParagraphStyleChanged || name == kParagraphStyleIdChanged || name == kUndoOccurred) {
        Post(name);
    } else if (name == kTextChanged || name == kInvalidateDisplay) {
        OnTextChanged();
    }
}

void PWTextDisplay::OnPaneActivated(const PWSubject* sender) {
    const PWStyledText* text = GetStyledText();
    const auto* other = dynamic_cast<const PWTextDisplay*>(sender);
    if (text && other && other != this && other->GetStyledText() == text)
        mYieldedAtLength = text->GetLength();
}

void PWTextDisplay::OnSceneDoubleClick(const PWNotification& notification) {
    const auto* pane = dynamic_cast<const PWScriptPaneInterface*>(notification.GetSender());
    const auto* text = dynamic_cast<const PWSPText*>(GetStyledText());
    if (pane && text && notification.GetSender() != this && pane->GetScript() == text->GetScript())
        PWScriptTextPaneNavigator(*this).GoToScene(PWStringUtils::GetIntFromString(notification.GetMessageData()));
}

/// Keeps the selection on its words while the writer edits in another pane, whose caret tells where that happens.
void PWTextDisplay::FollowOtherPane() {
    const PWStyledText* text = GetStyledText();
    if (!text)
        return;
    const int length = text->GetLength();
    const int delta = length - *std::exchange(mYieldedAtLength, length);
    const int edit = text->GetSelectionOffsets().end - std::max(delta, 0);
    const auto follow = [&](int offset) {
        return std::clamp(offset > edit ? std::max(offset + delta, edit) : offset, 0, length);
    };
    mSelection = {follow(mSelection.start), follow(mSelection.end)};
}

// ---- The text and the window

void PWTextDisplay::Activate() {
    if (PWStyledText* text = GetStyledText()) {
        const PWTextUpdateBlocker blocker(text, false);
        AttachToText(*text);
        text->SetActive(true);
        StartCaretTimer();
    }
    Post(kPaneActivated);
}

void PWTextDisplay::AttachToText(PWStyledText& text) {
    text.SetDrawContext(this);
    text.SetMouseListener(&GetMouseListener());
    if (mYieldedAtLength && text.GetSelectionOffsets() != mSelection)
        text.SetSelection(mSelection, false);
    mYieldedAtLength.reset();
    mFormerSurface.reset();
    TakeSurfaceOf(text);
    UpdateSelectionDisplay();
}

void PWTextDisplay::Deactivate() {
    StopCaretTimer();
    mInUserAction = false;
    if (PWStyledText* text = GetStyledText(); text && !mYieldedAtLength)
        text->SetActive(false);
}

void PWTextDisplay::DetachFromText() {
    StopCaretTimer();
    PWStyledText* text = GetStyledText();
    if (!text)
        return;
    if (HoldsSurfaceOf(*text))
        text->DetachDisplay();
    if (text->GetDrawContext() == this) {
        text->SetDrawContext(nullptr);
        text->SetMouseListener(nullptr);
    }
}

bool PWTextDisplay::HoldsSurfaceOf(const PWStyledText& text) const {
    return mWindow && text.GetDisplay().GetWindow() == mWindow;
}

void PWTextDisplay::TakeSurfaceOf(const PWStyledText& text) {
    ResetTextSurface();
    mWindow = text.GetDisplay().GetWindow();
}

void PWTextDisplay::ResetTextSurface() {
    if (PWStyledText* text = GetStyledText())
        text->SetDisplay(CreatePaintSurface());
}

void PWTextDisplay::PrepareToDraw() {
    const PWStyledText* text = GetStyledText();
    if (!text)
        return;
    if (!HoldsSurfaceOf(*text)) {
        if (mYieldedAtLength && text->GetDisplay().IsValid())
            mFormerSurface = text->GetDisplay();
        TakeSurfaceOf(*text);
    }
    if (!mInUserAction)
        SyncSelectionFromText();
}

void PWTextDisplay::FinishDrawing() {
    const std::optional<PWPaintSurface> former = std::exchange(mFormerSurface, std::nullopt);
    if (PWStyledText* text = GetStyledText(); text && former)
        text->SetDisplay(*former);
}

void PWTextDisplay::RefreshAll() {
    UpdateSelectionDisplay();
    SyncScrollPosition();
    Invalidate();
}

// ---- Input

bool PWTextDisplay::HandleKeyEvent(const PWKeyEvent& event) {
    return GetStyledText() && DispatchKeyToHandler(event);
}

bool PWTextDisplay::DispatchKeyToHandler(const PWKeyEvent& event) {
    const UserActionScope action(*this);
    const bool used = GetKeyHandlerFactory().CreateKeyHandler(*this, event)->HandleKey();
    if (const PWStyledText* text = GetStyledText())
        text->Post(kCheckMaxScroll);
    UpdateSelectionDisplay();
    return used;
}

void PWTextDisplay::OnMouseDown(PWMouseEvent& event) {
    mInUserAction = true;
    GetMouseListener().MouseDown(event);
    UpdateSelectionDisplay();
}

void PWTextDisplay::OnMouseMove(PWMouseEvent& event) {
    GetMouseListener().MouseDragged(event);
    UpdateSelectionDisplay();
}

void PWTextDisplay::OnMouseHover(PWMouseEvent& event) {
    GetMouseListener().MouseMoved(event);
}

void PWTextDisplay::OnMouseUp(PWMouseEvent& event) {
    GetMouseListener().MouseUp(event);
    UpdateSelectionDisplay();
    mInUserAction = false;
    if (const PWStyledText* text = GetStyledText())
        text->Post(kUserChangedSelection);
}

void PWTextDisplay::InsertDroppedData(const PWMemObjectMap& items, int offset, bool sameText, bool copy) {
    PWStyledText* text = GetStyledText();
    if (!text || text->IsSuspended())
        return;
    const bool moves = sameText && !copy;
    if (const PWRange dragged = text->GetSelectionOffsets(); moves && dragged.start <= offset && offset <= dragged.end)
        return;

    const PWScopedTextPort port(*text, this);
    const UserActionScope action(*this);
    PWTextUpdateBlocker blocker(*text);
    const PWRange inserted = text->InsertDataItems(items, moves ? DeleteSelectionForMove(*text, offset) : offset);
    blocker.End(true);

    SelectRange(inserted, true);
    Invalidate();
    text->Post(kSelectionChanged);
}

/// Returns where the drop offset has come to lie. Struck text takes up its room still, so the lengths are measured.
int PWTextDisplay::DeleteSelectionForMove(PWStyledText& text, int dropOffset) {
    const int start = text.ResolveRange(PWSmartExtendRangeSpec(SELECTION)).start;
    const int formerLength = text.GetLength();
    PWScriptUtils::RemoveCopiedText(text, text.GetSelectionOffsets(), true);
    return dropOffset <= start ? dropOffset : std::max(start, dropOffset - (formerLength - text.GetLength()));
}

// ---- Commands

void PWTextDisplay::SetCommandFactory(std::unique_ptr<PWTextPaneCommandFactory> factory) {
    mCommands = std::move(factory);
}

PWCommand PWTextDisplay::CreateCommand(CommandId id) {
    return mCommands ? mCommands->CreateCommand(id, *this) : PWCommand();
}

bool PWTextDisplay::ExecuteCommand(CommandId id) {
    const PWCommand command = CreateCommand(id);
    if (!command)
        return false;
    const UserActionScope action(*this);
    const bool done = command.Execute();
    SyncSelectionFromText();
    return done;
}

bool PWTextDisplay::UpdateCommandUI(PWCommandUIObject& ui) {
    return CreateCommand(ui.GetCommandId()).Update(ui);
}

PWUndoMgr* PWTextDisplay::GetUndoMgr() {
    PWStyledText* text = GetStyledText();
    return text ? text->GetUndoMgr() : nullptr;
}

std::unique_ptr<PWUndoObject> PWTextDisplay::CreateUndoObject(UndoKind kind) {
    PWStyledText* text = GetStyledText();
    return text ? text->CreateUndoObject(kind) : PWUndoable::CreateUndoObject(kind);
}

// ---- The selection

void PWTextDisplay::SelectRange(const PWRangeSpec& range, bool redraw) {
    PWStyledText* text = GetStyledText();
    if (!text)
        return;
    const PWDrawPrepScope drawing(this, redraw);
    const PWRange offsets = text->GetRangeOffsets(range);
    if (offsets.IsNull())
        return;
    text->SetSelection(offsets, redraw);
    SetDisplayedSelection(text->GetSelectionOffsets());
}

void PWTextDisplay::UpdateSelectionDisplay() {
    const PWStyledText* text = GetStyledText();
    if (!text || text->GetSelectionOffsets() == mSelection)
        return;
    const int formerLength = mSelection.GetLength();
    SetDisplayedSelection(text->GetSelectionOffsets());
    if (IsFocused() && mSelection.GetLength() < formerLength) {
        Invalidate();
        UpdateScrollBars();
    }
}

void PWTextDisplay::SyncSelectionFromText() {
    if (!mYieldedAtLength)
        UpdateSelectionDisplay();
}

void PWTextDisplay::SetDisplayedSelection(const PWRange& range) {
    const PWRange previous = std::exchange(mSelection, range);
    if (mYieldedAtLength)
        mYieldedAtLength = GetStyledText()->GetLength();
    RefreshTypingFormat();
    if (mOpening || IsSelectionQuiet())
        return;
    Post(kSelectionChanged);
    GetStyledText()->Post(kSelectionChanged);
    Post(kSelectionDidChange);
    NotifyAutomation(previous);
}

PWScopedHandler PWTextDisplay::HoldSelectionQuiet() {
    const PWRange before = mSelection;
    ++mQuietSelection;
    return PWScopedHandler([this, before] {
        if (--mQuietSelection > 0 || mSelection == before || mOpening)
            return;
        Post(kSelectionChanged);
        Post(kSelectionDidChange);
    });
}

void PWTextDisplay::SetSelectionAndReveal(RevealMode mode, const PWRangeSpec& range) {
    if (PWScrollable* scrollable = GetScrollable())
        scrollable->ScrollRangeIntoView(mode, range);
    SyncScrollPosition();
}

void PWTextDisplay::UpdateScrolling() {
    SetSelectionAndReveal(RevealMode::Nearest, SELECTION);
    UpdateScrollBars();
}

void PWTextDisplay::SetSelectedRanges(const std::vector<PWRange>& ranges) {
    if (ranges.empty())
        return;
    SelectRange(ranges.front(), false);
    SetSelectionAndReveal(RevealMode::UpperThird, SELECTION);
}

void PWTextDisplay::ReplaceSelectionText(std::string_view replacement, bool keepFormat) {
    PWStyledText* text = GetStyledText();
    const PWRange replaced = mSelection;
    if (!text || HoldsEmbeddedObject(*text, replaced))
        return;
    const PWUndoRecorder step(*text, UndoKind::Replace);
    text->SetText(replacement, replaced, keepFormat);
    UpdateSelectionDisplay();
}

bool PWTextDisplay::IsCaretVisible() const {
    const PWStyledText* text = GetStyledText();
    return text && text->GetViewRect().Contains(text->GetOffsetRect(text->GetSelectionOffsets().start));
}

int PWTextDisplay::GetCaretTop() const {
    const PWStyledText* text = GetStyledText();
    return text ? text->GetOffsetRect(text->GetSelectionOffsets().start).y - text->GetViewRect().y : 0;
}

void PWTextDisplay::RefreshTypingFormat() {
    if (const PWStyledText* text = GetStyledText())
        mTypingFormat = text->GetFontDesc(SELECTION);
}
