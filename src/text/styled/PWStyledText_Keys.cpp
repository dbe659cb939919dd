#include "text/PWStyledText.h"

#include "core/PWScopedHandler.h"
#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"
#include "core/strings/PWWordScanner.h"
#include "platform/prefs/PWAppPrefs.h"
#include "text/input/PWAutocorrector.h"
#include "text/input/PWEngineKeyHandler.h"
#include "text/styled/PWStyledTextInternals.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/TextRecord.h"
#include "textengine/edit/Insert.h"
#include "textengine/model/Runs.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::u16string_view kWordSeparators = u", .!?\"():;-";

UndoKind UndoKindOf(const PWKey& key, bool deletesOwnAddition) {
    switch (key.GetCode()) {
    case KeyCode::Backspace:
        return deletesOwnAddition ? UndoKind::Backspace : UndoKind::TrackedBackspace;
    case KeyCode::ForwardDelete:
        return deletesOwnAddition ? UndoKind::ForwardDelete : UndoKind::TrackedForwardDelete;
    default:
        return key.IsArrowKey() ? UndoKind::Navigation : UndoKind::Typing;
    }
}

/// Where Control with Up or Down, Home or End leads; nothing for any other key.
std::optional<int> FindJumpTarget(const PWStyledText& text, const PWKeyEvent& event) {
    const PWRange selection = text.GetSelectionOffsets();
    const bool control = event.IsControlDown();
    switch (event.GetKey().GetCode()) {
    case KeyCode::UpArrow:
        return control ? std::optional(text.GetParagraphRange(selection.start - 1).start) : std::nullopt;
    case KeyCode::DownArrow:
        return control ? std::optional(text.GetParagraphRange(selection.end).end) : std::nullopt;
    case KeyCode::Home:
        return control ? 0 : text.GetRange(PWLineRangeSpec(PWRangeSpec(selection.start))).start;
    case KeyCode::End:
        return control ? text.GetLength() : text.GetRange(PWLineRangeSpec(PWRangeSpec(selection.end))).end;
    default:
        return std::nullopt;
    }
}

/// A blank, a character that ends a word as it is typed, or one that the spelling checker takes for no part of a
/// word: a bracket, a quotation mark, a dash.
bool EndsTypedWord(char16_t character) {
    return ascii::IsSpace(character) || kWordSeparators.find(character) != kWordSeparators.npos ||
           PWWordScanner::IsSeparator(character);
}

/// A shortcut types nothing, even if nobody has taken it.
bool IsShortcut(const PWKeyEvent& event) {
    const PWKey& key = event.GetKey();
    return (event.IsControlDown() && !key.IsArrowKey()) || (event.IsAltDown() && key.IsCharacterKey());
}

} // namespace

void PWStyledText::HandleKeyEvent(PWKeyEvent& event) {
    BeginDrawPrep();
    // One step takes both a key that ends a word and the correction of that word.
    std::optional<PWUndoRecorder> step;
    if (IsWordSeparatorKey(event) && mUndoMgr && !mUndoMgr->HasOpenUndoObject())
        step.emplace(*this, UndoKind::Typing);
    HandleNavigationKey(event);
    const std::u16string characters = PWKeyToEngineCharacters(event.GetKey());
    if (!event.IsHandled() && !characters.empty() && !IsShortcut(event)) {
        TypeKey(event, characters);
        event.SetHandled();
    }
    OnAfterKey(event);
    RedrawHilite();
}

void PWStyledText::TypeKey(const PWKeyEvent& event, std::u16string_view characters) {
    const PWKey& key = event.GetKey();
    const bool tracking = IsTrackingChanges();
    const bool ownAddition = DeletesOwnAddition(event);
    const bool replacesSelection = !tracking && !key.IsArrowKey() && !GetSelectionOffsets().IsEmpty();
    const int writer = GetWriterNumber(event.GetName());
    textengine::TextRecord& text = EngineRef();

    const PWUndoRecorder step(*this, UndoKindOf(key, ownAddition || !tracking));
    if (replacesSelection) {
        SelectKeyEditRange(key);
        OnBeginEdit();
    }
    if (!tracking || ownAddition || text.hooks.filterKey(text, characters.front(), writer)) {
        const int start = GetSelectionOffsets().start;
        if (!key.IsArrowKey())
            PrepareUndo(PrepareKind::Key, key);
        textengine::InsertText(text, characters, textengine::kAtSelection, textengine::InsertMode::Keys,
                               key.IsArrowKey() && event.IsShiftDown(), GetEffectiveDrawMode());
        if (!key.IsArrowKey() && !key.IsDeletingKey())
            MarkAddition({start, GetSelectionOffsets().end}, writer, true);
    }
    OnLayoutChanged();
    if (replacesSelection)
        OnEndEdit();
    FollowCaret();

    if (key.IsArrowKey()) {
        pw::Notifications().PostGenericNotification(notifications::kSelectionChanged);
        HandleScrollRequest(TextUpdate::Selection);
    } else {
        ReportEdit(true);
        PostTextChanged();
    }
}

/// Such a character goes for good, as if changes were not tracked.
bool PWStyledText::DeletesOwnAddition(const PWKeyEvent& event) const {
    const PWRange selection = GetSelectionOffsets();
    if (!IsTrackingChanges() || !event.GetKey().IsDeletingKey() || !selection.IsEmpty())
        return false;
    const int offset = event.GetKey().GetCode() == KeyCode::Backspace ? selection.start - 1 : selection.start;
    if (!GetWholeRange().Contains(offset))
        return false;
    const textengine::StyleRecord& style = textengine::GetStyleRecordAt(EngineRef(), offset);
    return !style.embed && PWTrackedMarks::Of(style).addedBy == GetWriterNumber(event.GetName());
}

/// A key takes the paragraph mark that ends the selection only when it deletes whole paragraphs.
void PWStyledText::SelectKeyEditRange(const PWKey& key) {
    const PWRange selection = GetSelectionOffsets();
    SetEngineSelection(key.IsDeletingKey() ? AdjustDeleteRange(selection) : WithoutFinalMark(selection), false);
}

bool PWStyledText::HandleNavigationKey(PWKeyEvent& event) {
    if (IsSuspended()) {
        event.SetHandled();
        return true;
    }
    const PWKey key = event.GetKey();
    if (const PWRange selection = GetSelectionOffsets();
        key.IsDeletingKey() && !selection.IsEmpty() && !HasEmbedAtEnd(selection))
        SetEngineSelection(PWSmartExtendRangeSpec(selection), false);

    bool handled = true;
    if (event.IsControlDown() && key.GetCode() == KeyCode::Backspace) {
        DeleteWordBeforeCaret();
    } else if (event.IsControlDown() && key.GetCode() == KeyCode::ForwardDelete) {
        DeleteWordAfterCaret();
    } else {
        // A key typed over a selection replaces it: no word has been typed before it to be corrected.
        if (IsWordSeparatorKey(event) && GetSelectionOffsets().IsEmpty() &&
            PWAppPrefs::GetAppPrefs().GetAutocorrect() && !mTypingAidsSuspended) {
            const PWScopedHandler aid = RunTypingAid();
            AutocorrectWordBeforeCaret();
        }
        handled = MoveByKey(event);
    }
    if (GetAppPrefsFlag() && !mTypingAidsSuspended) {
        const PWScopedHandler aid = RunTypingAid();
        AutoCapitalize(event);
    }
    if (handled)
        event.SetHandled();
    return false;
}

/// True when the key was one that moves further than the engine's own arrows do, or collapses the selection.
bool PWStyledText::MoveByKey(const PWKeyEvent& event) {
    const KeyCode code = event.GetKey().GetCode();
    const PWRange selection = GetSelectionOffsets();
    const bool collapses = !selection.IsEmpty() && !event.IsShiftDown();
    if (code == KeyCode::Escape || (collapses && (code == KeyCode::LeftArrow || code == KeyCode::RightArrow))) {
        SetEngineSelection(PWRangeSpec(code == KeyCode::RightArrow ? selection.end : selection.start));
        return true;
    }
    if ((code == KeyCode::Home || code == KeyCode::End) && !PWAppPrefs::GetAppPrefs().GetNavigationKeysMimicWord()) {
        ScrollByParts(ScrollPart::None, code == KeyCode::Home ? ScrollPart::Start : ScrollPart::End);
        return true;
    }
    // Where a line wraps, its end and the next line's start are one offset. The engine's own motion keeps a caret
    // that End put there on the line it came from, and Home then goes back to that line's start.
    if ((code == KeyCode::Home || code == KeyCode::End) && !event.IsControlDown() && !event.IsShiftDown() &&
        selection.IsEmpty()) {
        MoveSelection(SelectionUnit::LineEnd, code == KeyCode::End, false);
        Post(notifications::kSelectionChanged);
        FollowCaret();
        return true;
    }
    const std::optional<int> target = FindJumpTarget(*this, event);
    if (!target)
        return false;
    const PWRange caret(*target, *target);
    SetEngineSelection(event.IsShiftDown() ? selection.Union(caret) : caret);
    FollowCaret();
    return true;
}

bool PWStyledText::IsWordSeparatorKey(const PWKeyEvent& event) {
    return event.GetKey().IsCharacterKey() &&
           kWordSeparators.find(event.GetKey().GetCharacter()) != kWordSeparators.npos;
}

void PWStyledText::AutoCapitalize(PWKeyEvent& event) {
    const PWKey& key = event.GetKey();
    if (!mInternals->capitalizer.WantsCapital(key.GetCharacter(), *this) || !key.IsCharacterKey())
        return;
    std::u16string typed = PWStringUtils::GetWStringFromUTF8(key.GetText());
    typed.front() = PWStringUtils::ToUpperChar(typed.front());
    event.SetKey(PWKey(PWStringUtils::GetUTF8FromWideChars(typed)));
    TypingAidChangedKey(event.GetKey());
}

bool PWStyledText::GetAppPrefsFlag() const {
    return mInternals->allowsCapitalization && PWAppPrefs::GetAppPrefs().GetCapitalizeSentences();
}

bool PWStyledText::SetAllowsCapitalization(bool allows) {
    return std::exchange(mInternals->allowsCapitalization, allows);
}

PWRange PWStyledText::GetWordBeforeCaretRange() const {
    const PWRange selection = GetSelectionOffsets();
    int start = selection.start;
    if (ascii::IsSpace(GetCharacterBefore(start)))
        --start;
    if (GetCharAt(start) == textengine::chars::kParagraphBreak && start < selection.start)
        return {start, selection.end};
    while (start > 0 && !ascii::IsSpace(GetCharacterBefore(start)))
        --start;
    return {start, selection.end};
}

PWRange PWStyledText::GetWordEndingAtCaretRange() const {
    const PWRange selection = GetSelectionOffsets();
    int start = selection.start;
    while (start > 0 && !EndsTypedWord(GetCharacterBefore(start)))
        --start;
    return {start, selection.end};
}

PWRange PWStyledText::GetWordAfterCaretRange() const {
    const int end = GetSelectionOffsets().end;
    PWRange word = GetWordRange(end);
    if (word.start < end && end + 1 < GetLength()) {
        const bool endsParagraph = GetCharAt(end + 1) == textengine::chars::kParagraphBreak;
        word = endsParagraph ? PWRange(word.start, end + 1) : GetWordRange(end + 1);
    }
    return GetRange(PWSmartExtendRangeSpec(word));
}

void PWStyledText::DeleteWordBeforeCaret() {
    const PWUndoRecorder step(*this, UndoKind::Navigation);
    const PWRange word = GetWordBeforeCaretRange();
    DeleteText(word);
    // Struck text stays, and the next press is to take the word before it.
    if (IsTrackingChanges())
        SetEngineSelection(PWRangeSpec(word.start));
}

void PWStyledText::DeleteWordAfterCaret() {
    const PWRange words(GetSelectionOffsets().start, GetWordAfterCaretRange().end);
    if (words.IsEmpty())
        return;
    SetEngineSelection(words, false);
    const PWUndoRecorder step(*this, UndoKind::Navigation);
    DeleteForReplacement(words);
}

void PWStyledText::AutocorrectWordBeforeCaret() {
    const PWAutocorrector* corrector = PWAutocorrector::GetInstance();
    if (!corrector)
        return;
    // Everything back to the blank is asked first, so that a correction of "x-ray" still fires; then the word alone,
    // so that "(teh", "\"teh" or "well--teh" is corrected and keeps what stands before the word.
    PWRange word = GetWordBeforeCaretRange();
    std::string typed = GetText(word);
    std::string correction = corrector->GetCorrection(typed);
    if (const PWRange bare = GetWordEndingAtCaretRange(); correction.empty() && bare.start > word.start) {
        word = bare;
        typed = GetText(word);
        correction = corrector->GetCorrection(typed);
    }
    if (correction.empty() || correction == typed)
        return;

    // The word remembers how it was typed, so that it is left alone once the writer has undone the correction.
    const auto remember = [this](const std::string& typo, const PWRangeSpec& range) {
        SetFontDesc(PWFontDesc::AutocorrectTypo(typo), range, false, false);
    };
    if (GetFontDesc(word).GetAutocorrectTypo() != typed) {
        remember(typed, word);
        // The step that is open for the key gives way to one for the correction, which that key then joins.
        if (PWUndoMgr* undoMgr = GetUndoMgr(); undoMgr && undoMgr->HasOpenUndoObject()) {
            undoMgr->EndUndo(this);
            undoMgr->BeginUndo(UndoKind::AutoCorrect, false, this);
        }
        const PWUndoRecorder step(*this, UndoKind::AutoCorrect);
        SetText(correction, word, true);
    }
    remember({}, pw::textinterface::range::SELECTION_END);
}
