#include "core/strings/PWStringUtils.h"

#include "core/strings/Ascii.h"
#include "core/strings/IcuStrings.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <map>
#include <memory>

namespace PWStringUtils {
namespace {

icu::Locale LocaleOf(const std::string& language, const std::string& country) {
    return language.empty() ? icu::Locale::getDefault() : icu::Locale(language.c_str(), country.c_str());
}

std::unique_ptr<icu::BreakIterator> MakeBreakIterator(TitleBreak type) {
    static constexpr decltype(&icu::BreakIterator::createWordInstance) kFactories[] = {
        icu::BreakIterator::createCharacterInstance, icu::BreakIterator::createWordInstance,
        icu::BreakIterator::createLineInstance, icu::BreakIterator::createSentenceInstance};
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::BreakIterator>(kFactories[static_cast<int>(type)](icu::Locale::getRoot(), status));
}

/// Iterators are slow to make and keep state, so each thread has its own. Null when ICU lacks the rules.
icu::BreakIterator* GetBreakIterator(TitleBreak type) {
    thread_local std::map<TitleBreak, std::unique_ptr<icu::BreakIterator>> iterators;
    auto& iterator = iterators[type];
    if (!iterator)
        iterator = MakeBreakIterator(type);
    return iterator.get();
}

bool WantsUpper(CaseChange mode, bool isLower, bool wordStart, bool sentenceStart) {
    switch (mode) {
    case CaseChange::Title:
        return wordStart;
    case CaseChange::Lower:
        return false;
    case CaseChange::Upper:
        return true;
    case CaseChange::Sentence:
        return sentenceStart;
    default:
        return isLower;
    }
}

template <typename Char, typename IsAlnum>
void ChangeCaseOfEach(CaseChange mode, std::span<Char> text, IsAlnum isAlnum) {
    bool wordStart = true;
    bool sentenceStart = true;
    for (Char& character : text) {
        character = ChangeCaseOfChar(character, mode, wordStart, sentenceStart);
        if (isAlnum(character)) {
            wordStart = sentenceStart = false;
        } else {
            wordStart = wordStart || character != '\'';
            sentenceStart = sentenceStart || ascii::IsSentenceEnd(character);
        }
    }
}

std::span<char16_t> UnitsBetween(std::u16string& text, int start, int end) {
    const int length = static_cast<int>(text.size());
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, start, length);
    return std::span(text).subspan(start, end - start);
}

} // namespace

void ToUpper(std::string& text, const std::string& language, const std::string& country) {
    text = GetStdStringFromUnicodeString(GetUnicodeStringFromStdString(text).toUpper(LocaleOf(language, country)));
}

void ToLower(std::string& text, const std::string& language, const std::string& country) {
    text = GetStdStringFromUnicodeString(GetUnicodeStringFromStdString(text).toLower(LocaleOf(language, country)));
}

void ToShownUpper(std::string& text) {
    text = GetStdStringFromUnicodeString(GetUnicodeStringFromStdString(text).toUpper(icu::Locale::getRoot()));
}

void ToShownLower(std::string& text) {
    text = GetStdStringFromUnicodeString(GetUnicodeStringFromStdString(text).toLower(icu::Locale::getRoot()));
}

void ToUpper(std::u16string& text) {
    text = GetNativeStringFromUnicodeString(GetUnicodeStringFromWideChars(text).toUpper());
}

void ToTitle(std::string& text, TitleBreak breakType, const std::string& language, const std::string& country) {
    if (icu::BreakIterator* breaks = GetBreakIterator(breakType))
        text = GetStdStringFromUnicodeString(
            GetUnicodeStringFromStdString(text).toTitle(breaks, LocaleOf(language, country)));
}

std::string Uppercased(std::string_view text) {
    return GetStdStringFromUnicodeString(GetUnicodeStringFromStdString(text).toUpper());
}

std::string Lowercased(std::string_view text) {
    return GetStdStringFromUnicodeString(GetUnicodeStringFromStdString(text).toLower());
}

// One unit in, one out: the simple mappings, which the desktop's language does not change. A Turkish desktop
// would otherwise raise the i of "int." to a dotted capital, and a full mapping can take more than one unit.
char16_t ToUpperChar(char16_t unit) {
    return static_cast<char16_t>(u_toupper(unit));
}

char16_t ToLowerChar(char16_t unit) {
    return static_cast<char16_t>(u_tolower(unit));
}

bool IsUpperCase(std::string_view text, const std::string& language, const std::string& country) {
    const icu::UnicodeString units = GetUnicodeStringFromStdString(text);
    return icu::UnicodeString(units).toUpper(LocaleOf(language, country)) == units;
}

bool IsUpperCaseChar(char16_t unit) {
    return ToUpperChar(unit) == unit;
}

void ChangeCaseRange(std::string& text, int start, int end, bool toLower) {
    icu::UnicodeString units = GetUnicodeStringFromStdString(text);
    icu::UnicodeString part(units, start, end - start);
    units.replaceBetween(start, end, toLower ? part.toLower() : part.toUpper());
    text = GetStdStringFromUnicodeString(units);
}

void ToUpperRange(std::string& text, int start, int end) {
    ChangeCaseRange(text, start, end, false);
}

void ToLowerRange(std::string& text, int start, int end) {
    ChangeCaseRange(text, start, end, true);
}

void ToUpperRange(std::u16string& text, int start, int end) {
    ChangeCase(CaseChange::Upper, UnitsBetween(text, start, end));
}

void ToLowerRange(std::u16string& text, int start, int end) {
    ChangeCase(CaseChange::Lower, UnitsBetween(text, start, end));
}

void ChangeCase(CaseChange mode, std::span<char16_t> text) {
    ChangeCaseOfEach(mode, text, u_isalnum);
}

void ChangeCase(CaseChange mode, std::span<char> text) {
    ChangeCaseOfEach(mode, text, ascii::IsAlnum);
}

char16_t ChangeCaseOfChar(char16_t unit, CaseChange mode, bool wordStart, bool sentenceStart) {
    if (!u_isalpha(unit))
        return unit;
    return static_cast<char16_t>(WantsUpper(mode, u_islower(unit), wordStart, sentenceStart) ? u_toupper(unit)
                                                                                             : u_tolower(unit));
}

char ChangeCaseOfChar(char byte, CaseChange mode, bool wordStart, bool sentenceStart) {
    return WantsUpper(mode, ascii::IsLower(byte), wordStart, sentenceStart) ? ascii::ToUpper(byte)
                                                                            : ascii::ToLower(byte);
}

} // namespace PWStringUtils
