#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Bytes as text that needs no escaping in XML: five characters for every four bytes, and "~" for four zeros.
namespace base85 {

inline constexpr std::size_t kGroupBytes = 4;

/// The last group is filled up with zeros.
[[nodiscard]] std::string Encode(std::span<const std::uint8_t> bytes);
/// Passes over white space. Digits that the last group lacks count as 0.
[[nodiscard]] std::vector<std::uint8_t> Decode(std::string_view text);

} // namespace base85
