#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/values/PWDateTime.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// Helpers for text that is not tied to a document. Narrow text is UTF-8 and wide text UTF-16; functions that take
/// a string by reference change it in place. Only case mapping follows the user's locale. All are safe on any thread.
namespace PWStringUtils {

// Encodings. Malformed input becomes U+FFFD.

[[nodiscard]] std::u16string GetWStringFromUTF8(std::string_view text);
[[nodiscard]] std::string GetUTF8FromWideChars(std::u16string_view text);
/// These two end at the first NUL.
[[nodiscard]] std::u16string GetWStringFromStdString(std::string_view text);
[[nodiscard]] std::string GetStdStringFromWString(std::u16string_view text);
/// Throws std::range_error for malformed input.
[[nodiscard]] std::u16string ConvertUTF8ToWString(std::string_view text);
/// Never fails: a surrogate without its partner is written on its own, in three bytes.
[[nodiscard]] std::string ConvertWStringToUTF8(std::u16string_view text);
/// The UTF-8 bytes of one unit, lead byte first, each in an element of its own. A surrogate is encoded on its own.
[[nodiscard]] std::deque<std::uint16_t> GetUTF8BytesOfChar(char16_t unit);
[[nodiscard]] std::string GetUTF8FromCodePoint(char32_t codePoint);
[[nodiscard]] bool IsValidUTF8(std::string_view text);
/// Guesses the encoding of bytes that are not UTF-8 already, and converts them.
void DetectAndConvertToUTF8(std::string& text);
/// A length byte followed by at most 255 bytes of the text.
[[nodiscard]] std::string ToPascalString(std::string_view text);
[[nodiscard]] std::string GetStdStringFromPascalString(std::string_view bytes);

[[nodiscard]] int GetUTF16Length(std::string_view text);
/// The unit at a UTF-16 index; 0xFFFF outside the text.
[[nodiscard]] char16_t GetCharAt(std::string_view text, int index);
/// Whether the text is exactly one code point.
[[nodiscard]] bool IsSingleCharacter(std::string_view text);
[[nodiscard]] constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
[[nodiscard]] constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
[[nodiscard]] constexpr char32_t GetCodePoint(char16_t high, char16_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Case. Full mappings can change a text's length.

enum class CaseChange { Title = 0, Lower = 1, Upper = 2, Sentence = 3, Toggle = 4 };
/// The stretches whose first letters title casing raises.
enum class TitleBreak { Character = 0, Word = 1, Line = 2, Sentence = 3 };

void ToUpper(std::string& text, const std::string& language = {}, const std::string& country = {});
void ToLower(std::string& text, const std::string& language = {}, const std::string& country = {});
void ToUpper(std::u16string& text);
/// The capitals or small letters that the page shows for a style that forces a case: by the rules of no one
/// language, as the text engine draws them, so that "script" is "SCRIPT" on a Turkish desktop too.
void ToShownUpper(std::string& text);
void ToShownLower(std::string& text);
void ToTitle(std::string& text, TitleBreak breakType = TitleBreak::Word, const std::string& language = {},
             const std::string& country = {});
[[nodiscard]] std::string Uppercased(std::string_view text);
[[nodiscard]] std::string Lowercased(std::string_view text);
[[nodiscard]] char16_t ToUpperChar(char16_t unit);
[[nodiscard]] char16_t ToLowerChar(char16_t unit);
/// Whether upper-casing changes nothing, as with a text that has no letters.
[[nodiscard]] bool IsUpperCase(std::string_view text, const std::string& language = {},
                               const std::string& country = {});
[[nodiscard]] bool IsUpperCaseChar(char16_t unit);
/// The offsets count UTF-16 units.
void ChangeCaseRange(std::string& text, int start, int end, bool toLower);
void ToUpperRange(std::string& text, int start, int end);
void ToLowerRange(std::string& text, int start, int end);
/// These go unit by unit, so the length stays. An end of -1 is the end of the text.
void ToUpperRange(std::u16string& text, int start, int end = -1);
void ToLowerRange(std::u16string& text, int start, int end = -1);
void ChangeCase(CaseChange mode, std::span<char16_t> text);
[[nodiscard]] char16_t ChangeCaseOfChar(char16_t unit, CaseChange mode, bool wordStart, bool sentenceStart);
/// These change ASCII letters only.
void ChangeCase(CaseChange mode, std::span<char> text);
[[nodiscard]] char ChangeCaseOfChar(char byte, CaseChange mode, bool wordStart, bool sentenceStart);

// Comparing and searching. A search that fails gives -1.

/// -1, 0 or 1, after case folding.
[[nodiscard]] int CompareNoCase(std::string_view a, std::string_view b);
/// Texts of different lengths are never equal, even if they fold alike.
[[nodiscard]] bool EqualsNoCase(std::string_view a, std::string_view b);
[[nodiscard]] bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
[[nodiscard]] bool LessNoCase(std::string_view a, std::string_view b);
/// -1, 0 or 1, by code units.
[[nodiscard]] int CompareWideChars(std::u16string_view a, std::u16string_view b);
/// A byte index. Only the case of ASCII letters is ignored.
[[nodiscard]] int Find(std::string_view text, std::string_view pattern, bool ignoreCase);
/// A UTF-16 index, matching by the rules of English collation.
[[nodiscard]] int FindWithCollation(std::string_view pattern, std::string_view text);
/// UTF-16 indexes.
[[nodiscard]] std::vector<int> GetCurlyQuotePositions(std::string_view text);

// Trimming, splitting and replacing. Positions count bytes.

/// What is trimmed by default. Line feeds are not.
inline constexpr std::string_view kWhitespace = "\t\r ";
inline constexpr std::string_view kWhitespaceAndLineFeed = "\t\r\n ";
inline constexpr std::u16string_view kWideWhitespace = u"\t\r ";

[[nodiscard]] std::string GetWhitespace();
void TrimLeft(std::string& text, std::string_view set = kWhitespace);
void TrimRight(std::string& text, std::string_view set = kWhitespace);
void Trim(std::string& text, std::string_view set = kWhitespace);
void TrimLeft(std::u16string& text, std::u16string_view set = kWideWhitespace);
void TrimRight(std::u16string& text, std::u16string_view set = kWideWhitespace);
[[nodiscard]] std::string Trimmed(std::string_view text, std::string_view set = kWhitespace);
/// "JOHN (V.O.)" gives "JOHN".
[[nodiscard]] std::string GetTextBeforeParenthesis(std::string_view text);
/// "JOHN (V.O.)" gives "(V.O.)".
[[nodiscard]] std::string GetTextFromLastParenthesis(std::string_view text);
[[nodiscard]] std::string GetRight(std::string_view text, std::size_t count);
/// At most maxLength UTF-16 units, with "..." at the end or in the middle. No character is cut in two.
[[nodiscard]] std::string GetTruncatedString(std::string_view text, std::size_t maxLength, bool inMiddle);
/// The pieces that are not empty. Only separators of one byte count.
[[nodiscard]] std::vector<std::string> Split(std::string_view text, const std::vector<std::string>& separators);
/// Replaces until no occurrence remains, so two spaces by one collapses any run of them.
/// A replacement longer than the pattern, with which that might never end, gets a single pass.
[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);
void ReplaceAll(std::u16string& text, std::u16string_view pattern, std::u16string_view replacement);
/// Replaces in one pass, never looking at what it has put in.
[[nodiscard]] std::string ReplaceOccurrences(std::string_view text, std::string_view pattern,
                                             std::string_view replacement);
/// Replaces without regard to case. With matchCapitals, an occurrence in capitals gets the replacement in capitals;
/// with allowSuffix, a word before an apostrophe ("JOHN'S") counts as whole.
void ReplaceWords(std::string& text, std::string_view find, std::string_view replacement, bool matchCapitals,
                  bool wholeWord, bool allowSuffix);
/// Bytes outside ASCII are word characters.
[[nodiscard]] bool IsWordChar(char byte, bool periodsInWords, bool apostrophesInWords);
/// The word that the position is in or just behind, or else the next one.
[[nodiscard]] PWGenericRange<int> GetWordBounds(std::string_view text, int position, bool periodsInWords,
                                                bool apostrophesInWords);
/// The words of the text from the position on, as far as their lengths agree with those of find.
[[nodiscard]] PWGenericRange<int> GetWordsBounds(std::string_view text, std::string_view find, int position);

// Small transformations.

[[nodiscard]] std::string RemoveChar(std::string_view text, char byte);
[[nodiscard]] std::string RemoveChars(std::string_view text, std::string_view set);
[[nodiscard]] std::string RemoveAmpersands(std::string_view text);
[[nodiscard]] std::string RemoveLineFeeds(std::string_view text);
[[nodiscard]] std::string ReplaceChars(std::string_view text, std::string_view set, char replacement);
/// Every line end becomes a carriage return and a line feed.
[[nodiscard]] std::string ToCRLF(std::string_view text);
/// Control characters other than the bell, tab and line ends become spaces.
[[nodiscard]] std::string ReplaceControlChars(std::string_view text);
void MakeSmartQuotes(std::string& text);
void MakeStraightQuotes(std::string& text);
void MakeStraightQuotes(std::u16string& text);
/// "E-UMLAUT", "I-UMLAUT" and "A-ACCENT" become those letters as Windows-1252 bytes.
[[nodiscard]] std::string ReplaceAccentPlaceholders(std::string_view text);
[[nodiscard]] std::string RemoveAccents(std::string_view text);
[[nodiscard]] std::string EscapeRegex(std::string_view text);
[[nodiscard]] std::string URLDecode(std::string_view text);
/// From the standard alphabet to the one for URLs, without padding.
[[nodiscard]] std::string ToBase64URL(std::string_view base64);
[[nodiscard]] std::string EncodeBase64(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::string EncodeBase64URL(std::span<const std::uint8_t> bytes);
/// Takes either alphabet, padded or not, and skips white space. Empty if the text is not Base64.
[[nodiscard]] std::vector<std::uint8_t> DecodeBase64(std::string_view text);
[[nodiscard]] bool ContainsEllipsisChar(std::string_view text);
/// Whether "..." ends the text, after at least two other bytes.
[[nodiscard]] bool EndsWithDots(std::string_view text);
[[nodiscard]] bool HasEllipsis(std::string_view text);
/// The text before its first ellipsis character, or else before its closing dots.
[[nodiscard]] std::string RemoveEllipsis(std::string_view text);

// Numbers. Readers skip leading white space and ignore what follows the number.

/// Each takes the number off the front of the text, if one is there.
[[nodiscard]] std::optional<std::int64_t> ScanInteger(std::string_view& text);
[[nodiscard]] std::optional<double> ScanDouble(std::string_view& text);
/// -1 when there is no number.
[[nodiscard]] int GetIntFromString(std::string_view text);
/// These give 0 when there is no number.
[[nodiscard]] std::int32_t ParseLong(std::string_view text);
[[nodiscard]] std::int64_t ParseLongLong(std::string_view text);
[[nodiscard]] float ParseFloat(std::string_view text);
[[nodiscard]] float GetFloatFromString(std::string_view text, int decimals = 2);
/// The whole text must be the number.
[[nodiscard]] std::uint16_t GetUInt16FromString(std::string_view text, std::uint16_t defaultValue);
/// A tick is 100 nanoseconds.
[[nodiscard]] std::int64_t GetTicksFromSecondsString(std::string_view text);
[[nodiscard]] std::string GetSecondsStringFromTicks(std::int64_t ticks);

using FormatArgument =
    std::variant<int, unsigned, long, unsigned long, long long, unsigned long long, double, std::string_view>;
[[nodiscard]] std::string FormatList(std::string_view format, std::initializer_list<FormatArgument> arguments);
/// Formats as printf does, for formats that come from the string lists; "%s" takes any kind of string.
/// A format that does not fit its arguments comes back as it is.
template <typename... Arguments>
[[nodiscard]] std::string Format(std::string_view format, const Arguments&... arguments) {
    return FormatList(format, {FormatArgument(arguments)...});
}

[[nodiscard]] std::string GetStringFromInt(int value);
[[nodiscard]] std::string GetStringFromInt64(std::int64_t value);
[[nodiscard]] std::string GetStringFromLong(std::int32_t value);
[[nodiscard]] std::string GetStringFromFloat(float value, std::string_view format = {});
/// "1,234.5": rounded to the decimals, without trailing zeros.
[[nodiscard]] std::string GetStringWithCommasFromFloat(float value, int decimals);
/// 90 gives "1.25".
[[nodiscard]] std::string GetInchesStringFromPoints(int points);
/// Reads a length, in inches unless it names a unit. Leaves the points alone if the text is none.
bool GetPointsFromMeasurementString(std::string_view text, int& points);
/// "a" or "an".
[[nodiscard]] std::string GetArticleForNumber(int number);

// Durations and dates, in English.

/// "an 8-minute", "a 1.5-hour".
[[nodiscard]] std::string GetDurationPhrase(int seconds);
/// "01:01:01".
[[nodiscard]] std::string GetClockString(int seconds);
/// "12 AM" for 0, "11 PM" for 23.
[[nodiscard]] std::string GetHourString(int hour);
/// Empty outside 1 to 12.
[[nodiscard]] std::string GetMonthName(int month);
[[nodiscard]] std::string GetMonthInitial(int month);
/// Seconds since 1970 in the local time zone, by a pattern of strftime.
[[nodiscard]] std::string FormatLocalTime(const char* pattern, std::int64_t seconds);
/// Of a local-epoch time: the local wall clock counted as if it were UTC, as the writing statistics store it.
[[nodiscard]] std::string GetDayOfMonthString(std::int64_t seconds);
[[nodiscard]] std::string GetWeekdayAbbreviation(std::int64_t seconds);

/// Reads "2024-03-05T21:07:00"; any other text gives the present.
[[nodiscard]] PWDateTime GetDateTimeFromString(std::string_view text);
[[nodiscard]] bool IsDateTimeString(std::string_view text);
[[nodiscard]] std::string GetStringFromDateTime(PWDateTime time);
/// "03/05/24, 9:07 PM"; empty for a time that cannot be shown.
[[nodiscard]] std::string GetDisplayDateTime(PWDateTime time, bool toLocalTime);
/// The same from "2024-03-05 21:07:00".
[[nodiscard]] std::string GetDisplayDateTimeFromString(std::string_view text, bool toLocalTime);
/// How the days since a moment in the past are reported.
enum class PastDays { Zero = 0, Positive = 1, Negative = 2 };
/// Whole days from now to a local time given in either text form.
[[nodiscard]] int GetDaysUntil(std::string_view text, PastDays pastMode);

} // namespace PWStringUtils
