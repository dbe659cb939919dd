#include "core/strings/PWStringUtils.h"

#include "core/strings/Ascii.h"
#include "core/strings/IcuStrings.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>

namespace PWStringUtils {
namespace {

constexpr std::string_view kDots = "...";
constexpr std::string_view kEllipsis = "\u2026";

struct Quote {
    char16_t straight;
    char16_t opening;
    char16_t closing;
};
constexpr Quote kQuotes[] = {{u'\'', u'\u2018', u'\u2019'}, {u'"', u'\u201C', u'\u201D'}};

char16_t Straightened(char16_t unit) {
    for (const Quote& quote : kQuotes) {
        if (unit == quote.opening || unit == quote.closing)
            return quote.straight;
    }
    return unit;
}

template <typename View>
auto ReplaceOnce(View text, View pattern, View replacement) {
    std::basic_string<typename View::value_type> result;
    for (std::size_t at = 0; !pattern.empty() && (at = text.find(pattern)) != View::npos;) {
        result.append(text.substr(0, at)).append(replacement);
        text.remove_prefix(at + pattern.size());
    }
    result.append(text);
    return result;
}

template <typename View>
auto ReplaceUntilNone(View text, View pattern, View replacement) {
    if (pattern.empty() || pattern == replacement || replacement.size() > pattern.size())
        return ReplaceOnce(text, pattern, replacement);
    // A replacement goes back onto the input, so the result never holds the pattern and is never searched again.
    std::basic_string<typename View::value_type> result;
    decltype(result) reversedInput(text.rbegin(), text.rend());
    while (!reversedInput.empty()) {
        result.push_back(reversedInput.back());
        reversedInput.pop_back();
        if (result.ends_with(pattern)) {
            result.resize(result.size() - pattern.size());
            reversedInput.append(replacement.rbegin(), replacement.rend());
        }
    }
    return result;
}

std::unique_ptr<icu::Transliterator> MakeAccentRemover() {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::Transliterator>(
        icu::Transliterator::createInstance(u"NFD; [:Mn:] Remove; NFC", UTRANS_FORWARD, status));
}

} // namespace

std::string GetWhitespace() {
    return std::string(kWhitespace);
}

void TrimLeft(std::string& text, std::string_view set) {
    text.erase(0, text.find_first_not_of(set));
}

void TrimRight(std::string& text, std::string_view set) {
    text.erase(text.find_last_not_of(set) + 1);
}

void Trim(std::string& text, std::string_view set) {
    TrimRight(text, set);
    TrimLeft(text, set);
}

void TrimLeft(std::u16string& text, std::u16string_view set) {
    text.erase(0, text.find_first_not_of(set));
}

void TrimRight(std::u16string& text, std::u16string_view set) {
    text.erase(text.find_last_not_of(set) + 1);
}

std::string Trimmed(std::string_view text, std::string_view set) {
    std::string result(text);
    Trim(result, set);
    return result;
}

std::string GetTextBeforeParenthesis(std::string_view text) {
    return Trimmed(text.substr(0, text.find('(')));
}

std::string GetTextFromLastParenthesis(std::string_view text) {
    return Trimmed(text.substr(std::min(text.rfind('('), text.size())));
}

std::string GetRight(std::string_view text, std::size_t count) {
    return std::string(text.substr(text.size() - std::min(count, text.size())));
}

std::string GetTruncatedString(std::string_view text, std::size_t maxLength, bool inMiddle) {
    const icu::UnicodeString units = GetUnicodeStringFromStdString(text);
    if (std::cmp_less_equal(units.length(), maxLength))
        return std::string(text);
    const int length = static_cast<int>(maxLength);
    const int dots = std::min<int>(kDots.size(), length);
    const int tail = inMiddle ? std::max(length / 2 - 1, 0) : 0;
    const int head = std::max(inMiddle ? tail - 1 : length - dots, 0);
    return GetStdStringFromUnicodeString(units.tempSubString(0, units.getChar32Start(head))) + std::string(dots, '.') +
           GetStdStringFromUnicodeString(units.tempSubString(units.getChar32Limit(units.length() - tail)));
}

std::vector<std::string> Split(std::string_view text, const std::vector<std::string>& separators) {
    std::string cutPoints;
    for (const std::string& separator : separators) {
        if (separator.size() == 1)
            cutPoints += separator;
    }
    std::vector<std::string> pieces;
    for (auto start = text.find_first_not_of(cutPoints); start != text.npos;) {
        const auto end = text.find_first_of(cutPoints, start);
        pieces.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(cutPoints, end);
    }
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
    return ReplaceUntilNone(text, pattern, replacement);
}

void ReplaceAll(std::u16string& text, std::u16string_view pattern, std::u16string_view replacement) {
    text = ReplaceUntilNone(std::u16string_view(text), pattern, replacement);
}

std::string ReplaceOccurrences(std::string_view text, std::string_view pattern, std::string_view replacement) {
    return ReplaceOnce(text, pattern, replacement);
}

std::string RemoveChar(std::string_view text, char byte) {
    return RemoveChars(text, {&byte, 1});
}

std::string RemoveChars(std::string_view text, std::string_view set) {
    std::string result(text);
    std::erase_if(result, [set](char byte) { return set.find(byte) != set.npos; });
    return result;
}

std::string RemoveAmpersands(std::string_view text) {
    return RemoveChar(text, '&');
}

std::string RemoveLineFeeds(std::string_view text) {
    return RemoveChar(text, '\n');
}

std::string ReplaceChars(std::string_view text, std::string_view set, char replacement) {
    std::string result(text);
    std::ranges::replace_if(
        result, [set](char byte) { return set.find(byte) != set.npos; }, replacement);
    return result;
}

std::string ToCRLF(std::string_view text) {
    return ReplaceOccurrences(ReplaceChars(ReplaceOccurrences(text, "\r\n", "\n"), "\r", '\n'), "\n", "\r\n");
}

std::string ReplaceControlChars(std::string_view text) {
    constexpr std::string_view kKept = "\a\t\n\r";
    const auto replaced = [kKept](char byte) {
        return static_cast<unsigned char>(byte) < ' ' && kKept.find(byte) == kKept.npos;
    };
    std::string result(text);
    std::ranges::replace_if(result, replaced, ' ');
    return result;
}

void MakeSmartQuotes(std::string& text) {
    std::u16string units = GetWStringFromUTF8(text);
    bool opening = true;
    for (char16_t& unit : units) {
        if (const auto quote = std::ranges::find(kQuotes, unit, &Quote::straight); quote != std::end(kQuotes))
            unit = opening ? quote->opening : quote->closing;
        opening = u_isspace(unit);
    }
    text = GetUTF8FromWideChars(units);
}

void MakeStraightQuotes(std::string& text) {
    std::u16string units = GetWStringFromUTF8(text);
    MakeStraightQuotes(units);
    text = GetUTF8FromWideChars(units);
}

void MakeStraightQuotes(std::u16string& text) {
    std::ranges::transform(text, text.begin(), Straightened);
}

std::vector<int> GetCurlyQuotePositions(std::string_view text) {
    const std::u16string units = GetWStringFromUTF8(text);
    std::vector<int> positions;
    for (int index = 0; index < std::ssize(units); ++index) {
        if (Straightened(units[index]) != units[index])
            positions.push_back(index);
    }
    return positions;
}

std::string ReplaceAccentPlaceholders(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> kPlaceholders[] = {
        {"E-UMLAUT", "\xCB"}, {"I-UMLAUT", "\xCF"}, {"A-ACCENT", "\xC1"}};
    std::string result(text);
    for (const auto& [placeholder, letter] : kPlaceholders)
        result = ReplaceOccurrences(result, placeholder, letter);
    return result;
}

std::string RemoveAccents(std::string_view text) {
    thread_local const auto remover = MakeAccentRemover();
    icu::UnicodeString units = GetUnicodeStringFromStdString(text);
    if (remover)
        remover->transliterate(units);
    return GetStdStringFromUnicodeString(units);
}

std::string EscapeRegex(std::string_view text) {
    std::string result;
    for (const char byte : text) {
        if (!ascii::IsAlnum(byte) && byte != '_')
            result += '\\';
        result += byte;
    }
    return result;
}

bool ContainsEllipsisChar(std::string_view text) {
    return text.find(kEllipsis) != text.npos;
}

bool EndsWithDots(std::string_view text) {
    return text.size() >= kDots.size() + 2 && text.ends_with(kDots);
}

bool HasEllipsis(std::string_view text) {
    return ContainsEllipsisChar(text) || EndsWithDots(text);
}

std::string RemoveEllipsis(std::string_view text) {
    if (!ContainsEllipsisChar(text) && EndsWithDots(text))
        text.remove_suffix(kDots.size());
    return std::string(text.substr(0, text.find(kEllipsis)));
}

} // namespace PWStringUtils
