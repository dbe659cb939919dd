#include "core/strings/PWStringUtils.h"

#include "core/strings/PWString.h"
#include "core/values/PWMeasurement.h"
#include "tests/core/support/ScopedIcuLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <deque>
#include <locale>

using namespace PWStringUtils;
using namespace std::string_literals;
using namespace std::chrono_literals;

TEST(StringUtils, ConversionsKeepEveryCharacter) {
    const std::string text = "aé€😀";
    EXPECT_EQ(ConvertUTF8ToWString(text), u"aé€😀");
    EXPECT_EQ(GetStdStringFromWString(u"aé€😀"), text);
    EXPECT_EQ(GetWStringFromUTF8("a\0b"s).size(), 3u);
    EXPECT_EQ(GetWStringFromUTF8("INT. HOUSE\r~\x7F"), u"INT. HOUSE\r~\x7F");
    EXPECT_EQ(GetWStringFromUTF8("\x7F\x80z"), u"\x7F\uFFFDz");
    EXPECT_EQ(GetUTF8FromWideChars(u"a\0b"s), "a\0b"s);
    EXPECT_EQ(GetUTF8FromWideChars(u"INT. HOUSE\r~\x7F"), "INT. HOUSE\r~\x7F");
    EXPECT_EQ(GetUTF8FromWideChars(u"\x7F\x80\u0100z"), "\x7F\xC2\x80\xC4\x80z");
    EXPECT_EQ(GetWStringFromStdString("a\0b"s), u"a");
    EXPECT_THROW((void)ConvertUTF8ToWString("\xE2\x80"), std::range_error);
    for (const std::string& bytes : {text, "\xE2\x80z"s, "\xF0\x9F\x98"s, "\x80\xC0\xED\xA0\x80"s})
        EXPECT_EQ(GetUTF16Length(bytes), std::ssize(GetWStringFromUTF8(bytes)));
}

TEST(StringUtils, WideTextIsEncodedUnitByUnitButPairsStayWhole) {
    using Bytes = std::deque<std::uint16_t>;
    EXPECT_EQ(GetUTF8BytesOfChar(u'a'), Bytes{'a'});
    EXPECT_EQ(GetUTF8BytesOfChar(u'\u00E9'), (Bytes{0xC3, 0xA9}));
    EXPECT_EQ(GetUTF8BytesOfChar(u'\u20AC'), (Bytes{0xE2, 0x82, 0xAC}));
    EXPECT_EQ(GetUTF8BytesOfChar(u'\xD83D'), (Bytes{0xED, 0xA0, 0xBD}));
    EXPECT_EQ(ConvertWStringToUTF8(u"a\u00E9\u20AC\U0001F600"), "a\u00E9\u20AC\U0001F600");
    EXPECT_EQ(ConvertUTF8ToWString(ConvertWStringToUTF8(u"\U0001F600")), u"\U0001F600");
    EXPECT_EQ(ConvertWStringToUTF8(u"\xD83Dx\xDE00"s), "\xED\xA0\xBDx\xED\xB8\x80");
    EXPECT_EQ(ConvertWStringToUTF8(u"a\0b"s), "a\0b"s);
}

TEST(StringUtils, DetectionConvertsOnlyWhatIsNotUTF8) {
    const std::pair<std::string, std::string> cases[] = {{"é", "é"}, {"", ""},
        {"Le caf\xE9 est ferm\xE9 et la soir\xE9" "e est finie.", "Le café est fermé et la soirée est finie."},
        {"\xFF\xFEh\0i\0"s, "\uFEFFhi"}};
    for (auto [text, converted] : cases) {
        DetectAndConvertToUTF8(text);
        EXPECT_EQ(text, converted);
    }
}

TEST(StringUtils, ChangesCase) {
    EXPECT_EQ(Uppercased("straße"), "STRASSE");
    std::string text = "éva o'neil";
    ToTitle(text);
    EXPECT_EQ(text, "Éva O'neil");
    ToUpperRange(text, 1, 3);
    EXPECT_EQ(text, "ÉVA O'neil");
    const std::pair<CaseChange, std::u16string> cases[] = {{CaseChange::Title, u"O'neil 3rd. \"Él Va"},
        {CaseChange::Sentence, u"O'neil 3rd. \"Él va"}, {CaseChange::Toggle, u"O'neil 3RD. \"ÉL va"}};
    for (const auto& [mode, changed] : cases) {
        std::u16string units = u"o'NEIL 3rd. \"él VA";
        ChangeCase(mode, units);
        EXPECT_EQ(units, changed);
    }
}

TEST(StringUtils, ComparesAndSearches) {
    EXPECT_EQ(CompareNoCase("a_", "AB"), -1);
    EXPECT_EQ(CompareNoCase("é_", "ÉB"), -1);
    EXPECT_EQ(CompareNoCase("abc", "AB"), 1);
    EXPECT_TRUE(EqualsNoCase("Éva", "éVA"));
    EXPECT_FALSE(EqualsNoCase("ſ", "s"));
    EXPECT_EQ(Find("INT. House", "hOUSE", true), 5);
    EXPECT_EQ(Find("INT. House", "hOUSE", false), -1);
    EXPECT_EQ(FindWithCollation("é", "😀 cafe\u0301"), 6);
    EXPECT_EQ(FindWithCollation("", "text"), -1);
}

TEST(StringUtils, TruncatesBetweenCharacters) {
    EXPECT_EQ(GetTruncatedString("0123456789abcdefghij", 10, true), "012...ghij");
    EXPECT_EQ(GetTruncatedString("0123456789abcdefghij", 10, false), "0123456...");
    EXPECT_EQ(GetTruncatedString("ééééé", 5, false), "ééééé");
    EXPECT_EQ(GetTruncatedString("😀😀😀😀", 6, false), "😀...");
    EXPECT_EQ(GetTruncatedString("😀😀😀😀😀", 8, true), "😀...😀");
    EXPECT_EQ(GetTruncatedString("abcdef", 2, false), "..");
}

TEST(StringUtils, SplitsAndReplaces) {
    EXPECT_EQ(Split(",a,,b c,", {",", ", "}), (std::vector<std::string>{"a", "b c"}));
    EXPECT_EQ(GetTextBeforeParenthesis(" JOHN (V.O.) (CONT'D)\r"), "JOHN");
    EXPECT_EQ(GetTextFromLastParenthesis(" JOHN (V.O.) (CONT'D)\r"), "(CONT'D)");
    EXPECT_EQ(ReplaceAll("a" + std::string(1'000'000, ' ') + "b", "  ", " "), "a b");
    EXPECT_EQ(ReplaceAll("aabb", "ab", ""), "");
    EXPECT_EQ(ReplaceAll("a&b", "&", "&&"), "a&&b");
    EXPECT_EQ(ReplaceOccurrences("    ", "  ", " "), "  ");
    EXPECT_EQ(ToCRLF("a\rb\nc\r\n\n\r"), "a\r\nb\r\nc\r\n\r\n\r\n");
}

TEST(StringUtils, ReplacesWholeWords) {
    const struct {
        std::string text, find, replacement, expected;
    } cases[] = {
        {"cat concatenate Cat", "cat", "dog", "dog concatenate dog"},
        {"JOHN'S John’s Johnny", "john", "Ann", "ANN'S Ann’s Johnny"},
        {"Mary Ann, Mary Anne", "mary ann", "Sue", "Sue, Mary Anne"},
        {"ŉ ıı ǰ john", "JOHN", "Ann", "ŉ ıı ǰ Ann"},
        {"Weiß weiß", "WEISS", "Rot", "Rot Rot"},
        {"BJØ Bjørn", "bj", "X", "BJØ Bjørn"},
        {"a banana", "a", "", " banana"},
    };
    for (auto [text, find, replacement, expected] : cases) {
        ReplaceWords(text, find, replacement, true, true, true);
        EXPECT_EQ(text, expected);
    }
}

TEST(StringUtils, ReplacingWordsIgnoresCaseWhateverTheDesktopsLanguage) {
    const ScopedIcuLocale turkish("tr", "TR");
    // In Turkish the capital of i is İ, and the lower case of I is ı.
    std::string text = "Jim, JIM and jim";
    ReplaceWords(text, "JIM", "Bob", true, true, false);
    EXPECT_EQ(text, "Bob, BOB and Bob");
    text = "Iris";
    ReplaceWords(text, "iris", "Ada", false, true, false);
    EXPECT_EQ(text, "Ada");
}

TEST(StringUtils, HandlesTypography) {
    std::string text = "\"It's 'so'\"";
    MakeSmartQuotes(text);
    EXPECT_EQ(text, "“It’s ‘so’”");
    EXPECT_EQ(GetCurlyQuotePositions(text), (std::vector{0, 3, 6, 9, 10}));
    MakeStraightQuotes(text);
    EXPECT_EQ(text, "\"It's 'so'\"");
    EXPECT_EQ(RemoveAccents("Zoë à Łódź"), "Zoe a Łodz");
    EXPECT_FALSE(HasEllipsis("Åsa"));
    EXPECT_EQ(RemoveEllipsis("Åsa… now"), "Åsa");
    EXPECT_EQ(RemoveEllipsis("Open..."), "Open");
}

TEST(StringUtils, EncodesForTheWeb) {
    EXPECT_EQ(URLDecode("a+b%2fc%zz%4"), "a b/c%zz%4");
    EXPECT_EQ(URLDecode("%41"), "A");
    const std::vector<std::uint8_t> bytes{0xFB, 0xFF, 0, 0};
    EXPECT_EQ(EncodeBase64(bytes), "+/8AAA==");
    EXPECT_EQ(EncodeBase64URL(bytes), "-_8AAA");
    for (const char* text : {"+/8AAA==", "-_8AAA", "+/8A\nAA"})
        EXPECT_EQ(DecodeBase64(text), bytes);
    EXPECT_TRUE(DecodeBase64("ab*d").empty());
}

TEST(StringUtils, ReadsAndWritesNumbers) {
    EXPECT_EQ(GetIntFromString(" +12A"), 12);
    EXPECT_EQ(GetIntFromString("A12"), -1);
    EXPECT_EQ(GetIntFromString("99999999999999999999"), INT32_MAX);
    EXPECT_FLOAT_EQ(GetFloatFromString("3.14159", 3), 3.142f);
    EXPECT_FLOAT_EQ(GetFloatFromString("1.005"), 1);
    EXPECT_FLOAT_EQ(GetFloatFromString("nan"), 0);
    for (const auto& [text, value] :
         {std::pair("65535", 65535), {"+5", 5}, {"65536", 7}, {"-1", 7}, {" 5", 7}, {"5x", 7}, {"+", 7}, {"++5", 7}})
        EXPECT_EQ(GetUInt16FromString(text, 7), value) << text;
    EXPECT_EQ(GetTicksFromSecondsString("9999999999999"), 0);
    for (const auto& [value, text] : {std::pair(0.f, "0"), {100.f, "100"}, {999.999f, "1,000"}, {1000000.5f, "1,000,000.5"}, {12.10f, "12.1"}, {-123.f, "-123"}})
        EXPECT_EQ(GetStringWithCommasFromFloat(value, 2), text);
}

TEST(StringUtils, FormatHasNoLimitAndSurvivesAWrongFormat) {
    const std::string wide(2000, 'x');
    EXPECT_EQ(Format("%s %s %03d %ld %.2f %c", wide, "y", 7, 8, 1.5f, 'z'), wide + " y 007 8 1.50 z");
    EXPECT_EQ(Format("%s and %s", "one"), "%s and %s");
}

TEST(StringUtils, PhrasesDurations) {
    const std::pair<int, const char*> cases[] = {{0, "a 0-minute"}, {61, "a 2-minute"}, {480, "an 8-minute"}, {3599, "a 60-minute"},
        {3659, "a 1-hour"}, {3660, "a 1.25-hour"}, {6300, "a 1.75-hour"}, {6360, "a 2-hour"}, {30600, "an 8.5-hour"}, {39600, "an 11-hour"}};
    for (const auto& [seconds, phrase] : cases)
        EXPECT_EQ(GetDurationPhrase(seconds), phrase);
    EXPECT_EQ(GetArticleForNumber(18000), "an");
    EXPECT_EQ(GetArticleForNumber(1100), "a");
    EXPECT_EQ(GetClockString(360061), "100:01:01");
    EXPECT_EQ(GetHourString(0) + GetHourString(12) + GetHourString(23), "12 AM12 PM11 PM");
}

TEST(StringUtils, ReadsAndWritesDates) {
    for (const char* text : {"2024-02-29T21:07:00", "1969-12-31T23:59:59.250000"})
        EXPECT_EQ(GetStringFromDateTime(GetDateTimeFromString(text)), text);
    for (const char* text : {"", "not-a-date-time", "2023-02-29T21:07:00", "2024-03-05 21:07:00", "2024-03-05T99:00:00"}) {
        EXPECT_FALSE(IsDateTimeString(text)) << text;
        EXPECT_GT(GetDateTimeFromString(text), GetCurrentDateTime() - 1h);
    }
    EXPECT_EQ(GetDisplayDateTimeFromString("2024-03-05 21:07:00", false), "03/05/24, 9:07 PM");
    EXPECT_EQ(GetDisplayDateTimeFromString("1969-03-05 21:07:00", true), "");
    EXPECT_EQ(GetDaysUntil("2001-01-01 00:00:00", PastDays::Zero), 0);
    EXPECT_GT(GetDaysUntil("2001-01-01T00:00:00", PastDays::Positive), 7000);
}

TEST(Measurement, ReadsEveryUnit) {
    using enum PWMeasurementUnit;
    const std::pair<const char*, double> cases[] = {{"2.54cm", 1}, {" 72 Pts", 1}, {"3\"", 3}, {"1 in wide", 1}, {"-25.4", -1}, {"25.400000000000 cm", 1}};
    for (const auto& [text, inches] : cases)
        EXPECT_DOUBLE_EQ(PWMeasurement(text, Millimeters).GetAsInches(), inches) << text;
    for (const char* text : {"", " ", "cm", "1 in.", "2 points", "inf"})
        EXPECT_FALSE(PWMeasurement(text).IsValid()) << text;
    for (const auto units : {Inches, Centimeters, Millimeters, Points})
        EXPECT_EQ(PWMeasurement(PWMeasurement(1.26).GetAsString(units)).GetUnits(), units);
}

TEST(Measurement, IgnoresADecimalCommaLocale) {
    struct DecimalComma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    // The C library follows too, where such a locale is installed.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    int points = 0;
    EXPECT_TRUE(GetPointsFromMeasurementString("2.54cm", points));
    EXPECT_EQ(points, 72);
    EXPECT_EQ(GetInchesStringFromPoints(90), "1.25");
    EXPECT_EQ(Format("%.3f", 1.25), "1.250");
    EXPECT_EQ(PWMeasurement(1.26).GetAsString(PWMeasurementUnit::Inches), "1.260\"");
    std::locale::global(previous);
}

TEST(String, WorksOnBytes) {
    PWString text("don't stop");
    text.MakeTitleCase();
    EXPECT_EQ(text, "Don't Stop");
    EXPECT_TRUE(text.IsCapitalized(6));
    EXPECT_FALSE(text.IsCapitalized());
    text.Replace(3, 5, "e,");
    EXPECT_EQ(text.Mid(0, 5), "Done,");
    EXPECT_THROW(text.Erase(11), std::out_of_range);
    EXPECT_EQ(PWString("e.g. this").GetWordRange(2, false), PWGenericRange(2, 3));
    EXPECT_EQ(PWString("e.g. this").GetWordRange(2, true), PWGenericRange(0, 4));
    EXPECT_EQ(PWString::FromInt(-1, true), "FFFFFFFF");
    EXPECT_EQ(PWString::FromLengthPrefixed(PWString('x', 300).GetLengthPrefixedString().GetAsStdString()), PWString('x', 255));
}
