#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "textengine/Types.h"
#include "textengine/memory/MemRef.h"

/// Text as it lies in files.
namespace textengine {

/// The unit that begins a text on file, read low byte first, tells the order of the bytes of the rest.
inline constexpr char16_t kLittleEndianMark = 0xFFFE;
inline constexpr char16_t kBigEndianMark = 0xFEFF;

/// Little-endian units; an odd last byte is dropped.
[[nodiscard]] std::u16string UnitsFromBytes(ByteSpan bytes);
[[nodiscard]] std::vector<std::uint8_t> BytesFromUnits(std::u16string_view units);
/// A signed number in up to four bytes.
[[nodiscard]] std::int32_t GetLittleEndian(ByteSpan bytes);
void PutLittleEndian(std::span<std::uint8_t> bytes, std::int32_t value);
/// Drops a leading byte-order mark, and swaps the bytes of every unit if the mark or the caller asks for it.
void NormalizeUnicodeBuffer(std::u16string& units, bool swap = false);

/// Widens 8-bit text by the code page of a platform (`kWindowsPlatform`, `kMacPlatform`), or else byte for byte.
[[nodiscard]] std::u16string WidenBytes(ByteSpan bytes, std::uint32_t platform);
[[nodiscard]] bool HasByteOrderMark(ByteSpan bytes);
/// Like `WidenBytes`, but bytes that begin with a byte-order mark are taken as units already.
[[nodiscard]] std::u16string BytesToUnicode(ByteSpan bytes, std::uint32_t platform);
/// The platform whose code page the text's 8-bit characters are in.
[[nodiscard]] std::uint32_t GetTextPlatform(const TextRecord& text);
/// One byte of each unit.
[[nodiscard]] std::vector<std::uint8_t> UnicodeToBytes(std::u16string_view units);

/// Replaces the units from 128 to 255 through the table; an entry of 0 gives the replacement.
void MapHighChars(std::span<char16_t> units, std::span<const char16_t, 128> table, char16_t replacement);

} // namespace textengine
