#include "textengine/file/PackedWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <utility>

#include "textengine/file/Encoding.h"

namespace textengine {
namespace {

constexpr int kShortestRun = 3;
constexpr int kLongestRun = 127;
/// Most payloads fit in this; growing a byte at a time from nothing reallocated about eight times for each.
constexpr std::size_t kFirstRoom = 128;

} // namespace

void PackedWriter::WriteShort(std::int32_t value) {
    WritePackedNumber(packed::kShort, value);
}

void PackedWriter::WriteLong(std::int32_t value) {
    WritePackedNumber(packed::kLong, value);
}

void PackedWriter::WriteDataBlock(ByteSpan bytes) {
    if (bytes.empty()) {
        return;
    }
    FlushRepeats();
    MakeRoom();
    mBytes.push_back(packed::kData);
    WriteHex(static_cast<std::uint32_t>(bytes.size()));
    mBytes.push_back(',');
    mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
}

void PackedWriter::WriteUnicodeBlock(std::u16string_view units) {
    WriteDataBlock(BytesFromUnits(std::u16string(1, kLittleEndianMark).append(units)));
}

void PackedWriter::WriteColor(Color color) {
    for (const std::uint16_t word : {color.red, color.green, color.blue, color.extra}) {
        WriteShort(word);
    }
}

void PackedWriter::WritePoint(Point point) {
    WriteLongs({point.v, point.h});
}

void PackedWriter::WriteRect(const Rect& rect) {
    WriteLongs({rect.top, rect.left, rect.bottom, rect.right});
}

void PackedWriter::WriteShorts(std::initializer_list<std::int32_t> values) {
    for (const std::int32_t value : values) {
        WriteShort(value);
    }
}

void PackedWriter::WriteLongs(std::initializer_list<std::int32_t> values) {
    for (const std::int32_t value : values) {
        WriteLong(value);
    }
}

std::vector<std::uint8_t> PackedWriter::FlushFileStream() {
    FlushRepeats();
    mBytes.push_back(packed::kEnd);
    mLastValue.reset();
    return std::exchange(mBytes, {});
}

void PackedWriter::WritePackedNumber(std::uint8_t type, std::int32_t value) {
    const std::uint8_t repeatTag = type | packed::kRepeat;
    if (value != mLastValue || repeatTag != mRepeatTag || mRepeats == kLongestRun) {
        FlushRepeats();
    }
    if (std::exchange(mLastValue, value) == value) {
        mRepeatTag = repeatTag;
        ++mRepeats;
        return;
    }
    MakeRoom();
    mBytes.push_back(type);
    if (value < 0) {
        mBytes.push_back('-');
    }
    const auto bits = static_cast<std::uint32_t>(value);
    WriteHex(value < 0 ? 0 - bits : bits);
}

void PackedWriter::WriteHex(std::uint32_t value) {
    // Every number of a saved text passes here, so this stays cheaper than a general formatter.
    std::array<char, 8> digits{};
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
    std::transform(digits.data(), end, std::back_inserter(mBytes),
                   [](char digit) { return static_cast<std::uint8_t>(digit >= 'a' ? digit - 'a' + 'A' : digit); });
}

void PackedWriter::MakeRoom() {
    if (mBytes.capacity() == 0) {
        mBytes.reserve(kFirstRoom);
    }
}

void PackedWriter::FlushRepeats() {
    if (mRepeats >= kShortestRun) {
        mBytes.push_back(mRepeatTag | packed::kRun);
        mBytes.push_back(static_cast<std::uint8_t>(mRepeats));
    } else {
        mBytes.insert(mBytes.end(), mRepeats, mRepeatTag);
    }
    mRepeats = 0;
}

} // namespace textengine
