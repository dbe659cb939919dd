#pragma once

#include <string>

#include "textengine/Types.h"
#include "textengine/memory/MemRef.h"

namespace textengine {

/// Reads what `PackedWriter` wrote. Where the next item is of another kind, or none is left, a number reads as 0 and a
/// block as empty, and nothing is consumed: older files simply end early. A malformed item fails with `BadFile`.
class PackedReader {
public:
    /// The bytes must outlast the reader.
    explicit PackedReader(ByteSpan bytes) : mBytes(bytes) {}

    std::int32_t ReadPackedNumber();
    std::int16_t ReadShort() { return static_cast<std::int16_t>(ReadPackedNumber()); }
    /// Fails with `BadFile` for a number outside the limits.
    std::int32_t ReadWithin(std::int32_t lowest, std::int32_t highest);
    void SkipNumbers(int count);
    ByteSpan ReadDataBlock();
    [[nodiscard]] ByteSpan PeekDataBlock() const;
    std::u16string ReadUnicodeBlock();
    Color ReadColor();
    Point ReadPoint();
    Rect ReadRect();

    [[nodiscard]] bool HasNumber() const;
    [[nodiscard]] bool HasDataBlock() const;
    [[nodiscard]] std::size_t Position() const { return mPosition; }
    /// What the remaining items come to: two bytes or four for a number, and its length for a block.
    [[nodiscard]] std::size_t MeasureUnpackedSize() const;

private:
    std::uint8_t ReadByte();
    bool Skip(char expected);
    std::uint32_t ReadHex();

    ByteSpan mBytes;
    std::size_t mPosition = 0;
    std::int32_t mLastValue = 0;
    std::uint8_t mLastType = 0;
    int mPendingRepeats = 0;
};

} // namespace textengine
