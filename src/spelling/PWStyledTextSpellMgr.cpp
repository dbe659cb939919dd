#include "spelling/PWStyledTextSpellMgr.h"

#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "core/strings/PWWordScanner.h"
#include "core/styles/PWFontSpec.h"
#include "spelling/PWSpellingInvalidateRangeMessage.h"
#include "text/PWStyledText.h"
#include "text/styled/PWStyleWalker.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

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

PWRange PWStyledTextSpellMgr::ResolveRange(const PWRangeSpec& range) const {
    const PWStyledText* text = GetText();
    return text ? text->ResolveRange(range) : PWRange(INT_MAX, 0);
}

namespace {

/// Struck-out text, as a comparison shows what the other draft no longer has, and text deleted with changes tracked.
bool IsStruck(PWStyleWalker& run) {
    return (run.GetStyleBits() & PWStyleBits::Strikeout) != 0 || run.GetTrackedDeletionNumber() != 0;
}

bool IsStruckAt(const PWStyledText& text, int offset) {
    PWStyleWalker run(text, PWRangeSpec(offset, offset + 1));
    return run.Current() && IsStruck(run);
}

bool IsBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n';
}

bool IsStop(char16_t unit) {
    return unit == u'.' || unit == u'!' || unit == u'?';
}

/// Whether all that the reader would see of the sentence ending before the offset is struck out: back to a stop
/// that stands, or to the paragraph's start, every character but blanks is.
bool IsWhollyStruckBefore(const PWStyledText& text, int offset) {
    for (int at = offset - 1; at >= 0; --at) {
        const char16_t character = text.GetCharAt(at);
        if (character == u'\r' || character == u'\n')
            return true;
        if (IsBlank(character))
            continue;
        if (!IsStruckAt(text, at))
            return IsStop(character);
    }
    return true;
}

/// Whether the two sentences of the text that meet at the offset read as one: every stop between them is struck
/// out, so that the script as it now stands runs on from the one into the other. A paragraph's end always parts them,
/// and so does a sentence struck out whole, which the reader does not see: the next one starts a sentence.
bool RunsOnOverStruckStop(const PWStyledText& text, int offset) {
    if (offset <= 0 || offset >= text.GetLength())
        return false;
    bool stopped = false;
    for (int at = offset - 1; at >= 0; --at) {
        const char16_t character = text.GetCharAt(at);
        if (character == u'\r' || character == u'\n')
            return false;
        if (character == u' ')
            continue;
        if (!IsStop(character))
            return stopped && !IsWhollyStruckBefore(text, at + 1);
        if (!IsStruckAt(text, at))
            return false;
        stopped = true;
    }
    return false;
}

/// Visits each place in the range where struck text meets text that is not, as its offset in the text and as the
/// number of characters before it in the range that belong to no embedded object; an object parts nothing. Answers
/// how many such characters the range holds.
int ForEachStruckMeeting(const PWStyledText& text, const PWRange& range,
                         const std::function<bool(int offset, int characters)>& visit) {
    int characters = 0;
    std::optional<bool> struck;
    for (PWStyleWalker run(text, PWRangeSpec(range.start, range.end)); run.Current();) {
        if (run.GetStyleRef())
            continue;
        const bool runStruck = IsStruck(run);
        const PWRange runRange = run.GetClippedRange();
        if (struck && *struck != runStruck && !visit(runRange.start, characters))
            break;
        struck = runStruck;
        characters += runRange.GetLength();
    }
    return characters;
}

/// Where struck text meets text that is not, with no blank between, the two are words apart: a space goes between
/// them in the sentence's text, and none of its sentence ends there.
void SeparateStruckRuns(const PWStyledText& text, PWSpellCheck::Sentence& sentence) {
    std::vector<int> meetings; // in units of the sentence's text, which has no embedded objects
    const int length = ForEachStruckMeeting(text, sentence.range, [&](int, int characters) {
        meetings.push_back(characters);
        return true;
    });
    if (meetings.empty())
        return;
    std::u16string units = PWStringUtils::GetWStringFromUTF8(sentence.text);
    // A text whose displayed form has another length than its characters (a change of case that does) keeps its
    // sentence as it is, since the places would not be true.
    if (static_cast<int>(units.size()) != length)
        return;
    int added = 0;
    for (const int meeting : meetings) {
        const int place = meeting + added;
        if (IsBlank(units[place - 1]) || IsBlank(units[place]))
            continue;
        units.insert(units.begin() + place, u' ');
        sentence.spaces.push_back(place);
        ++added;
    }
    if (added > 0)
        sentence.text = PWStringUtils::GetUTF8FromWideChars(units);
}

/// A word ends where struck text meets text that is not, as the sentences of spelling as you type part them.
void EndAtStruckMeeting(const PWStyledText& text, PWWordScanner::Word& word) {
    int end = word.end;
    ForEachStruckMeeting(text, {word.start, word.end}, [&](int offset, int) {
        end = offset;
        return false;
    });
    if (end == word.end)
        return;
    // The scanner takes one unit of the word for each offset of the text.
    std::u16string units = PWStringUtils::GetWStringFromUTF8(word.text);
    units.resize(std::min<std::size_t>(units.size(), end - word.start));
    word.text = PWStringUtils::GetUTF8FromWideChars(units);
    word.end = end;
}

} // namespace

PWSpellWord PWStyledTextSpellMgr::GetWordAt(int offset) const {
    const PWStyledText* text = GetText();
    if (!text)
        return {};
    PWWordScanner::Word word = PWWordScanner(*text).NextWord(offset);
    if (word.found)
        EndAtStruckMeeting(*text, word);
    return {word.text, {word.start, word.end}, word.found};
}

PWSpellCheck::Sentence PWStyledTextSpellMgr::GetSentenceAt(int offset) const {
    const PWStyledText* text = GetText();
    if (!text)
        return {};
    int start = text->GetSentenceStart(offset);
    while (RunsOnOverStruckStop(*text, start)) {
        const int earlier = text->GetSentenceStart(start - 1);
        if (earlier >= start)
            break;
        start = earlier;
    }
    int end = text->GetSentenceEnd(start);
    while (RunsOnOverStruckStop(*text, end)) {
        const int later = text->GetSentenceEnd(end);
        if (later <= end)
            break;
        end = later;
    }
    Sentence sentence{Straightened(text->GetText({start, end}, kAsDisplayed)), {start, end}};
    SeparateStruckRuns(*text, sentence);
    return sentence;
}

bool PWStyledTextSpellMgr::RepeatsAcrossStruckText(const PWRange& range) const {
    const PWStyledText* text = GetText();
    if (!text || range.start <= 0 || range.start >= text->GetLength())
        return false;
    for (int before = range.start - 1; before >= 0; --before) {
        const char16_t character = text->GetCharAt(before);
        if (character == u'\r' || character == u'\n')
            return false;
        if (!IsBlank(character))
            return IsStruckAt(*text, before) != IsStruckAt(*text, range.start);
    }
    return false;
}

// The sentence's text leaves out the characters of embedded objects, which still take offsets in the text. The runs
// are walked once for the sentence, not once for each finding: a long paragraph marked all over has as many runs as
// marks.
std::optional<std::vector<PWRange>> PWStyledTextSpellMgr::GetSentenceRuns(const PWRange& sentence) const {
    const PWStyledText* text = GetText();
    if (!text || !text->IsScreenplayText())
        return std::nullopt;
    std::vector<PWRange> runs;
    for (PWStyleWalker run(*text, PWRangeSpec(sentence.start, sentence.end)); run.Current();) {
        const PWRange range = run.GetClippedRange();
        if (run.GetStyleRef() || range.IsEmpty())
            continue;
        if (!runs.empty() && runs.back().end == range.start)
            runs.back().end = range.end;
        else
            runs.push_back(range);
    }
    return runs;
}

void PWStyledTextSpellMgr::AddIgnoreWords(const std::set<std::string>& words) {
    for (const std::string& word : words) {
        for (const std::string& piece : SplitWord(word))
            IgnoreInAllCases(piece);
    }
}
