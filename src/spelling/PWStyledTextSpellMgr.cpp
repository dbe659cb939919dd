#include "spelling/PWStyledTextSpellMgr.h"

#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWWordScanner.h"
#include "spelling/PWSpellingInvalidateRangeMessage.h"
#include "text/PWStyledText.h"
#include "text/styled/PWStyleWalker.h"

#include <climits>

PWStyledTextSpellMgr::PWStyledTextSpellMgr(PWStyledText* text, std::unique_ptr<PWIgnoreUncapPolicy> policy)
    : PWSpellCheck(nullptr, std::move(policy)) {
    SetText(text);
}

void PWStyledTextSpellMgr::SetText(PWStyledText* text) {
    mText = text;
    mTextRef = text ? text->weak_from_this() : std::weak_ptr<PWStyledText>();
    mShared = !mTextRef.expired();
}

PWStyledText* PWStyledTextSpellMgr::GetText() const {
    if (mShared && mTextRef.expired())
        return nullptr;
    return mText;
}

void PWStyledTextSpellMgr::InvalidateRange(const PWRangeSpec& range, bool priority) {
    if (PWStyledText* text = GetText())
        pw::Notifications().PostNotification(
            PWSpellingInvalidateRangeMessage(text->ResolveRange(range), priority, this), text);
}

PWSpellCheckDocData* PWStyledTextSpellMgr::GetDocData() const {
    if (PWSpellCheckDocData* given = PWSpellCheck::GetDocData())
        return given;
    PWStyledText* text = GetText();
    return text ? &text->GetSpellCheckData() : nullptr;
}

PWSpellWord PWStyledTextSpellMgr::GetWordAt(int offset) const {
    const PWStyledText* text = GetText();
    if (!text)
        return {};
    const PWWordScanner::Word word = PWWordScanner(*text).NextWord(offset);
    return {word.text, {word.start, word.end}, word.found};
}

PWRange PWStyledTextSpellMgr::ResolveRange(const PWRangeSpec& range) const {
    const PWStyledText* text = GetText();
    return text ? text->ResolveRange(range) : PWRange(INT_MAX, 0);
}

PWSpellCheck::Sentence PWStyledTextSpellMgr::GetSentenceAt(int offset) const {
    const PWStyledText* text = GetText();
    if (!text)
        return {};
    const int start = text->GetSentenceStart(offset);
    const int end = text->GetSentenceEnd(start);
    return {Straightened(text->GetText({start, end}, kAsDisplayed)), {start, end}};
}

// The sentence's text leaves out the characters of embedded objects, which still take offsets in the text, so a
// finding on it is laid over the runs of the text that are not objects.
std::vector<PWRange> PWStyledTextSpellMgr::SplitFinding(const PWRange& finding, const PWRange& sentence,
                                                        const std::string& /*sentenceText*/) const {
    const PWStyledText* text = GetText();
    if (!text || finding.start < sentence.start || sentence.end < finding.end || !text->IsScreenplayText())
        return {};
    std::vector<PWRange> pieces;
    int remaining = finding.end - finding.start;
    int skip = finding.start - sentence.start;
    for (PWStyleWalker run(*text, PWRangeSpec(sentence.start, sentence.end)); run.Current() && remaining >= 1;) {
        if (run.GetStyleRef())
            continue;
        const PWRange runRange = run.GetClippedRange();
        if (skip >= runRange.GetLength()) {
            skip -= runRange.GetLength();
            continue;
        }
        PWRange piece(runRange.start + skip, runRange.end);
        skip = 0;
        if (piece.GetLength() < remaining) {
            remaining -= piece.GetLength();
        } else {
            piece.end = piece.start + remaining;
            remaining = 0;
        }
        if (!pieces.empty() && pieces.back().end == piece.start)
            pieces.back().end = piece.end;
        else
            pieces.push_back(piece);
    }
    return pieces;
}

void PWStyledTextSpellMgr::AddIgnoreWords(const std::set<std::string>& words) {
    for (const std::string& word : words) {
        for (const std::string& piece : SplitWord(word))
            IgnoreInAllCases(piece);
    }
}
