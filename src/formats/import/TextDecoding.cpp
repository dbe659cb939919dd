#include "formats/import/TextDecoding.h"

#include "core/strings/Ascii.h"
#include "core/strings/IcuStrings.h"
#include "core/strings/PWStringUtils.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr std::pair<std::string_view, const char*> kByteOrderMarks[] = {
    {"\xEF\xBB\xBF", "UTF-8"}, {"\xFF\xFE", "UTF-16LE"}, {"\xFE\xFF", "UTF-16BE"}};

/// Text with fewer than one byte in so many outside ASCII is in a Latin alphabet.
constexpr int kLatinShare = 3;
/// Below this length, guessing at an encoding does more harm than good.
constexpr std::size_t kShortestSample = 32;
constexpr int kControlShare = 25;
constexpr int kStrayControls = 2;
/// UTF-16 of a Latin alphabet has a zero as its other byte too in at most one character in so many (U+0100, U+4E00).
constexpr int kZeroLowByteShare = 25;

bool IsAscii(char byte) {
    return U8_IS_SINGLE(byte);
}

std::optional<icu::UnicodeString> Convert(std::string_view bytes, const std::string& charset) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUConverterPointer converter(ucnv_open(charset.c_str(), &status));
    icu::UnicodeString text(bytes.data(), static_cast<std::int32_t>(bytes.size()), converter.getAlias(), status);
    return U_SUCCESS(status) ? std::optional(std::move(text)) : std::nullopt;
}

/// Bytes of another encoding hardly ever form sequences, so a damaged or cut-off file still counts.
bool IsMostlyUTF8(std::string_view bytes) {
    int sound = 0;
    int broken = 0;
    for (std::size_t position = 0; position < bytes.size();) {
        const bool isAscii = IsAscii(bytes[position]);
        const bool isSound = PWStringUtils::NextCodePoint(bytes, position) >= 0;
        (isSound ? sound : broken) += !isAscii;
    }
    return sound >= broken;
}

/// Text in UTF-16 that no byte order mark announces, as a few programs write it: in a Latin alphabet every other
/// byte is zero, and hardly any between them are. Other alphabets leave no such trace and are not recognised.
const char* FindUnmarkedUTF16(std::string_view bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return nullptr;
    std::array<std::ptrdiff_t, 2> zeros{};
    for (std::size_t position = 0; position < bytes.size(); ++position)
        zeros[position % 2] += bytes[position] == '\0';
    const auto units = std::ssize(bytes) / 2;
    const auto highBytesAt = [&](std::size_t parity) {
        return zeros[parity] * 2 >= units && zeros[1 - parity] * kZeroLowByteShare <= units;
    };
    return highBytesAt(1) ? "UTF-16LE" : highBytesAt(0) ? "UTF-16BE" : nullptr;
}

} // namespace

std::u16string DecodeCodePage(std::string_view bytes, int codePage) {
    if (std::ranges::all_of(bytes, IsAscii))
        return {bytes.begin(), bytes.end()};
    auto text = Convert(bytes, "windows-" + std::to_string(codePage));
    if (!text)
        text = Convert(bytes, "windows-" + std::to_string(kWesternCodePage));
    return PWStringUtils::GetNativeStringFromUnicodeString(text.value_or(icu::UnicodeString()));
}

std::string DecodeText(std::string_view bytes) {
    for (const auto& [mark, charset] : kByteOrderMarks) {
        if (const auto text = bytes.starts_with(mark) ? Convert(bytes.substr(mark.size()), charset) : std::nullopt)
            return PWStringUtils::GetStdStringFromUnicodeString(*text);
    }
    if (const char* charset = FindUnmarkedUTF16(bytes)) {
        if (const auto text = Convert(bytes, charset))
            return PWStringUtils::GetStdStringFromUnicodeString(*text);
    }
    if (IsMostlyUTF8(bytes))
        return PWStringUtils::GetUTF8FromWideChars(PWStringUtils::GetWStringFromUTF8(bytes));

    // The detector takes a few accents for a sign of almost any language, so it gets only other alphabets.
    const auto foreign = std::ssize(bytes) - std::ranges::count_if(bytes, IsAscii);
    if (bytes.size() >= kShortestSample && foreign * kLatinShare > std::ssize(bytes) && !LooksBinary(bytes)) {
        std::string text(bytes);
        PWStringUtils::DetectAndConvertToUTF8(text);
        if (PWStringUtils::IsValidUTF8(text))
            return text;
    }
    return PWStringUtils::GetUTF8FromWideChars(DecodeCodePage(bytes, kWesternCodePage));
}

bool LooksBinary(std::string_view text) {
    const auto controls =
        std::ranges::count_if(text, [](unsigned char byte) { return byte < ' ' && !ascii::IsSpace(byte); });
    return controls > kStrayControls + std::ssize(text) / kControlShare;
}

std::string WithoutUnprintables(std::string_view text) {
    std::string kept;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        const UChar32 character = PWStringUtils::NextCodePoint(text, position);
        const bool isControl = u_charType(character) == U_CONTROL_CHAR && !ascii::IsSpace(character);
        if (character >= 0 && !isControl && !U_IS_UNICODE_NONCHAR(character))
            kept += text.substr(start, position - start);
    }
    return kept;
}
