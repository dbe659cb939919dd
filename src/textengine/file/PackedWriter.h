#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "textengine/Types.h"
#include "textengine/memory/MemRef.h"

namespace textengine {

/// The first byte of an item of a packed stream.
namespace packed {
inline constexpr std::uint8_t kData = 0x00;
inline constexpr std::uint8_t kShort = 0x01;
inline constexpr std::uint8_t kLong = 0x02;
inline constexpr std::uint8_t kEnd = 0x03;
inline constexpr std::uint8_t kTypeBits = 0x0F;
inline constexpr std::uint8_t kRun = 0x40;    ///< with `kRepeat`: the next byte counts the repeats
inline constexpr std::uint8_t kRepeat = 0x80; ///< the number equals the one before
} // namespace packed

/// Builds the payload of a block: numbers as hexadecimal text, repeats folded, and counted runs of bytes.
class PackedWriter {
public:
    /// A 16-bit field, as its own signedness gives it.
    void WriteShort(std::int32_t value);
    void WriteLong(std::int32_t value);
    void WriteShorts(std::initializer_list<std::int32_t> values);
    void WriteLongs(std::initializer_list<std::int32_t> values);
    /// Nothing at all for no bytes.
    void WriteDataBlock(ByteSpan bytes);
    void WriteUnicodeBlock(std::u16string_view units);
    void WriteColor(Color color);
    void WritePoint(Point point);
    void WriteRect(const Rect& rect);

    [[nodiscard]] bool IsEmpty() const { return mBytes.empty(); }
    /// Ends the stream and hands it over.
    [[nodiscard]] std::vector<std::uint8_t> FlushFileStream();

private:
    void WritePackedNumber(std::uint8_t type, std::int32_t value);
    void WriteHex(std::uint32_t value);
    void FlushRepeats();
    void MakeRoom();

    std::vector<std::uint8_t> mBytes;
    std::optional<std::int32_t> mLastValue;
    std::uint8_t mRepeatTag = 0;
    int mRepeats = 0;
};

} // namespace textengine
