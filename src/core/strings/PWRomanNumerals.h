#pragma once

#include <string>
#include <string_view>

/// Roman numerals, as front matter and title pages number their pages.
/// Thousands are any number of "M"; there is no subtractive form above "CM".
namespace PWRomanNumerals {

/// The value of a numeral of either case, or -1 when the whole text is not one. The empty text is not one.
[[nodiscard]] int Parse(std::string_view text);
/// The numeral in capitals; 0 gives the empty text.
[[nodiscard]] std::string Format(unsigned number);
/// The numeral in small letters, as page labels show it; a negative number gives the empty text.
[[nodiscard]] std::string FormatLower(int number);
/// Whether the text is a numeral once its first full stop is taken out ("iv." is one).
[[nodiscard]] bool IsRomanNumeral(std::string text);

} // namespace PWRomanNumerals
