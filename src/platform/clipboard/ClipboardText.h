#pragma once

#include <string>
#include <string_view>

/// The bytes of a text in the clipboard's Unicode-text format.
[[nodiscard]] std::string EncodeClipboardText(std::u16string_view text);
/// The text in such bytes, up to its first NUL unit.
[[nodiscard]] std::u16string DecodeClipboardText(std::string_view bytes);
