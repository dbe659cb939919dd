#include "textengine/file/PackedReader.h"

#include <charconv>

#include "textengine/file/Encoding.h"
#include "textengine/file/FileKeys.h"
#include "textengine/file/PackedWriter.h"

namespace textengine {

std::int32_t PackedReader::ReadPackedNumber() {
    if (mPendingRepeats > 0) {
        --mPendingRepeats;
        return mLastValue;
    }
    if (!HasNumber()) {
        return 0;
    }
    const std::uint8_t tag = ReadByte();
    mLastType = tag & packed::kTypeBits;
    if ((tag & packed::kRepeat) == 0) {
        const bool negative = Skip('-');
        const std::uint32_t magnitude = ReadHex();
        mLastValue = static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
    } else if ((tag & packed::kRun) != 0) {
        mPendingRepeats = ReadByte() - 1;
    }
    return mLastValue;
}

void PackedReader::SkipNumbers(int count) {
    while (count-- > 0) {
        ReadPackedNumber();
    }
}

ByteSpan PackedReader::ReadDataBlock() {
    if (!HasDataBlock()) {
        return {};
    }
    ++mPosition;
    const std::size_t length = ReadHex();
    if (!Skip(',') || length > mBytes.size() - mPosition) {
        Fail(ErrorCode::BadFile);
    }
    mPosition += length;
    return mBytes.subspan(mPosition - length, length);
}

ByteSpan PackedReader::PeekDataBlock() const {
    return PackedReader(*this).ReadDataBlock();
}

std::u16string PackedReader::ReadUnicodeBlock() {
    std::u16string units = BytesToUnicode(ReadDataBlock(), kPlatformBits);
    NormalizeUnicodeBuffer(units);
    return units;
}

Color PackedReader::ReadColor() {
    const auto word = [this] { return static_cast<std::uint16_t>(ReadPackedNumber()); };
    return {word(), word(), word(), word()};
}

Point PackedReader::ReadPoint() {
    return {ReadPackedNumber(), ReadPackedNumber()};
}

Rect PackedReader::ReadRect() {
    return {ReadPackedNumber(), ReadPackedNumber(), ReadPackedNumber(), ReadPackedNumber()};
}

std::int32_t PackedReader::ReadWithin(std::int32_t lowest, std::int32_t highest) {
    const std::int32_t value = ReadPackedNumber();
    if (value < lowest || value > highest) {
        Fail(ErrorCode::BadFile);
    }
    return value;
}

bool PackedReader::HasNumber() const {
    if (mPendingRepeats > 0) {
        return true;
    }
    const int type = mPosition < mBytes.size() ? mBytes[mPosition] & packed::kTypeBits : packed::kEnd;
    return type == packed::kShort || type == packed::kLong;
}

bool PackedReader::HasDataBlock() const {
    return mPendingRepeats <= 0 && mPosition < mBytes.size() && mBytes[mPosition] == packed::kData;
}

std::size_t PackedReader::MeasureUnpackedSize() const {
    std::size_t size = 0;
    for (PackedReader rest = *this; rest.HasNumber() || rest.HasDataBlock();) {
        if (rest.HasNumber()) {
            rest.ReadPackedNumber();
            size += rest.mLastType == packed::kShort ? sizeof(std::int16_t) : sizeof(std::int32_t);
        } else {
            size += rest.ReadDataBlock().size();
        }
    }
    return size;
}

std::uint8_t PackedReader::ReadByte() {
    if (mPosition == mBytes.size()) {
        Fail(ErrorCode::BadFile);
    }
    return mBytes[mPosition++];
}

bool PackedReader::Skip(char expected) {
    const bool found = mPosition < mBytes.size() && mBytes[mPosition] == expected;
    mPosition += found ? 1 : 0;
    return found;
}

std::uint32_t PackedReader::ReadHex() {
    const char* const bytes = reinterpret_cast<const char*>(mBytes.data());
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(bytes + mPosition, bytes + mBytes.size(), value, 16);
    if (error != std::errc()) {
        Fail(ErrorCode::BadFile);
    }
    mPosition = end - bytes;
    return value;
}

} // namespace textengine
