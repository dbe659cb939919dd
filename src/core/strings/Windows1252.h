#pragma once

#include <string>
#include <string_view>

// The upper half of the Windows-1252 code page, in which the five undefined bytes stand for themselves.
// Both throw std::out_of_range for anything outside it.

[[nodiscard]] std::string Windows1252ToUtf8(unsigned char byte);
[[nodiscard]] unsigned char Utf8ToWindows1252(std::string_view character);
