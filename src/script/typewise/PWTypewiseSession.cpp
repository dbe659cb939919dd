#include "script/typewise/PWTypewiseSession.h"

#include "core/strings/PWStringUtils.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

void PWTypewiseSession::Reset() {
    if (state == TypewiseState::List)
        Redraw();
    state = TypewiseState::Idle;
    mText.reset();
    listCaret = -1;
    lastLetter = 0;
    cycleIndex = 0;
    consumed = true;
}

void PWTypewiseSession::SetText(PWSPText& text) {
    if (GetText() == &text)
        return;
    Reset();
    mText = text.weak_from_this();
}

PWSPText* PWTypewiseSession::GetText() const {
    return static_cast<PWSPText*>(mText.lock().get());
}

int PWTypewiseSession::GetCaret() const {
    return GetText()->GetSelectionOffsets().start;
}

void PWTypewiseSession::PutCaret(int offset) const {
    GetText()->SetSelection(PWRange(offset, offset));
}

PWRange PWTypewiseSession::GetParagraphRange() const {
    return GetText()->ResolveRange(pw::textinterface::range::PARAGRAPH_TEXT);
}

std::u16string PWTypewiseSession::GetWideParagraphText() const {
    return GetText()->GetWideText(GetParagraphRange(), {.applyCase = true});
}

std::string PWTypewiseSession::GetParagraphText() const {
    return PWStringUtils::GetUTF8FromWideChars(GetWideParagraphText());
}

std::unique_ptr<PWTextElement> PWTypewiseSession::CreateElementParser() const {
    return std::make_unique<PWTextElement>(GetWideParagraphText());
}

void PWTypewiseSession::RefreshPartFromParser() {
    part = CreateElementParser()->NextPart(GetCaretInParagraph());
}

int PWTypewiseSession::GetPartEndOffset(bool keepBlanks) const {
    return GetParagraphRange().start + CreateElementParser()->PartEnd(GetCaretInParagraph(), keepBlanks);
}

bool PWTypewiseSession::IsCaretAtOpenEnd() const {
    return CreateElementParser()->IsCaretAtOpenEnd(GetCaretInParagraph());
}

void PWTypewiseSession::SortForDisplay(std::vector<std::string>& names) {
    if (mManager.listSortOrder == PWTypewiseMgr::kSortByName)
        std::ranges::sort(names);
}

PWRange PWTypewiseSession::GetCompletionRange() const {
    const std::string typed = GetPartText();
    const int end = GetPartEndOffset(true);
    int start = end;
    if (!typed.empty() && !typed.ends_with(' ')) {
        for (const int first = GetParagraphRange().start;
             start > first && GetText()->GetCharacterAt(start - 1) == u' ';)
            --start;
    }
    return {start, end};
}

void PWTypewiseSession::ApplyCompletion(std::string suffix, std::string_view entry) {
    // Observers of the edit may reset the session.
    PWSPText& text = *GetText();
    const PWUndoRecorder step(text, UndoKind::TextChange);
    // The respelling and the rest of the name are laid out and drawn once, after both: alone, each would lay out the
    // paragraph and show the caret again.
    const PWTextUpdateBlocker drawing(text);
    SpellTypedAsEntry(entry, suffix);
    AppendSeparator(suffix);
    const PWRange range = GetCompletionRange();
    if (!range.IsEmpty()) {
        text.SetText(suffix, range);
        return;
    }
    PutCaret(range.start);
    text.TypeText(suffix);
}

void PWTypewiseSession::SpellTypedAsEntry(std::string_view entry, std::string_view rest) const {
    const std::u16string head = PWStringUtils::GetWStringFromUTF8(entry).substr(
        0, std::max(PWStringUtils::GetUTF16Length(entry) - PWStringUtils::GetUTF16Length(rest), 0));
    const int end = GetCompletionRange().start;
    const PWRange typed{end - static_cast<int>(head.size()), end};
    if (typed.start < GetParagraphRange().start)
        return;
    const std::u16string before = GetText()->GetWideText(typed);
    std::u16string respelled = before;
    for (std::size_t at = 0; at < head.size() && at < respelled.size(); ++at) {
        if (PWStringUtils::ToUpperChar(respelled[at]) == PWStringUtils::ToUpperChar(head[at]))
            respelled[at] = head[at];
    }
    if (respelled != before)
        GetText()->SetText(PWStringUtils::GetUTF8FromWideChars(respelled), typed);
}

void PWTypewiseSession::Redraw() const {
    if (PWSPText* text = GetText())
        text->InvalidateAll();
}
