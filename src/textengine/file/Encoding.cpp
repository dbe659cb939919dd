#include "textengine/file/Encoding.h"

#include <algorithm>
#include <bit>

#include "core/streams/PWLegacyText.h"
#include "textengine/TextRecord.h"
#include "textengine/file/FileKeys.h"

namespace textengine {
namespace {

constexpr char16_t kFirstHighChar = 0x80;

bool IsByteOrderMark(char16_t unit) {
    return unit == kLittleEndianMark || unit == kBigEndianMark;
}

PWCharacterSet CharacterSetOf(std::uint32_t platform) {
    if (platform == kMacPlatform) {
        return PWCharacterSet::MacRoman;
    }
    return platform == kWindowsPlatform ? PWCharacterSet::Windows1252 : PWCharacterSet::None;
}

} // namespace

std::u16string UnitsFromBytes(ByteSpan bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return units;
}

std::vector<std::uint8_t> BytesFromUnits(std::u16string_view units) {
    std::vector<std::uint8_t> bytes(2 * units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(units[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(units[i] >> 8);
    }
    return bytes;
}

std::int32_t GetLittleEndian(ByteSpan bytes) {
    bytes = bytes.first(std::min(bytes.size(), sizeof(std::int32_t)));
    std::int32_t value = !bytes.empty() && static_cast<std::int8_t>(bytes.back()) < 0 ? -1 : 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
        value = value << 8 | *byte;
    }
    return value;
}

void PutLittleEndian(std::span<std::uint8_t> bytes, std::int32_t value) {
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(value);
        value >>= 8;
    }
}

void NormalizeUnicodeBuffer(std::u16string& units, bool swap) {
    if (!units.empty() && IsByteOrderMark(units.front())) {
        swap |= units.front() == kBigEndianMark;
        units.erase(0, 1);
    }
    if (swap) {
        std::ranges::transform(units, units.begin(), [](char16_t unit) { return std::rotl<std::uint16_t>(unit, 8); });
    }
}

std::u16string WidenBytes(ByteSpan bytes, std::uint32_t platform) {
    std::u16string units(bytes.size(), u'\0');
    std::ranges::transform(bytes, units.begin(),
                           [&](std::uint8_t byte) { return MapLegacyByte(byte, CharacterSetOf(platform)); });
    return units;
}

bool HasByteOrderMark(ByteSpan bytes) {
    return bytes.size() >= 2 && IsByteOrderMark(UnitsFromBytes(bytes.first(2)).front());
}

std::u16string BytesToUnicode(ByteSpan bytes, std::uint32_t platform) {
    return bytes.size() % 2 == 0 && HasByteOrderMark(bytes) ? UnitsFromBytes(bytes) : WidenBytes(bytes, platform);
}

std::uint32_t GetTextPlatform(const TextRecord& text) {
    return text.attributes2.Has(TextAttribute2::BytesAsUnits) ? kPlatformBits : text.formatWord & kPlatformBits;
}

std::vector<std::uint8_t> UnicodeToBytes(std::u16string_view units) {
    std::u16string normalized(units);
    NormalizeUnicodeBuffer(normalized);
    return {normalized.begin(), normalized.end()};
}

void MapHighChars(std::span<char16_t> units, std::span<const char16_t, 128> table, char16_t replacement) {
    for (char16_t& unit : units) {
        if (unit >= kFirstHighChar && unit < kFirstHighChar + table.size()) {
            const char16_t mapped = table[unit - kFirstHighChar];
            unit = mapped != 0 ? mapped : replacement;
        }
    }
}

} // namespace textengine
