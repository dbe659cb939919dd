#pragma once

// For the sources that call ICU; no other header includes this one.

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <string>
#include <string_view>

namespace PWStringUtils {

[[nodiscard]] inline icu::UnicodeString GetUnicodeStringFromStdString(std::string_view text) {
    return icu::UnicodeString::fromUTF8(text);
}

[[nodiscard]] inline icu::UnicodeString GetUnicodeStringFromWideChars(std::u16string_view text) {
    return {text.data(), static_cast<std::int32_t>(text.size())};
}

[[nodiscard]] inline std::string GetStdStringFromUnicodeString(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

[[nodiscard]] inline std::u16string GetNativeStringFromUnicodeString(const icu::UnicodeString& text) {
    return text.isEmpty() ? std::u16string() : std::u16string(text.getBuffer(), text.length());
}

/// The character at a byte position, which moves past it; negative for a malformed sequence.
[[nodiscard]] inline UChar32 NextCodePoint(std::string_view text, std::size_t& position) {
    UChar32 codePoint = 0;
    U8_NEXT(text.data(), position, text.size(), codePoint);
    return codePoint;
}

} // namespace PWStringUtils
