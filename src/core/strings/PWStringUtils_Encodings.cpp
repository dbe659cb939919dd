#include "core/strings/PWStringUtils.h"

#include "core/strings/Ascii.h"
#include "core/strings/IcuStrings.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <stdexcept>

namespace PWStringUtils {
namespace {

constexpr char16_t kNoUnit = 0xFFFF;
constexpr std::size_t kLongestPascalString = 255;

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kBase64DigitBits = 6;
constexpr std::size_t kBase64GroupLength = 4;
constexpr int kByteBits = 8;

std::optional<std::string> ConvertFrom(const char* charset, const std::string& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUConverterPointer converter(ucnv_open(charset, &status));
    const icu::UnicodeString text(bytes.data(), static_cast<std::int32_t>(bytes.size()), converter.getAlias(), status);
    return U_SUCCESS(status) ? std::optional(GetStdStringFromUnicodeString(text)) : std::nullopt;
}

} // namespace

std::u16string GetWStringFromUTF8(std::string_view text) {
    // Most text is ASCII, whose bytes are its UTF-16 units: widened directly, without a copy through ICU.
    if (ascii::IsAllAscii(text))
        return {text.begin(), text.end()};
    return GetNativeStringFromUnicodeString(GetUnicodeStringFromStdString(text));
}

std::string GetUTF8FromWideChars(std::u16string_view text) {
    // The same the other way: ASCII units are their own bytes.
    if (ascii::IsAllAscii(text))
        return {text.begin(), text.end()};
    return GetStdStringFromUnicodeString(GetUnicodeStringFromWideChars(text));
}

std::u16string GetWStringFromStdString(std::string_view text) {
    return GetWStringFromUTF8(text.substr(0, text.find('\0')));
}

std::string GetStdStringFromWString(std::u16string_view text) {
    return GetUTF8FromWideChars(text.substr(0, text.find(u'\0')));
}

std::u16string ConvertUTF8ToWString(std::string_view text) {
    if (!IsValidUTF8(text))
        throw std::range_error("bad conversion");
    return GetWStringFromUTF8(text);
}

std::string ConvertWStringToUTF8(std::u16string_view text) {
    std::string result;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // A pair is one character: written unit by unit, its halves would not read back as UTF-8.
        if (index + 1 < text.size() && U16_IS_LEAD(text[index]) && U16_IS_TRAIL(text[index + 1])) {
            result += GetUTF8FromCodePoint(U16_GET_SUPPLEMENTARY(text[index], text[index + 1]));
            ++index;
            continue;
        }
        for (const std::uint16_t byte : GetUTF8BytesOfChar(text[index]))
            result += static_cast<char>(byte);
    }
    return result;
}

std::deque<std::uint16_t> GetUTF8BytesOfChar(char16_t unit) {
    constexpr char16_t kLargestOneByte = 0x7F;
    constexpr char16_t kLargestTwoBytes = 0x7FF;
    constexpr int kBitsPerTrail = 6;
    constexpr std::uint16_t kTrailBits = 0x3F;
    constexpr std::uint16_t kTrailMark = 0x80;
    constexpr std::uint16_t kTwoByteLead = 0xC0;
    constexpr std::uint16_t kThreeByteLead = 0xE0;
    const auto trail = [](unsigned bits) { return static_cast<std::uint16_t>(kTrailMark | (bits & kTrailBits)); };
    if (unit <= kLargestOneByte)
        return {unit};
    if (unit <= kLargestTwoBytes)
        return {static_cast<std::uint16_t>(kTwoByteLead | unit >> kBitsPerTrail), trail(unit)};
    return {static_cast<std::uint16_t>(kThreeByteLead | unit >> (2 * kBitsPerTrail)), trail(unit >> kBitsPerTrail),
            trail(unit)};
}

std::string GetUTF8FromCodePoint(char32_t codePoint) {
    return GetStdStringFromUnicodeString(icu::UnicodeString(static_cast<UChar32>(codePoint)));
}

bool IsValidUTF8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        if (NextCodePoint(text, position) < 0)
            return false;
    }
    return true;
}

void DetectAndConvertToUTF8(std::string& text) {
    // The detector can mistake a short UTF-8 text for something else. NULs, though, hint at UTF-16.
    if (IsValidUTF8(text) && text.find('\0') == text.npos)
        return;
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUCharsetDetectorPointer detector(ucsdet_open(&status));
    ucsdet_setText(detector.getAlias(), text.data(), static_cast<std::int32_t>(text.size()), &status);
    std::int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.getAlias(), &count, &status);
    for (int index = 0; index < count && U_SUCCESS(status); ++index) {
        if (auto converted = ConvertFrom(ucsdet_getName(matches[index], &status), text)) {
            text = std::move(*converted);
            return;
        }
    }
}

std::string ToPascalString(std::string_view text) {
    text = text.substr(0, kLongestPascalString);
    return static_cast<char>(text.size()) + std::string(text);
}

std::string GetStdStringFromPascalString(std::string_view bytes) {
    return bytes.empty() ? std::string() : std::string(bytes.substr(1, static_cast<std::uint8_t>(bytes.front())));
}

int GetUTF16Length(std::string_view text) {
    int length = 0;
    for (std::size_t position = 0; position < text.size();)
        length += U_IS_SUPPLEMENTARY(NextCodePoint(text, position)) ? 2 : 1;
    return length;
}

char16_t GetCharAt(std::string_view text, int index) {
    const icu::UnicodeString units = GetUnicodeStringFromStdString(text);
    return index >= 0 && index < units.length() ? units[index] : kNoUnit;
}

bool IsSingleCharacter(std::string_view text) {
    return GetUnicodeStringFromStdString(text).countChar32() == 1;
}

std::string URLDecode(std::string_view text) {
    constexpr int kHexadecimal = 16;
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const auto high = ascii::HexValue(text[i + 1]);
            const auto low = ascii::HexValue(text[i + 2]);
            if (high && low) {
                result += static_cast<char>(*high * kHexadecimal + *low);
                i += 2;
                continue;
            }
        }
        result += text[i] == '+' ? ' ' : text[i];
    }
    return result;
}

std::string ToBase64URL(std::string_view base64) {
    std::string result = ReplaceChars(ReplaceChars(RemoveChars(base64, "-_"), "+", '-'), "/", '_');
    std::erase_if(result, [](char byte) { return !ascii::IsAlnum(byte) && byte != '-' && byte != '_'; });
    return result;
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (const std::uint8_t byte : bytes) {
        pending = pending << kByteBits | byte;
        for (pendingBits += kByteBits; pendingBits >= kBase64DigitBits; pendingBits -= kBase64DigitBits)
            text += kBase64Alphabet[(pending >> (pendingBits - kBase64DigitBits)) % kBase64Alphabet.size()];
    }
    if (pendingBits > 0)
        text += kBase64Alphabet[(pending << (kBase64DigitBits - pendingBits)) % kBase64Alphabet.size()];
    while (text.size() % kBase64GroupLength != 0)
        text += '=';
    return text;
}

std::string EncodeBase64URL(std::span<const std::uint8_t> bytes) {
    return ToBase64URL(EncodeBase64(bytes));
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (const char digit : text.substr(0, text.find('='))) {
        if (ascii::IsSpace(digit))
            continue;
        const std::size_t value = kBase64Alphabet.find(digit == '-' ? '+' : digit == '_' ? '/' : digit);
        if (value == kBase64Alphabet.npos)
            return {};
        pending = pending << kBase64DigitBits | static_cast<std::uint32_t>(value);
        pendingBits += kBase64DigitBits;
        if (pendingBits >= kByteBits) {
            pendingBits -= kByteBits;
            bytes.push_back(static_cast<std::uint8_t>(pending >> pendingBits));
        }
    }
    return bytes;
}

} // namespace PWStringUtils
