#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

/// Every name, value and text of a document passes through these checks, and most of them are plain ASCII: a text
/// that is can be taken or written as it stands. The check takes no branch for each character.
namespace pw::xml {

inline constexpr std::uint32_t kLastAscii = 0x7F;
using AsciiSet = std::array<bool, kLastAscii + 1>;

/// What a tree holds as it is: all but the control characters that XML 1.0 leaves out.
inline constexpr AsciiSet kKeptAscii = [] {
    AsciiSet kept{};
    for (std::uint32_t character = ' '; character <= kLastAscii; ++character)
        kept[character] = true;
    kept['\t'] = kept['\n'] = kept['\r'] = true;
    return kept;
}();

/// What no kind of escaping changes: printable characters other than those that some escaping writes as references.
inline constexpr AsciiSet kUnescapedAscii = [] {
    AsciiSet unescaped{};
    for (std::uint32_t character = ' '; character < kLastAscii; ++character)
        unescaped[character] = true;
    for (const char escaped : std::string_view("&<>\"'"))
        unescaped[static_cast<unsigned char>(escaped)] = false;
    return unescaped;
}();

/// Whether every unit of the text is an ASCII character of the set.
template <typename Unit>
[[nodiscard]] bool IsAllIn(std::basic_string_view<Unit> text, const AsciiSet& set) {
    std::uint32_t seen = 0;
    bool all = true;
    for (const Unit unit : text) {
        const auto value = static_cast<std::make_unsigned_t<Unit>>(unit);
        seen |= value;
        all &= set[value & kLastAscii];
    }
    return seen <= kLastAscii && all;
}

} // namespace pw::xml
