#pragma once

#include <string>
#include <string_view>
#include <vector>

class PWFont;

/// Breaks and shortens small texts in one font. The text engine does not use it.
namespace PWLabelLayout {

/// Sums of advances that differ by less than this are equal.
inline constexpr double kWidthTolerance = 1e-6;

struct Line {
    std::u16string text;
    double width = 0;
    bool wrapped = false; ///< The paragraph goes on in the next line.
};

/// One line for each line of the text, cut to the width with an ellipsis.
[[nodiscard]] std::vector<Line> CutLines(const PWFont& font, std::u16string_view text, double width);
/// Wraps at spaces and between ideographs. A word wider than the width gets a line to itself, unbroken.
[[nodiscard]] std::vector<Line> WrapLines(const PWFont& font, std::u16string_view text, double width);
/// The text if it fits; else as much of its start as fits before "...".
[[nodiscard]] std::u16string CutEnd(const PWFont& font, std::u16string_view text, double width);
/// The path if it fits; else its start, "..." and its last name.
[[nodiscard]] std::u16string CutPath(const PWFont& font, std::u16string_view path, double width);
/// The position of each UTF-16 unit when the spaces are widened so that the line fills the width.
[[nodiscard]] std::vector<double> Justify(const PWFont& font, const Line& line, double width);

} // namespace PWLabelLayout
