#include "panes/find/PWDocFindReplace.h"
#include "core/PWScopedHandler.h"
#include "editing/find/WordOccurrences.h"
#include "platform/dialogs/PWDialogFactory.h"

#include "editing/find/TextMatching.h"
#include "panes/text/PWTextDisplay.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tables/keys/NumberedStrings.h"
#include "text/PWTextUpdateBlocker.h"

using namespace TextMatching;

PWSPText* PWDocFindReplace::GetScreenplayText() const {
    auto* text = dynamic_cast<PWSPText*>(GetEngineText());
    return text && text->GetElementList() ? text : nullptr;
}

// ---- The elements that are searched

void PWDocFindReplace::UpdateElementFilter() {
    mExcludedElements.clear();
    if (const PWSPText* text = GetScreenplayText()) {
        for (const PWElement& element : *text->GetElementList()) {
            if (!text->GetData().searchedElements.IsEnabledOrAdd(element.GetName()))
                mExcludedElements.insert(element.GetName());
        }
    }
}

bool PWDocFindReplace::IsSearchedAt(const PWStyledText& text, int offset) const {
    const PWSPText* script = mExcludedElements.empty() ? nullptr : GetScreenplayText();
    const PWElement* element =
        script ? script->GetElementList()->FindElementByStyleSheetID(text.GetStyleSheetID(PWRangeSpec(offset)))
               : nullptr;
    return !element || !mExcludedElements.contains(element->GetName());
}

bool PWDocFindReplace::AcceptMatch(bool wholeWord, const PWRange& range) const {
    return PWEngineFindReplace::AcceptMatch(wholeWord, range) && IsSearchedAt(*GetEngineText(), range.start);
}

// ---- Dual dialogue

bool PWDocFindReplace::ColumnHoldsMatch(const PWStyledText& column, const PWTextPattern& pattern) const {
    const auto read = [&](int offset) { return GetSearchedCharAt(column, offset); };
    PWRange rest = column.GetWholeRange();
    for (int found; (found = pattern.SearchForward(read, rest)) != kNotFound;
         rest.start = found + pattern.GetLength()) {
        if ((!pattern.IsWholeWord() || IsWholeWordMatch(column, pattern.GetRangeAt(found))) &&
            IsSearchedAt(column, found))
            return true;
    }
    return false;
}

int PWDocFindReplace::FindBlockWithMatch(const PWTextPattern& pattern, WalkDirection direction,
                                         const PWRange& range) const {
    PWSPText& text = *GetScreenplayText();
    int found = kNotFound;
    if (range.IsEmpty())
        return found;
    text.VisitEmbeddedRefs(direction, range, [&](const PWEmbeddedRef& object, int offset) {
        if (object.GetKind() != EmbedKind::DualDialogue || !text.MayExpandDualDialogueAt(offset))
            return PWVisitorStatus::Continue;
        const PWEmbeddedDualDialogue block(&text, object);
        if (!ColumnHoldsMatch(*block.GetLeftText(), pattern) && !ColumnHoldsMatch(*block.GetRightText(), pattern))
            return PWVisitorStatus::Continue;
        found = offset;
        return PWVisitorStatus::Stop;
    });
    return found;
}

int PWDocFindReplace::Search(const PWTextPattern& pattern, WalkDirection direction, int position) {
    const int found = PWEngineFindReplace::Search(pattern, direction, position);
    PWSPText* text = GetScreenplayText();
    if (!text)
        return found;

    const bool forward = direction == WalkDirection::Forward;
    const PWRange passed = forward ? PWRange(position, found == kNotFound ? text->GetLength() : found + 1)
                                   : PWRange(std::max(found, 0), position);
    const int block = FindBlockWithMatch(pattern, direction, passed);
    if (block == kNotFound)
        return found;

    const PWScopedHandler keepOpen = text->KeepDualDialogueOpen();
    const PWRange speeches = text->BeginEditDualDialogue(PWRangeSpec(block));
    if (speeches.IsNull())
        return found;
    // The open block has lengthened the text: the search still runs to its end.
    SetLimit(text->GetLength());
    const int start = forward ? speeches.start : speeches.end;
    SelectRange({start, start});
    return PWEngineFindReplace::Search(pattern, direction, start);
}

// ---- Replace All

int PWDocFindReplace::ReplaceAll(const FindQuery& query, const std::string& replacement) {
    if (PWSPText* text = GetScreenplayText()) {
        text->EndEditDualDialogue();
        GetTextDisplay()->UpdateSelectionDisplay();
    }
    return PWEngineFindReplace::ReplaceAll(query, replacement);
}

void PWDocFindReplace::ReplaceThroughout(Batch& batch) {
    PWEngineFindReplace::ReplaceThroughout(batch);
    const PWSPText* text = GetScreenplayText();
    if (!text)
        return;
    for (int offset = 0; (offset = FindBlockWithMatch(batch.pattern, WalkDirection::Forward,
                                                      {offset, text->GetLength()})) != kNotFound;)
        offset = ReplaceInBlock(batch, offset);
}

/// Unfolded, the speeches keep their notes in place, and get revision marks and tracked changes like any others.
int PWDocFindReplace::ReplaceInBlock(Batch& batch, int offset) {
    PWSPText& text = *GetScreenplayText();
    const int unitsAfter = text.GetLength() - offset - PWEmbeddedRef::kLength;
    const int formerLength = text.GetLength();
    const int caret = batch.caret;

    if (const PWRange speeches = text.ExpandDualDialogue(offset); !speeches.IsNull()) {
        // Folding them as an open block leaves out whatever dialogue follows.
        text.SetDualDialogueEditRange(ReplaceInRange(batch, speeches));
        text.SwitchDualDialogueEdit({}, kNotFound);
    }
    batch.caret = caret > offset ? caret + text.GetLength() - formerLength : caret;
    return text.GetLength() - unitsAfter;
}

// ---- The ends of the script

bool PWDocFindReplace::OnReachedEnd() {
    return AskToContinue(strings::kFindReachedEnd);
}

bool PWDocFindReplace::OnReachedBeginning() {
    return AskToContinue(strings::kFindReachedBeginning);
}

bool PWDocFindReplace::OnReachedSelectionEnd() {
    return AskToContinue(strings::kFindReachedSelectionEnd);
}

bool PWDocFindReplace::OnReachedSelectionBeginning() {
    return AskToContinue(strings::kFindReachedSelectionBeginning);
}

bool PWDocFindReplace::AskToContinue(const PWStringResource& question) const {
    PWStyledText* text = GetEngineText();
    if (!text)
        return false;
    GetTextDisplay()->RefreshAll();
    // The script stays as it was drawn while the question is open.
    const PWTextUpdateBlocker held(text, false);
    return PWDialogFactory::Message(question.GetString(), {}, DialogChoices::YesNo) == DialogResponse::Yes;
}

// ---- Spelling

void PWSpellCheckFindReplace::OnFinished() {
    PWDialogFactory::Message("Penwick has finished spell checking your script. ", "");
}

bool PWSpellCheckFindReplace::OnReachedEnd() {
    return PWDialogFactory::Message("Penwick has reached the end of your script. ",
                                    "Do you want to continue from the beginning?",
                                    DialogChoices::YesNo) == DialogResponse::Yes;
}

int PWSpellCheckFindReplace::ReplaceWordEverywhere(const std::string& word, const std::string& replacement) {
    mReplacedWord = word;
    const PWScopedHandler forget([this] { mReplacedWord.clear(); });
    return ReplaceAll({.text = word, .matchCase = true, .wholeWord = false}, replacement);
}

bool PWSpellCheckFindReplace::AcceptMatch(bool wholeWord, const PWRange& range) const {
    return PWDocFindReplace::AcceptMatch(wholeWord, range) &&
           (mReplacedWord.empty() || WordOccurrences::IsAcceptedOccurrence(*GetEngineText(), mReplacedWord, range.end));
}
