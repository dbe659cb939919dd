#include "core/streams/PWIStream.h"

#include "core/PWScopedHandler.h"
#include "core/errors/PWException.h"
#include "core/streams/PWLegacyText.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "core/streams/PWStreamProgress.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

using pw::stream::kNoLength;

PWIStream::PWIStream(PWMemObject& memory) : PWStreamBase(memory) {
    SetPosition(0);
}

PWIStream::PWIStream(PWStreamIMP& store) : PWStreamBase(store) {
    SetPosition(0);
}

void PWIStream::Rewind() {
    SetPosition(0);
    mLimit = kNoLimit;
}

int PWIStream::GetReadEnd() const {
    return mLimit == kNoLimit ? GetSize() : mLimit;
}

int PWIStream::GetBytesLeft() const {
    return std::max(std::min(GetReadEnd(), GetSize()) - GetPosition(), 0);
}

void PWIStream::Require(std::int64_t byteCount) const {
    if (byteCount < 0 || byteCount > GetBytesLeft())
        throw PWCorruptedFileException();
}

void PWIStream::ReadBytes(void* destination, int count) {
    if (count <= 0 || !HasMoreData())
        return;
    Require(count);
    ReportProgress();
    GetStreamIMP().Read(destination, count);
}

int PWIStream::ReadUpTo(void* destination, int count) {
    count = std::clamp(count, 0, GetBytesLeft());
    ReadBytes(destination, count);
    return count;
}

template <typename Integer>
PWIStream& PWIStream::ReadInteger(Integer& value) {
    if (!HasMoreData())
        return *this;
    std::array<std::uint8_t, sizeof(Integer)> bytes{};
    ReadBytes(bytes.data(), bytes.size());
    std::uint64_t bits = 0;
    for (const std::uint8_t byte : bytes)
        bits = bits << 8 | byte;
    value = static_cast<Integer>(bits);
    return *this;
}

template <typename Real>
PWIStream& PWIStream::ReadReal(Real& value) {
    if (!HasMoreData())
        return *this;
    std::array<std::uint8_t, sizeof(Real)> bytes{};
    ReadBytes(bytes.data(), bytes.size());
    if constexpr (std::endian::native == std::endian::big)
        std::ranges::reverse(bytes);
    value = std::bit_cast<Real>(bytes);
    return *this;
}

int PWIStream::ReadLength() {
    std::int32_t length = kNoLength;
    ReadInteger(length);
    if (length != kNoLength)
        Require(length);
    return length;
}

int PWIStream::ReadCount(int leastItemSize) {
    const int count = std::max(ReadLength(), 0);
    Require(std::int64_t{count} * leastItemSize);
    return count;
}

std::string PWIStream::ReadChars(int count) {
    std::string chars(count, '\0');
    ReadBytes(chars.data(), count);
    return chars;
}

bool PWIStream::ReadFields(std::initializer_list<std::int32_t*> fields) {
    if (!HasMoreData())
        return false;
    Require(std::ssize(fields) * int{sizeof(std::int32_t)});
    for (std::int32_t* field : fields)
        ReadInteger(*field);
    return true;
}

void PWIStream::ReadObject(PWStreamObject& object) {
    if (const int length = ReadLength(); length != kNoLength)
        ReadWithin(length, [&] { object.Read(*this); });
}

void PWIStream::ReadWithin(int length, const std::function<void()>& readBody) {
    Require(length);
    const int end = GetPosition() + length;
    const PWScopedHandler restoreLimit([this, outer = std::exchange(mLimit, end)] { mLimit = outer; });
    readBody();
    SetPosition(end);
}

void PWIStream::ReadBlock(PWOStream& destination) {
    CopyStreamBytes(*this, destination, ReadLength());
}

void PWIStream::ReadMemObject(PWMemObject& memory) {
    if (const int length = ReadLength(); length != kNoLength) {
        memory.SetSize(length);
        ReadBytes(memory.GetData(), length);
    }
}

void PWIStream::CopyTo(PWOStream& destination) {
    PWIStream::Rewind();
    CopyStreamBytes(*this, destination, GetSize());
}

void PWIStream::StartProgress() {
    if (auto* progress = TurnProgressOn())
        progress->StartProgress(PWStreamProgress::Activity::Reading, GetSize() - GetPosition());
}

PWIStream& PWIStream::operator>>(char& value) {
    return ReadInteger(value);
}

PWIStream& PWIStream::operator>>(std::int8_t& value) {
    return ReadInteger(value);
}

PWIStream& PWIStream::operator>>(std::uint8_t& value) {
    return ReadInteger(value);
}

PWIStream& PWIStream::operator>>(std::int16_t& value) {
    return ReadInteger(value);
}

PWIStream& PWIStream::operator>>(std::uint16_t& value) {
    return ReadInteger(value);
}

PWIStream& PWIStream::operator>>(std::int32_t& value) {
    return ReadInteger(value);
}

PWIStream& PWIStream::operator>>(std::uint32_t& value) {
    return ReadInteger(value);
}

PWIStream& PWIStream::operator>>(std::int64_t& value) {
    return ReadInteger(value);
}

PWIStream& PWIStream::operator>>(std::uint64_t& value) {
    return ReadInteger(value);
}

PWIStream& PWIStream::operator>>(float& value) {
    return ReadReal(value);
}

PWIStream& PWIStream::operator>>(double& value) {
    return ReadReal(value);
}

PWIStream& PWIStream::operator>>(bool& value) {
    std::int16_t number = value;
    *this >> number;
    value = number != 0;
    return *this;
}

PWIStream& PWIStream::operator>>(std::string& value) {
    const int length = ReadLength();
    if (length == kNoLength)
        return *this;
    value = ReadChars(length);
    if (mVersion < pw::stream::kFirstUTF8Version)
        ConvertLegacyString(value, mCharacterSet);
    return *this;
}

PWIStream& PWIStream::operator>>(std::u16string& value) {
    if (!HasMoreData())
        return *this;
    // The length counts bytes and is unsigned, so a stored -1 is a length too, and far too long.
    std::uint32_t length = 0;
    ReadInteger(length);
    if (length == 0)
        return *this;
    Require(length);
    if (length % sizeof(char16_t) != 0)
        throw PWCorruptedFileException();
    const std::string bytes = ReadChars(length);
    value.clear();
    for (std::size_t i = 0; i < bytes.size(); i += sizeof(char16_t))
        value += static_cast<char16_t>(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8);
    return *this;
}

PWIStream& PWIStream::operator>>(PWMemObjectMap& values) {
    for (int left = ReadCount(); left > 0; --left) {
        Require(sizeof(std::int32_t));
        std::string key;
        *this >> key;
        Require(sizeof(std::int32_t));
        auto memory = std::make_unique<PWMemObject>();
        ReadMemObject(*memory);
        values[key] = std::move(memory);
    }
    return *this;
}

PWIStream& PWIStream::operator>>(PWMemObject& memory) {
    ReadMemObject(memory);
    return *this;
}

PWIStream& PWIStream::operator>>(PWStreamObject& object) {
    ReadObject(object);
    return *this;
}

void CopyStreamBytes(PWIStream& source, PWOStream& destination, int count) {
    if (count > source.GetBytesLeft())
        throw PWCorruptedFileException();
    constexpr int kChunkSize = 1024;
    std::array<char, kChunkSize> chunk{};
    for (; count > 0; count -= kChunkSize)
        destination.WriteBytes(chunk.data(), source.ReadUpTo(chunk.data(), std::min(count, kChunkSize)));
}
