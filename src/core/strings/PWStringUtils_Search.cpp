#include "core/strings/PWStringUtils.h"
#include "core/strings/WordReplacements.h"

#include "core/strings/Ascii.h"
#include "core/strings/IcuStrings.h"

#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>

#include <algorithm>
#include <memory>

namespace PWStringUtils {
namespace {

constexpr int kNotFound = -1;

int SignOf(std::strong_ordering order) {
    return order < 0 ? -1 : order > 0;
}

/// Capitals by the rules shared by every language: a search that ignores case must not depend on the desktop's
/// locale, in which (in Turkish, say) the capital of i is not I.
std::string CapitalsForMatching(std::string_view character) {
    return GetStdStringFromUnicodeString(GetUnicodeStringFromStdString(character).toUpper(icu::Locale::getRoot()));
}

/// A text in capitals that knows where its characters came from, since a capital can take more or fewer bytes.
struct CapitalsCopy {
    explicit CapitalsCopy(std::string_view source) {
        for (std::size_t position = 0; position < source.size();) {
            const std::size_t start = position;
            const bool malformed = NextCodePoint(source, position) < 0;
            const std::string_view character = source.substr(start, position - start);
            text += malformed ? std::string(character) : CapitalsForMatching(character);
            sourceOffsets.push_back(static_cast<int>(start));
            sourceOffsets.resize(text.size(), kNotFound);
        }
        sourceOffsets.push_back(static_cast<int>(source.size()));
    }

    std::string text;
    /// For each byte, and for the end; kNotFound in the middle of a character.
    std::vector<int> sourceOffsets;
};

bool IsWholeWord(std::string_view text, const PWGenericRange<int>& match, bool allowSuffix) {
    if (GetWordsBounds(text, text.substr(match.start, match.GetLength()), match.start) == match)
        return true;
    // The curly apostrophes share their first byte with the dashes and other marks, all of which end a name.
    constexpr char kTypographicMarkLead = '\xE2';
    const std::string_view rest = text.substr(match.end);
    return allowSuffix && (rest.empty() || rest.front() == '\'' || rest.front() == kTypographicMarkLead) &&
           GetWordBounds(text, match.start, false, true).start == match.start;
}

bool StartsWithTwoCapitals(std::string_view text) {
    return text.size() >= 2 && ascii::IsUpper(text[0]) && ascii::IsUpper(text[1]);
}

} // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
    // ASCII folds byte by byte, which spares converting most names.
    const auto isAscii = [](char byte) { return U8_IS_SINGLE(byte); };
    if (std::ranges::all_of(a, isAscii) && std::ranges::all_of(b, isAscii)) {
        const auto compare = [](char x, char y) { return ascii::ToLower(x) <=> ascii::ToLower(y); };
        return SignOf(std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(), compare));
    }
    return SignOf(
        GetUnicodeStringFromStdString(a).caseCompare(GetUnicodeStringFromStdString(b), U_FOLD_CASE_DEFAULT) <=> 0);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           GetUnicodeStringFromWideChars(a).caseCompare(GetUnicodeStringFromWideChars(b), U_FOLD_CASE_DEFAULT) == 0;
}

bool LessNoCase(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) < 0;
}

int CompareWideChars(std::u16string_view a, std::u16string_view b) {
    return SignOf(a <=> b);
}

int Find(std::string_view text, std::string_view pattern, bool ignoreCase) {
    if (!ignoreCase)
        return static_cast<int>(text.find(pattern));
    const auto found = std::ranges::search(text, pattern, {}, ascii::ToLower, ascii::ToLower).begin();
    return found == text.end() ? kNotFound : static_cast<int>(found - text.begin());
}

int FindWithCollation(std::string_view pattern, std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    thread_local const std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale::getUS(), status));
    auto* rules = dynamic_cast<icu::RuleBasedCollator*>(collator.get());
    if (!rules)
        return kNotFound;
    icu::StringSearch search(GetUnicodeStringFromStdString(pattern), GetUnicodeStringFromStdString(text), rules,
                             nullptr, status);
    const int index = search.first(status);
    return U_SUCCESS(status) ? index : kNotFound;
}

bool IsWordChar(char byte, bool periodsInWords, bool apostrophesInWords) {
    if (!ascii::IsPunct(byte))
        return !ascii::IsSpace(byte);
    return byte == '_' || (periodsInWords && byte == '.') || (apostrophesInWords && byte == '\'');
}

PWGenericRange<int> GetWordBounds(std::string_view text, int position, bool periodsInWords, bool apostrophesInWords) {
    const int length = static_cast<int>(text.size());
    if (position >= length)
        return {length, length};
    const auto inWord = [&](int index) { return IsWordChar(text[index], periodsInWords, apostrophesInWords); };
    int start = std::max(position - 1, 0);
    while (start > 0 && inWord(start))
        --start;
    while (start < length && !inWord(start))
        ++start;
    int end = start;
    while (end < length && inWord(end))
        ++end;
    return {start, end};
}

PWGenericRange<int> GetWordsBounds(std::string_view text, std::string_view find, int position) {
    PWGenericRange<int> bounds;
    int findPosition = 0;
    do {
        const auto wanted = GetWordBounds(find, findPosition, false, true);
        const auto found = GetWordBounds(text, position, false, true);
        bounds.end = found.end;
        if (found.start != position || found.GetLength() != wanted.GetLength())
            break;
        bounds.start = std::min(bounds.start, found.start);
        position = found.end + 1;
        findPosition = wanted.end + 1;
    } while (findPosition < std::ssize(find));
    return bounds;
}

std::vector<WordReplacement> FindWordReplacements(std::string_view text, std::string_view find,
                                                  std::string_view replacement, bool matchCapitals, bool wholeWord,
                                                  bool allowSuffix) {
    std::vector<WordReplacement> found;
    if (find.empty())
        return found;
    const CapitalsCopy capitals(text);
    const std::string wanted = CapitalsCopy(find).text;
    const std::string capitalReplacement = Uppercased(replacement);

    for (auto at = capitals.text.find(wanted); at != text.npos; at = capitals.text.find(wanted, at + wanted.size())) {
        const PWGenericRange<int> match(capitals.sourceOffsets[at], capitals.sourceOffsets[at + wanted.size()]);
        if (match.start == kNotFound || match.end == kNotFound || (wholeWord && !IsWholeWord(text, match, allowSuffix)))
            continue;
        const bool inCapitals = matchCapitals && StartsWithTwoCapitals(text.substr(match.start));
        found.push_back({match, std::string(inCapitals ? capitalReplacement : replacement)});
    }
    return found;
}

void ReplaceWords(std::string& text, std::string_view find, std::string_view replacement, bool matchCapitals,
                  bool wholeWord, bool allowSuffix) {
    std::string result;
    int copied = 0;
    for (const auto& [match, words] :
         FindWordReplacements(text, find, replacement, matchCapitals, wholeWord, allowSuffix)) {
        result.append(text, copied, match.start - copied).append(words);
        copied = match.end;
    }
    text = std::move(result.append(text, copied));
}

} // namespace PWStringUtils
