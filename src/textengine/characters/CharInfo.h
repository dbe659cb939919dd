#pragma once

#include "textengine/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace textengine {

/// What is known about a character: a set of the bits in `charinfo`.
using CharInfo = std::uint32_t;

namespace charinfo {
inline constexpr CharInfo kBlank = 0x1;
inline constexpr CharInfo kLineBreakChance = 0x2;
inline constexpr CharInfo kWordSeparator = 0x4;
inline constexpr CharInfo kSoftHyphen = 0x8;
/// A line that breaks at this character breaks after it.
inline constexpr CharInfo kBreakAfter = 0x10;
/// A separator with this bit is the last character of its word.
inline constexpr CharInfo kBelongsToWord = 0x20;
inline constexpr CharInfo kControl = 0x40;
inline constexpr CharInfo kOtherControl = 0x80;
inline constexpr CharInfo kParagraphEnd = 0x100;
inline constexpr CharInfo kLineFeed = 0x200;
inline constexpr CharInfo kTab = 0x400;
inline constexpr CharInfo kUnitFirst = 0x800;
inline constexpr CharInfo kUnitLast = 0x1000;
inline constexpr CharInfo kUnitInner = 0x2000;
/// The unit continues the character before it: neither the caret nor a line break can precede it.
inline constexpr CharInfo kContinuation = kUnitLast | kUnitInner;
inline constexpr CharInfo kContainerBreak = 0x4000;
inline constexpr CharInfo kPageBreak = 0x8000;
/// A line must not end with this character (an opening bracket) or start with it (a closing one).
inline constexpr CharInfo kNeverEndsLine = 0x10000;
inline constexpr CharInfo kNeverStartsLine = 0x20000;
inline constexpr CharInfo kDigit = 0x40000;
inline constexpr CharInfo kDecimalPoint = 0x80000;
inline constexpr CharInfo kUpperCase = 0x100000;
inline constexpr CharInfo kLowerCase = 0x200000;
inline constexpr CharInfo kIdeographic = 0x1000000;
inline constexpr CharInfo kInUnit = 0x2000000;
inline constexpr CharInfo kStraightQuote = 0x4000000;
inline constexpr CharInfo kSingleQuote = 0x8000000;
inline constexpr CharInfo kLeftQuote = 0x10000000;
inline constexpr CharInfo kRightQuote = 0x20000000;
inline constexpr CharInfo kAnyQuote = kStraightQuote | kSingleQuote | kLeftQuote | kRightQuote;
inline constexpr CharInfo kPunctuation = 0x40000000;
inline constexpr CharInfo kAll = 0xFFFFFFFF;
} // namespace charinfo

/// A character that is being asked about, among its neighbours.
struct CharQuery {
    const StyleRecord& style;
    std::u16string_view characters;
    std::size_t index;
    /// How far the character lies from the start of its style run, which places it within a multi-character unit.
    Offset placeInRun;
};

/// The default classification: the bits of `asked` that apply.
[[nodiscard]] CharInfo CharInfoProc(TextRecord& text, const CharQuery& query, CharInfo asked);

/// Whether the unit at the index belongs to the character before it: the low half of a surrogate pair, a joiner and
/// what it joins, a variation selector, a combining mark.
[[nodiscard]] bool ContinuesCluster(std::u16string_view characters, std::size_t index);

[[nodiscard]] bool IsSpaceChar(char16_t unit);
[[nodiscard]] bool IsPunctChar(char16_t unit);
[[nodiscard]] char16_t ToUpperChar(char16_t unit);
[[nodiscard]] char16_t ToLowerChar(char16_t unit);
/// Converts unit for unit, so that offsets into the result are offsets into the original.
[[nodiscard]] std::u16string ConvertCase(std::u16string_view characters, bool toUpper);

} // namespace textengine
