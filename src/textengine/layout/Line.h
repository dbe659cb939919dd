#pragma once

#include "textengine/Types.h"

#include <cstdint>
#include <vector>

namespace textengine {

enum class LineFlag : std::uint16_t {
    /// The text takes no room. On a line: all of it.
    Hidden = 0x2,
    EndsWithPageBreak = 0x4,
    EndsWithContainerBreak = 0x8,
    /// The record is a tab, or another control character.
    Special = 0x10,
    Tab = 0x80,
    /// The line breaks at a soft hyphen, which therefore shows.
    Hyphenated = 0x100,
    StartsParagraph = 0x200,
    RightToLeft = 0x1000,
    EndsWithLineBreak = 0x2000,
    EndsParagraph = 0x4000,
    /// Nothing follows the line, not even an empty one.
    EndsText = 0x8000,
};
template <>
inline constexpr bool kIsFlagEnum<LineFlag> = true;

/// A stretch of a line in one style and one direction. A tab or other control character is a record of its own.
struct LineRecord {
    Offset begin = 0;
    Offset end = 0;
    /// Exact, so that nothing accumulates from rounding.
    double left = 0;
    double right = 0;
    /// What justification adds to each blank.
    double blankExtra = 0;
    Flags<LineFlag> flags{};
    /// What fills a tab; 0 for nothing.
    char16_t leader = 0;
    /// The advance of each unit but the last, as the layout measured them, where they share one that is not 0; else
    /// 0. Units are placed from it without measuring their paragraph again.
    double evenAdvance = 0;

    bool operator==(const LineRecord&) const = default;
};

/// A laid-out line, in text coordinates. Its records are in the order of the text, and there is at least one.
struct Line {
    Offset begin = 0;
    Offset end = 0;
    /// From the first record's left to the last one's right; the paragraph's space before and after lie inside.
    Rect rect{};
    /// From the baseline down to the bottom.
    int descent = 0;
    /// How much of the height is the paragraph's space before.
    int spaceBefore = 0;
    /// The page area that holds the line, counted through all pages. With one area to a page it is the page's index.
    int area = 0;
    Flags<LineFlag> flags{};
    std::vector<LineRecord> records;

    [[nodiscard]] int Baseline() const { return rect.bottom - descent; }
    /// Whether a character ends the line, as against the margin or the end of the text.
    [[nodiscard]] bool EndsWithBreak() const {
        return flags.Has(LineFlag::EndsParagraph | LineFlag::EndsWithLineBreak | LineFlag::EndsWithPageBreak |
                         LineFlag::EndsWithContainerBreak);
    }

    bool operator==(const Line&) const = default;
};

} // namespace textengine
