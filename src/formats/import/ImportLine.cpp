#include "formats/import/ImportLine.h"

#include "core/strings/Ascii.h"
#include "core/strings/PWStringUtils.h"
#include "tables/ScriptWords.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kLineEnds = "\r\n";
constexpr std::u16string_view kDelimiters = u"\t\r\n \"`@#&()*+,./:;=[]^{|}~\x85";

/// Whether each unit below 0x100 is one of the delimiters: every unit of every imported line is looked up.
constexpr std::array<bool, 0x100> kIsDelimiter = [] {
    std::array<bool, 0x100> table{};
    for (const char16_t unit : kDelimiters)
        table[unit] = true;
    return table;
}();
constexpr std::string_view kPageWord = "Page ";
constexpr std::size_t kLongestSceneNumber = 6;
constexpr int kMostSceneNumberLetters = 2;
constexpr int kHighestSceneNumber = 999;
constexpr std::size_t kLongestPageNumber = 5;
constexpr std::size_t kLongestPageLabel = 10;
constexpr int kPageNumberLimit = 500;
/// Where a speech breaks at the foot of a page. Read as a line of the script, it would pass for a scene heading.
constexpr std::string_view kSpeechBreakMark = "(MORE)";
/// Hangul's first letter: no character before it is wide.
constexpr UChar32 kFirstWideCharacter = 0x1100;

/// A small letter that capitals would change. "ß" has no capital in common use and stays as it is in words set in
/// capitals ("EXT. STRAßE"), so it is no sign of small letters there.
bool IsSmall(char16_t unit) {
    return u_islower(unit) && u_toupper(unit) != unit;
}

bool IsCapital(char16_t unit) {
    return u_isupper(unit) || (u_islower(unit) && !IsSmall(unit));
}

bool IsBlank(unsigned char byte) {
    return byte <= ' ';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsSceneNumber(std::string_view token) {
    const auto digits = std::ranges::count_if(token, ascii::IsDigit);
    const auto letters = std::ranges::count_if(token, ascii::IsAlpha);
    const auto dots = std::ranges::count(token, '.');
    return digits > 0 && letters <= kMostSceneNumberLetters && dots <= 1 && digits + letters + dots == std::ssize(token);
}

} // namespace

std::vector<SourceLine> SplitIntoLines(std::string_view text) {
    std::vector<SourceLine> lines;
    std::string_view breaks;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of(kLineEnds));
        const int count = static_cast<int>(breaks.size());
        lines.push_back({line, std::max(count - 1, 0), count > 1 && breaks != kLineEnds});
        text.remove_prefix(line.size());
        breaks = text.substr(0, text.find_first_not_of(kLineEnds));
        text.remove_prefix(breaks.size());
    }
    return lines;
}

int CountColumns(std::u16string_view text) {
    int columns = 0;
    for (std::size_t index = 0; index < text.size();) {
        UChar32 character = 0;
        U16_NEXT(text.data(), index, text.size(), character);
        // Every line is measured: the alphabets before the first wide one take no look-up.
        if (character < kFirstWideCharacter) {
            ++columns;
            continue;
        }
        const auto width = static_cast<UEastAsianWidth>(u_getIntPropertyValue(character, UCHAR_EAST_ASIAN_WIDTH));
        columns += width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
    }
    return columns;
}

ImportLine::ImportLine(const SourceLine& source, ImportMode mode, bool continuesAbove)
    : words(Trim(source.text)), breaksBefore(source.breaksBefore), followsEmptyLine(source.followsEmptyLine),
      continuesAbove(continuesAbove) {
    const auto isIndent = [](char byte) { return byte == ' ' || byte == '\t'; };
    indent = static_cast<int>(std::count_if(source.text.data(), words.data(), isIndent));
    if (!continuesAbove)
        TakeSceneNumber(mode);
    // On a page the heading's words begin where a heading without numbers begins, whatever stands in the margin.
    if (mode == ImportMode::Layout && !sceneNumber.empty() && !words.empty())
        indent = static_cast<int>(words.data() - source.text.data());
    text = PWStringUtils::GetWStringFromUTF8(words);
    PWStringUtils::MakeStraightQuotes(text);
    columns = CountColumns(text);
    if (text.empty())
        return;
    NotePunctuation();
    NoteCapitals();
    for (std::size_t at = 0; at < text.size(); ++at)
        wordCount += !IsDelimiter(text[at]) && (at == 0 || IsDelimiter(text[at - 1]));
}

bool ImportLine::IsDelimiter(char16_t unit) {
    return unit < kIsDelimiter.size() && kIsDelimiter[unit];
}

/// A number stands at both ends of its heading; taken from finished pages, it may also come as a line of its own.
void ImportLine::TakeSceneNumber(ImportMode mode) {
    if (mode == ImportMode::Layout && IsSceneNumber(words)) {
        sceneNumber = std::exchange(words, {});
        return;
    }
    const std::string_view token = words.substr(0, words.find(' '));
    if (token.size() > kLongestSceneNumber || words.size() <= 2 * token.size() || !IsSceneNumber(token))
        return;
    if (std::ranges::none_of(token, ascii::IsAlpha) && PWStringUtils::ParseLong(token) > kHighestSceneNumber)
        return;
    const std::string_view rest = words.substr(token.size(), words.size() - 2 * token.size());
    const std::u16string letters = PWStringUtils::GetWStringFromUTF8(rest);
    if (words.ends_with(token) && IsBlank(rest.back()) && std::ranges::none_of(letters, IsSmall) &&
        std::ranges::any_of(letters, u_isalnum)) {
        sceneNumber = token;
        words = Trim(rest);
    }
}

void ImportLine::NotePunctuation() {
    hasOpenParen = text.find(u'(') != text.npos;
    startsWithParen = text.starts_with(u'(');
    hasCloseParen = text.find(u')') != text.npos;
    endsWithParen = text.ends_with(u')');
    endsSentence = ascii::IsSentenceEnd(text.back());
}

void ImportLine::NoteCapitals() {
    const auto firstLetter = std::ranges::find_if(text, u_isalpha);
    if (firstLetter == text.end())
        return;
    firstLetterCapital = IsCapital(*firstLetter);
    firstWordCaps = std::all_of(firstLetter, std::find_if(firstLetter, text.end(), IsDelimiter), IsCapital);
    endsUpper = IsCapital(text.back());
    // An alphabet without capitals says nothing about its elements by having no small letters.
    const auto end = endsWithParen && !startsWithParen ? std::ranges::find(text, u'(') : text.end();
    allCaps = std::any_of(text.begin(), end, IsCapital) && std::none_of(text.begin(), end, IsSmall);
}

bool ImportLine::IsPageFurniture() const {
    // "70." at the end of a paragraph is the paragraph's last word.
    if (continuesAbove)
        return false;
    if (wordCount == 2) {
        return text.size() <= kLongestPageLabel && words.starts_with(kPageWord) &&
               ascii::IsDigit(words[kPageWord.size()]);
    }
    return wordCount == 1 &&
           (IsOneOf(words, kContinuationMarkers) || words == kSpeechBreakMark || (text.size() <= kLongestPageNumber && ascii::IsDigit(words[0]) &&
                                                     PWStringUtils::ParseLong(words) < kPageNumberLimit));
}
