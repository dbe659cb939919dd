#include "textengine/characters/CharInfo.h"

#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/model/Runs.h"

#include <algorithm>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

namespace textengine {
namespace {

using namespace charinfo;

constexpr char16_t kZeroWidthNonJoiner = 0x200C;
constexpr char16_t kZeroWidthJoiner = 0x200D;
constexpr char16_t kFirstSymbol = 0x2000;
constexpr char16_t kLastSymbol = 0x2BFF;
constexpr char16_t kFirstCombiningMark = 0x300;

constexpr CharInfo kBreaks = kLineBreakChance | kWordSeparator;
constexpr CharInfo kWordCharacter = kBreakAfter | kBelongsToWord;
constexpr CharInfo kClasses = kDigit | kUpperCase | kLowerCase | kPunctuation;

UChar32 CodePointAt(std::u16string_view characters, std::size_t index) {
    UChar32 code = 0;
    U16_NEXT(characters.data(), index, characters.size(), code);
    return code;
}

/// How many regional indicators directly precede the index, as far as the characters reach.
int RegionalIndicatorsBefore(std::u16string_view characters, std::size_t index) {
    int count = 0;
    while (index >= 2 && U16_IS_TRAIL(characters[index - 1]) && U16_IS_LEAD(characters[index - 2]) &&
           u_hasBinaryProperty(U16_GET_SUPPLEMENTARY(characters[index - 2], characters[index - 1]),
                               UCHAR_REGIONAL_INDICATOR)) {
        ++count;
        index -= 2;
    }
    return count;
}

/// Whether a consonant follows a virama of its own script (through a joiner, perhaps), with which the scripts that
/// write conjuncts draw it as one cluster.
bool JoinsConjunct(std::u16string_view characters, std::size_t index, UChar32 code) {
    constexpr std::uint8_t kViramaClass = 9;
    constexpr UScriptCode kConjunctScripts[] = {USCRIPT_DEVANAGARI, USCRIPT_BENGALI, USCRIPT_GUJARATI,
                                                USCRIPT_ORIYA,      USCRIPT_TELUGU,  USCRIPT_MALAYALAM};
    std::size_t linker = index - 1;
    if (characters[linker] == kZeroWidthJoiner && linker > 0) {
        --linker;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(code, &status);
    return u_charType(code) == U_OTHER_LETTER && u_getCombiningClass(characters[linker]) == kViramaClass &&
           uscript_getScript(characters[linker], &status) == script && U_SUCCESS(status) &&
           std::ranges::find(kConjunctScripts, script) != std::end(kConjunctScripts);
}

CharInfo UnitInfo(const CharQuery& query) {
    const int place = query.placeInRun % std::max(query.style.UnitsPerCharacter(), 1);
    if (place == 0) {
        return kInUnit | kUnitFirst | kBreaks;
    }
    return kInUnit | (place == query.style.extraUnits ? kUnitLast | kBreaks | kWordCharacter : kUnitInner);
}

CharInfo ControlInfo(char16_t unit) {
    switch (unit) {
    case chars::kParagraphBreak:
        return kControl | kBlank | kBreaks | kParagraphEnd;
    case chars::kLineBreak:
        return kControl | kBlank | kBreaks | kLineFeed;
    case chars::kTab:
        return kControl | kBlank | kBreaks | kTab;
    case chars::kContainerBreak:
        return kControl | kBlank | kBreaks | kContainerBreak;
    case chars::kPageBreak:
        return kControl | kBlank | kBreaks | kPageBreak;
    case chars::kSoftHyphen:
        return kControl | kOtherControl | kBlank | kSoftHyphen | kWordCharacter;
    default:
        return kControl | kOtherControl | kBreaks;
    }
}

CharInfo QuoteInfo(const SpecialCharacters& special, char16_t unit) {
    const std::pair<char16_t, CharInfo> quotes[] = {
        {special.doubleQuote, kStraightQuote},   {special.singleQuote, kStraightQuote | kSingleQuote},
        {special.leftDoubleQuote, kLeftQuote},   {special.leftSingleQuote, kLeftQuote | kSingleQuote},
        {special.rightDoubleQuote, kRightQuote}, {special.rightSingleQuote, kRightQuote | kSingleQuote}};
    const auto quote = std::ranges::find(quotes, unit, &std::pair<char16_t, CharInfo>::first);
    return quote == std::end(quotes) ? 0 : quote->second;
}

/// A hyphen lets a line break; to someone who asks only for words it separates them like any other mark.
CharInfo BreakInfo(const SpecialCharacters& special, char16_t unit, CharInfo asked) {
    if (unit == special.hyphen && (asked & kLineBreakChance) != 0) {
        return kLineBreakChance | kWordCharacter;
    }
    const bool separates = (unit < u'0' && unit != special.singleQuote) || (unit >= u':' && unit <= u'@') ||
                           unit == special.leftDoubleQuote || unit == special.rightDoubleQuote;
    return separates ? kWordSeparator | kBreakAfter : kWordCharacter;
}

/// Scripts that are written without blanks may break after any character, except next to certain punctuation.
CharInfo EastAsianInfo(UChar32 code) {
    constexpr CharInfo kOwnWord = kIdeographic | kBreaks | kWordCharacter;
    const int width = u_getIntPropertyValue(code, UCHAR_EAST_ASIAN_WIDTH);
    if (width != U_EA_WIDE && width != U_EA_FULLWIDTH) {
        return 0;
    }
    switch (u_getIntPropertyValue(code, UCHAR_LINE_BREAK)) {
    case U_LB_OPEN_PUNCTUATION:
        return kOwnWord | kNeverEndsLine;
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_EXCLAMATION:
    case U_LB_NONSTARTER:
        return kOwnWord | kNeverStartsLine;
    case U_LB_IDEOGRAPHIC:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
        return kOwnWord;
    default:
        return 0;
    }
}

CharInfo ClassifyCharType(UChar32 code) {
    if (u_isdigit(code)) {
        return kDigit;
    }
    if (u_isupper(code)) {
        return kUpperCase;
    }
    return (code > u' ' && code <= u'?') || (code > chars::kForwardDelete && u_ispunct(code)) ? kPunctuation : 0;
}

CharInfo PlainInfo(const SpecialCharacters& special, const CharQuery& query, CharInfo asked) {
    const char16_t unit = query.characters[query.index];
    if (unit < u' ') {
        return ControlInfo(unit);
    }
    if (unit == chars::kForwardDelete) {
        return kOtherControl;
    }
    if (ContinuesCluster(query.characters, query.index)) {
        return kUnitInner;
    }
    const UChar32 code = CodePointAt(query.characters, query.index);
    const bool ascii = code < chars::kForwardDelete;
    if (unit == u' ' || (!ascii && u_isWhitespace(code))) {
        return kBlank | kBreaks;
    }
    return BreakInfo(special, unit, asked) | (ascii ? 0 : EastAsianInfo(code)) |
           ((asked & kClasses) != 0 ? ClassifyCharType(code) : 0) |
           ((asked & (kAnyQuote | kLowerCase)) != 0 ? QuoteInfo(special, unit) : 0) |
           (unit == special.decimalPoint ? kDecimalPoint : 0);
}

} // namespace

CharInfo CharInfoProc(TextRecord& text, const CharQuery& query, CharInfo asked) {
    const StyleRecord& style = query.style;
    if (style.Has(StyleAttribute::Picture) && text.attributes.Has(TextAttribute::HidePictures)) {
        return 0;
    }
    const bool inUnit = style.extraUnits > 0 || style.flags.Has(StyleFlag::Invisible | StyleFlag::NotText);
    CharInfo info = inUnit ? UnitInfo(query) : PlainInfo(text.globals.characters, query, asked);
    if ((info & (kClasses | kAnyQuote)) == 0) {
        info |= kLowerCase;
    }
    const bool asksForBreaks = (asked & (kBreaks | kNeverEndsLine | kNeverStartsLine)) != 0;
    if (text.hooks.breakInfo && asksForBreaks && (info & (kInUnit | kContinuation)) == 0) {
        info = text.hooks.breakInfo(text, query, info);
    }
    return info & asked;
}

bool ContinuesCluster(std::u16string_view characters, std::size_t index) {
    if (index == 0 || index >= characters.size()) {
        return false;
    }
    const char16_t unit = characters[index];
    const char16_t before = characters[index - 1];
    if (unit < kFirstCombiningMark || before < u' ') {
        return false;
    }
    if (U16_IS_TRAIL(unit) || unit == kZeroWidthJoiner || unit == kZeroWidthNonJoiner) {
        return true;
    }
    if (before == kZeroWidthJoiner && (U16_IS_LEAD(unit) || (unit >= kFirstSymbol && unit <= kLastSymbol))) {
        return true;
    }
    // Variation selectors are non-spacing marks too. Spacing vowel signs (Devanagari "ि") are drawn with the letter
    // before them, and so is the second of two regional indicators, which together make one flag.
    const UChar32 code = CodePointAt(characters, index);
    if (u_hasBinaryProperty(code, UCHAR_REGIONAL_INDICATOR)) {
        return RegionalIndicatorsBefore(characters, index) % 2 == 1;
    }
    if (JoinsConjunct(characters, index, code)) {
        return true;
    }
    const int clusterBreak = u_getIntPropertyValue(code, UCHAR_GRAPHEME_CLUSTER_BREAK);
    return (U_GET_GC_MASK(code) & (U_GC_MN_MASK | U_GC_ME_MASK)) != 0 ||
           u_hasBinaryProperty(code, UCHAR_EMOJI_MODIFIER) || clusterBreak == U_GCB_EXTEND ||
           clusterBreak == U_GCB_SPACING_MARK;
}

bool IsSpaceChar(char16_t unit) {
    return u_isUWhiteSpace(unit);
}

bool IsPunctChar(char16_t unit) {
    const bool asciiSymbol = unit > u' ' && unit < chars::kForwardDelete && !u_isalnum(unit);
    return asciiSymbol || u_ispunct(unit);
}

char16_t ToUpperChar(char16_t unit) {
    return static_cast<char16_t>(u_toupper(unit));
}

char16_t ToLowerChar(char16_t unit) {
    return static_cast<char16_t>(u_tolower(unit));
}

std::u16string ConvertCase(std::u16string_view characters, bool toUpper) {
    std::u16string converted(characters);
    std::ranges::transform(converted, converted.begin(), toUpper ? ToUpperChar : ToLowerChar);
    return converted;
}

} // namespace textengine
