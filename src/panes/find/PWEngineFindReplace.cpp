#include "panes/find/PWEngineFindReplace.h"

#include "core/messaging/PWNotificationCenter.h"
#include "editing/find/TextMatching.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/ScriptNotifications.h"
#include "text/PWStyledText.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/styled/PWStyleWalker.h"
#include "text/undo/PWUndoRecorder.h"

using namespace notifications;
using namespace TextMatching;

namespace {

bool HoldsHiddenText(const PWStyledText& text, const PWRange& range) {
    for (PWStyleWalker run(text, range); run.Current();) {
        if (run.GetStyleBits() & PWStyleBits::HiddenText)
            return true;
    }
    return false;
}

} // namespace

PWTextDisplay* PWEngineFindReplace::GetTextDisplay() const {
    return PWDisplayMgr::ActiveTextDisplay();
}

PWStyledText* PWEngineFindReplace::GetEngineText() const {
    const PWTextDisplay* display = GetTextDisplay();
    return display ? display->GetStyledText() : nullptr;
}

bool PWEngineFindReplace::AcceptMatch(bool wholeWord, const PWRange& range) const {
    const PWStyledText* text = GetEngineText();
    return text && (!wholeWord || IsWholeWordMatch(*text, range));
}

PWRange PWEngineFindReplace::GetTextRange() const {
    const PWStyledText* text = GetEngineText();
    return text ? text->GetWholeRange() : kNoRange;
}

PWRange PWEngineFindReplace::GetSelection() const {
    return GetEngineText() ? GetTextDisplay()->GetSelection() : kNoRange;
}

PWTextPattern::Reader PWEngineFindReplace::GetReader() const {
    return [text = GetEngineText()](int offset) { return text ? GetSearchedCharAt(*text, offset) : u' '; };
}

void PWEngineFindReplace::SelectRange(const PWRange& range) {
    PWStyledText* text = GetEngineText();
    if (!text)
        return;
    if (!range.IsEmpty() && !text->ShowsHiddenText() && HoldsHiddenText(*text, range))
        text->SetShowHiddenText(true);
    GetTextDisplay()->SelectRange(range, true);
    GetTextDisplay()->UpdateSelectionDisplay();
}

void PWEngineFindReplace::RevealSelection() {
    PWStyledText* text = GetEngineText();
    if (!text || text->IsUpdateSuspended())
        return;
    // The match is lit in full, though a dialog has the focus.
    text->SetActive(true);
    PWTextDisplay& display = *GetTextDisplay();
    display.SetSelectionAndReveal(RevealMode::WithMargin, pw::textinterface::range::SELECTION);
    display.UpdateScrollBars();
    display.RefreshAll();
}

bool PWEngineFindReplace::ReplaceSelection(const std::string& replacement, const std::string& findText) {
    const PWStyledText* text = GetEngineText();
    const PWRange selection = GetSelection();
    if (!text || text->IsSuspended() || !IsReplaceable(*text, selection, findText))
        return false;
    GetTextDisplay()->ReplaceSelectionText(AdaptReplacementCase(text->GetText(selection), replacement));
    return true;
}

int PWEngineFindReplace::ReplaceAll(const FindQuery& query, const std::string& replacement) {
    PWStyledText* text = GetEngineText();
    if (!text || text->IsSuspended() || query.text.empty())
        return 0;

    Batch batch{
        .query = query, .pattern = PWTextPattern(query), .replacement = replacement, .caret = GetSelection().end};
    {
        const PWTextUpdateBlocker blocker(*text);
        // Checking how far the view can scroll lays all of the text out.
        const PWNotificationCenter::ScopedIgnore untilTheEnd(false, {kDocModified, kTextChanged, kCheckMaxScroll});
        const PWUndoRecorder step(*text, UndoKind::Replace);
        ReplaceThroughout(batch);
        if (batch.count > 0)
            SelectRange({batch.caret, batch.caret});
    }
    if (batch.count > 0) {
        text->PostTextChanged();
        text->Post(kCheckMaxScroll);
        RevealSelection();
        // The next search goes on from the caret; the limit stays where the last reset put it.
        SetPosition(batch.caret);
    }
    return batch.count;
}

PWRange PWEngineFindReplace::ReplaceInRange(Batch& batch, PWRange range) {
    PWStyledText& text = *GetEngineText();
    int position = range.start;
    for (int found; (found = SearchRange(batch.pattern, WalkDirection::Forward, {position, range.end})) != kNotFound;) {
        const PWRange match = batch.pattern.GetRangeAt(found);
        position = match.end;
        if (!AcceptMatch(batch.query.wholeWord, match) || !IsReplaceable(text, match, batch.query.text))
            continue;

        const int formerLength = text.GetLength();
        text.SetText(AdaptReplacementCase(text.GetText(match), batch.replacement), match, true);
        const int growth = text.GetLength() - formerLength;
        position += growth;
        range.end += growth;
        if (batch.caret > match.start)
            batch.caret = std::max(batch.caret, match.end) + growth;
        ++batch.count;
    }
    return range;
}
