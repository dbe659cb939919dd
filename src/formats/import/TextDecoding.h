#pragma once

#include <string>
#include <string_view>

inline constexpr int kWesternCodePage = 1252;

/// An unknown Windows code page is read as the Western one.
[[nodiscard]] std::u16string DecodeCodePage(std::string_view bytes, int codePage);

/// A text file's bytes as UTF-8, without a byte-order mark.
[[nodiscard]] std::string DecodeText(std::string_view bytes);

/// Whether a decoded file holds more control characters than any text does.
[[nodiscard]] bool LooksBinary(std::string_view text);

/// Drops what is neither printable nor white space.
[[nodiscard]] std::string WithoutUnprintables(std::string_view text);
