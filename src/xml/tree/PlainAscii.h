#pragma once

#include <array>
#include <cstdint>
#include <numeric>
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

/// Whether every unit of the text is an ASCII character of the set. The loop is the standard library's, which the
/// fuzzers' build does not trace: a loop of our own traced a comparison for every unit of every text.
template <typename Unit>
[[nodiscard]] bool IsAllIn(std::basic_string_view<Unit> text, const AsciiSet& set) {
    struct Seen {
        std::uint32_t units = 0;
        bool all = true;
    };
    const Seen seen = std::accumulate(text.begin(), text.end(), Seen{}, [&set](Seen before, Unit unit) {
        const auto value = static_cast<std::make_unsigned_t<Unit>>(unit);
        return Seen{before.units | value, static_cast<bool>(before.all & set[value & kLastAscii])};
    });
    return seen.units <= kLastAscii && seen.all;
}

} // namespace pw::xml
