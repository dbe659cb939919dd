#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// The character classes of the C locale, for bytes and UTF-16 units alike. Nothing outside ASCII is in any of them.
namespace ascii {

[[nodiscard]] constexpr bool IsSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
[[nodiscard]] constexpr bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
[[nodiscard]] constexpr bool IsUpper(int c) {
    return c >= 'A' && c <= 'Z';
}
[[nodiscard]] constexpr bool IsLower(int c) {
    return c >= 'a' && c <= 'z';
}
[[nodiscard]] constexpr bool IsAlpha(int c) {
    return IsUpper(c) || IsLower(c);
}
[[nodiscard]] constexpr bool IsAlnum(int c) {
    return IsAlpha(c) || IsDigit(c);
}
[[nodiscard]] constexpr bool IsPunct(int c) {
    return c > ' ' && c <= '~' && !IsAlnum(c);
}
[[nodiscard]] constexpr bool IsSentenceEnd(int c) {
    return c == '.' || c == '?' || c == '!';
}
[[nodiscard]] constexpr char ToUpper(char c) {
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
[[nodiscard]] constexpr char ToLower(char c) {
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
/// The value of a hexadecimal digit of either case.
[[nodiscard]] constexpr std::optional<int> HexValue(char c) {
    if (IsDigit(c))
        return c - '0';
    const char letter = ToLower(c);
    return letter >= 'a' && letter <= 'f' ? std::optional(letter - 'a' + 10) : std::nullopt;
}

/// The text with its ASCII letters in capitals and every other byte as it was, so that offsets into it still hold.
[[nodiscard]] inline std::string Uppercased(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), ToUpper);
    return upper;
}

/// Whether every byte or unit is ASCII. Most text is, and is looked at this way a unit at a time without a branch for
/// each.
template <typename Unit>
[[nodiscard]] constexpr bool IsAllAscii(std::basic_string_view<Unit> text) {
    std::uint32_t seen = 0;
    for (const Unit unit : text)
        seen |= static_cast<std::make_unsigned_t<Unit>>(unit);
    return seen < 0x80;
}

} // namespace ascii
