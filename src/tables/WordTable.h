#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

/// A constant list of UTF-8 words, in the order given.
template <typename... Words>
[[nodiscard]] consteval auto MakeWordTable(Words... words) {
    return std::array<std::string_view, sizeof...(Words)>{words...};
}

/// Whether the table holds exactly this word.
[[nodiscard]] constexpr bool IsOneOf(std::string_view word, std::span<const std::string_view> table) {
    return std::ranges::find(table, word) != table.end();
}
