#include "spelling/PWSpellCheck.h"

#include "core/ranges/RangeSpecs.h"
#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "platform/spelling/SpellingNotifications.h"
#include "text/styled/PWSpellCheckDocData.h"

#include <algorithm>

namespace {

constexpr std::string_view kTrimmed = "\t\r\n ";
/// Where a document's words are split before each piece is ignored.
constexpr std::string_view kWordSeparators = " \\-";
/// How far back the tests of excuses look.
constexpr int kDotsLookBack = 9;
constexpr int kRepeatLookBack = 3;

const PWDocumentRangeSpec kWholeText;

} // namespace

std::vector<std::string> PWSpellCheck::SplitWord(const std::string& word) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start <= word.size();) {
        const std::size_t end = std::min(word.find_first_of(kWordSeparators, start), word.size());
        if (end > start)
            pieces.push_back(word.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

namespace {

/// The word unit's first character, as the tests of excuses look at it; none for no word.
char FirstByteOf(const PWSpellWord& word) {
    return word.wordText.c_str()[0];
}

} // namespace

PWSpellCheck::PWSpellCheck(PWSpellCheckDocData* docData, std::unique_ptr<PWIgnoreUncapPolicy> policy)
    : mDocData(docData), mWordPolicy(policy ? std::move(policy) : std::make_unique<PWIgnoreUncapPolicy>()) {}

PWSpellCheck::~PWSpellCheck() = default;

std::string PWSpellCheck::Straightened(std::string text) {
    PWStringUtils::MakeStraightQuotes(text);
    return text;
}

// ---- Checking

std::vector<PWSpellResult> PWSpellCheck::CheckRange(const PWRangeSpec& range, SpellCheckMode mode) {
    std::vector<PWSpellResult> findings;
    const PWRange resolved = ResolveRange(range);
    for (int p = resolved.start; p < resolved.end;) {
        p = CheckSentenceAt(p, resolved.end, mode, findings);
        if (p < 0)
            break;
    }
    return findings;
}

int PWSpellCheck::CheckSentenceAt(int offset, int end, SpellCheckMode mode, std::vector<PWSpellResult>& findings) {
    const Sentence sentence = GetSentenceAt(offset);
    if (sentence.range.end <= sentence.range.start)
        return offset + 1;
    PWSpellCheckDocData* docData = GetDocData();
    if (!docData)
        return offset + 1;

    // The engine's offsets count from the first character that is kept, so the trimmed start is added back.
    const std::string straight = Straightened(sentence.text);
    const std::size_t first = straight.find_first_not_of(kTrimmed);
    const std::size_t last = straight.find_last_not_of(kTrimmed);
    if (first == std::string::npos)
        return sentence.range.end;
    const std::string prepared = straight.substr(first, last - first + 1);
    const int leading = static_cast<int>(PWStringUtils::GetWStringFromUTF8(straight.substr(0, first)).size());
    // An offset in the sentence's text, less the spaces before it that the text does not have.
    const auto inText = [&](int at) {
        const auto before = std::ranges::lower_bound(sentence.spaces, at);
        return sentence.range.start + at - static_cast<int>(before - sentence.spaces.begin());
    };

    const std::optional<std::vector<PWRange>> runs = GetSentenceRuns(sentence.range);
    for (PWSpellResult finding :
         PWSpellCheckEngine::CheckTextForDocument(prepared, mode, &docData->ignoreAllWords, docData->engineTag)) {
        finding.findingRange = {inText(finding.findingRange.start + leading),
                                inText(finding.findingRange.end + leading)};
        const std::vector<PWRange> pieces =
            runs ? SplitFinding(finding.findingRange, sentence.range, *runs) : std::vector<PWRange>();
        if (pieces.size() == 1)
            finding.findingRange = pieces.front();
        if (finding.findingRange.start > end || finding.findingRange.end > end || FilterFinding(finding))
            continue;
        if (pieces.size() < 2) {
            findings.push_back(finding);
            continue;
        }
        if (FilterFinding({finding.findingKind, {pieces.front().start, pieces.back().end}}))
            continue;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            findings.push_back({finding.findingKind, pieces[i], i == 0, i + 1 == pieces.size()});
    }
    return sentence.range.end;
}

// A finding counts the characters of the sentence's text, which the runs hold in turn: the run where it starts is
// the last one that begins at or before its start in that count.
std::vector<PWRange> PWSpellCheck::SplitFinding(const PWRange& finding, const PWRange& sentence,
                                                const std::vector<PWRange>& runs) {
    if (finding.start < sentence.start || sentence.end < finding.end)
        return {};
    std::vector<int> before(runs.size());
    for (std::size_t i = 1; i < runs.size(); ++i)
        before[i] = before[i - 1] + runs[i - 1].GetLength();
    const int skip = finding.start - sentence.start;
    const auto first = std::ranges::upper_bound(before, skip);
    if (first == before.begin())
        return {};
    std::vector<PWRange> pieces;
    int remaining = finding.end - finding.start;
    for (auto i = static_cast<std::size_t>(first - before.begin() - 1); i < runs.size() && remaining >= 1; ++i) {
        const int start = runs[i].start + (pieces.empty() ? skip - before[i] : 0);
        if (start >= runs[i].end)
            continue;
        const int end = std::min(runs[i].end, start + remaining);
        remaining -= end - start;
        pieces.emplace_back(start, end);
    }
    return pieces;
}

bool PWSpellCheck::IsIgnoredRange(const PWRange& range) const {
    const PWSpellCheckDocData* docData = GetDocData();
    return docData && docData->ignoredRanges.Contains(range);
}

bool PWSpellCheck::FilterFinding(const PWSpellResult& finding) const {
    const PWRange& range = finding.findingRange;
    switch (finding.findingKind) {
    case SpellFinding::Misspelled:
        return IsIgnoredRange(range) || ShouldSkipWord(range);
    case SpellFinding::RepeatedWord:
        return !PWSpellCheckEngine::GetCheckRepeatedWords() || IsIgnoredRange(range) || IsRepetitionExcused(range) ||
               RepeatsAcrossStruckText(range);
    case SpellFinding::Uncapitalized:
        return !PWSpellCheckEngine::GetCheckCapitalization() || IsIgnoredRange(range) || IsCapitalizationExcused(range);
    default:
        return false;
    }
}

// A sentence may start after an opening parenthesis, or after an ellipsis that carries on the one before. A full stop
// with no space after it is inside a word, as those of "a.m." and "e.g." are, and the letters after it start nothing;
// the unit before the word begins with it only then, since the scanner passes over spaces.
bool PWSpellCheck::IsCapitalizationExcused(const PWRange& range) const {
    const auto firstByteAt = [this](int offset) { return FirstByteOf(GetWordAt(offset)); };
    int p = range.start;
    int dots = 0;
    if (p > 0) {
        --p;
        char c = firstByteAt(p);
        if (c == '(' || c == '.')
            return true;
        for (int step = 0; step < kDotsLookBack && p >= 0; ++step) {
            if (c != ' ' && c != '\t' && c != '.' && c != '\r')
                break;
            if (c == '.')
                ++dots;
            --p;
            c = firstByteAt(p);
        }
        if (dots > 1)
            return true;
    }
    return mWordPolicy->ShouldIgnore(range);
}

// A word repeated across a paragraph break, or after a symbol, is meant.
bool PWSpellCheck::IsRepetitionExcused(const PWRange& range) const {
    const auto firstByteAt = [this](int offset) { return FirstByteOf(GetWordAt(offset)); };
    int p = range.start - 1;
    char c = firstByteAt(p);
    if (c == '\r' || c == '\n')
        return true;
    for (int step = 0; step < kRepeatLookBack && p >= 0; ++step) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return !ascii::IsAlnum(c);
        --p;
        c = firstByteAt(p);
    }
    return false;
}

PWSpellResult PWSpellCheck::FindNextFinding(const PWRangeSpec& range, SpellCheckMode mode) const {
    const PWSpellCheckDocData* docData = GetDocData();
    if (!docData || !PWSpellCheckEngine::IsEngineAvailable())
        return {};
    const PWRange resolved = ResolveRange(range);
    int e = resolved.start;
    if (e == 0)
        PWSpellCheckEngine::StartFromBeginning(1, mode);
    while (e < resolved.end) {
        const PWSpellWord word = GetWordAt(e);
        if (!word.found)
            break;
        e = word.wordExtent.end;
        if (word.wordText.empty())
            continue;
        const SpellFinding kind = PWSpellCheckEngine::CheckWord(word.wordText, mode, docData->engineTag);
        if (kind == SpellFinding::None)
            continue;
        std::u16string units = PWStringUtils::GetWStringFromUTF8(word.wordText);
        while (units.size() > 1 && std::u16string_view(u"!.?,;\r").find(units.back()) != std::u16string_view::npos)
            units.pop_back();
        const int start = word.wordExtent.start;
        const PWSpellResult finding{kind, {start, start + static_cast<int>(units.size())}};
        if (!FilterFinding(finding))
            return finding;
    }
    return {};
}

void PWSpellCheck::MergeFindingParts(std::vector<PWSpellResult>& findings) {
    for (auto first = findings.begin(); first != findings.end(); ++first) {
        if (!first->isFirstPart || first->isLastPart)
            continue;
        const auto last =
            std::find_if(first + 1, findings.end(), [](const auto& f) { return f.isLastPart && !f.isFirstPart; });
        if (last == findings.end())
            continue;
        first->findingRange.end = last->findingRange.end;
        first->isLastPart = true;
        first = findings.erase(first + 1, last + 1) - 1;
    }
}

// ---- What the writer says about words

void PWSpellCheck::AddIgnoredRange(const PWRange& range) {
    if (PWSpellCheckDocData* docData = GetDocData())
        docData->ignoredRanges.Insert(range);
}

void PWSpellCheck::IgnoreInAllCases(const std::string& word) {
    const PWSpellCheckDocData* docData = GetDocData();
    PWSpellCheckEngine::IgnoreWordInAllCases(word, docData ? docData->engineTag : 0);
}

void PWSpellCheck::IgnoreAll(const std::string& word) {
    if (word.empty())
        return;
    const std::string straight = Straightened(word);
    if (!PWSpellCheckEngine::IsEngineAvailable())
        return;
    if (PWSpellCheckDocData* docData = GetDocData()) {
        docData->ignoreAllWords.insert(straight);
        if (!PWSpellCheckEngine::IgnoreWordInAllCases(straight, docData->engineTag))
            UpdateSpellingCache();
    }
    InvalidateRange(kWholeText, false);
}

void PWSpellCheck::IgnoreAllAsTyped(const std::string& word) {
    if (word.empty() || !PWSpellCheckEngine::IsEngineAvailable())
        return;
    if (PWSpellCheckDocData* docData = GetDocData())
        docData->ignoreAllWords.insert(word);
    if (!PWSpellCheckEngine::IgnoreWord(word, 0))
        UpdateSpellingCache();
    InvalidateRange(kWholeText, false);
}

void PWSpellCheck::Learn(const std::string& word) {
    if (word.empty() || !PWSpellCheckEngine::IsEngineAvailable())
        return;
    PWSpellCheckEngine::LearnWord(word);
    InvalidateRange(kWholeText, false);
}

void PWSpellCheck::Unlearn(const std::string& word) {
    if (word.empty() || !PWSpellCheckEngine::IsEngineAvailable())
        return;
    PWSpellCheckEngine::UnlearnWord(word);
    InvalidateRange(kWholeText, false);
}

// The engine keeps what it was told to ignore when it restarts, and reads its dictionaries again only for another
// language, so the words of other documents and of the script's own vocabulary stay ignored.
void PWSpellCheck::RegisterIgnoredWords(const std::set<std::string>& words) {
    PWSpellCheckEngine::Reload(0);
    if (!GetDocData())
        return;
    for (const std::string& word : words) {
        for (const std::string& piece : SplitWord(word))
            IgnoreInAllCases(piece);
    }
}

void PWSpellCheck::UpdateSpellingCache() {
    PWSpellCheckDocData* docData = GetDocData();
    if (!docData || !PWSpellCheckEngine::IsEngineAvailable())
        return;
    mNotificationCenter.PostGenericNotification(notifications::kUpdateSpellingCache);
    for (const std::string& word : docData->ignoreAllWords)
        PWSpellCheckEngine::IgnoreWord(word, docData->engineTag);
    InvalidateRange(kWholeText, false);
}

bool PWSpellCheck::IsIgnored(const std::string& word) const {
    const PWSpellCheckDocData* docData = GetDocData();
    return docData && docData->ignoreAllWords.contains(word);
}

void PWSpellCheck::FinishChecking(int reason) {
    PWSpellCheckEngine::FinishChecking(reason);
}

void PWSpellCheck::AddUpdateCacheObserver(PWObserver* observer) {
    mNotificationCenter.AddObserver(observer, notifications::kUpdateSpellingCache);
}

void PWSpellCheck::RemoveUpdateCacheObserver(PWObserver* observer) {
    mNotificationCenter.RemoveObserver(observer, notifications::kUpdateSpellingCache);
}
