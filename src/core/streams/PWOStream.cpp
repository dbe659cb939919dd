#include "core/streams/PWOStream.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWStreamProgress.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <utility>

namespace {

std::int32_t ToLength(std::size_t size) {
    if (!std::in_range<std::int32_t>(size))
        throw std::length_error("Too long for a stream");
    return static_cast<std::int32_t>(size);
}

template <typename T>
std::array<char, sizeof(T)> Encode(T value, std::endian order) {
    auto bytes = std::bit_cast<std::array<char, sizeof(T)>>(value);
    if (order != std::endian::native)
        std::ranges::reverse(bytes);
    return bytes;
}

} // namespace

PWOStream::PWOStream(PWMemObject& memory) : PWStreamBase(memory) {
    EmptyStore();
}

PWOStream::PWOStream(PWStreamIMP& store) : PWStreamBase(store) {
    EmptyStore();
}

void PWOStream::Rewind() {
    EmptyStore();
}

void PWOStream::Clear() {
    EmptyStore();
}

void PWOStream::EmptyStore() {
    GetStreamIMP().SetSize(0);
    SetPosition(0);
}

void PWOStream::WriteBytes(const void* source, int count) {
    if (count <= 0)
        return;
    ReportProgress();
    GetStreamIMP().Write(source, count);
}

void PWOStream::WriteBytes(std::string_view bytes) {
    WriteBytes(bytes.data(), ToLength(bytes.size()));
}

template <typename Integer>
PWOStream& PWOStream::WriteInteger(Integer value) {
    WriteBytes(Encode(value, std::endian::big).data(), sizeof value);
    return *this;
}

template <typename Real>
PWOStream& PWOStream::WriteReal(Real value) {
    WriteBytes(Encode(value, std::endian::little).data(), sizeof value);
    return *this;
}

void PWOStream::WriteCount(std::size_t count) {
    WriteInteger(ToLength(count));
}

void PWOStream::WriteObject(const PWStreamObject& object) {
    WriteWithLength([&] { object.Write(*this); });
}

void PWOStream::WriteWithLength(const std::function<void()>& writeBody) {
    const int start = GetPosition();
    WriteInteger(pw::stream::kNoLength);
    const int body = GetPosition();
    writeBody();
    const int end = GetPosition();
    SetPosition(start);
    WriteCount(end - body);
    SetPosition(end);
}

void PWOStream::WriteBlock(PWIStream& source) {
    WriteCount(source.GetSize());
    CopyStreamBytes(source, *this, source.GetSize());
}

void PWOStream::WriteMemObject(const PWMemObject& memory) {
    WriteCount(memory.GetSize());
    WriteBytes(memory.GetBytes());
}

void PWOStream::StartProgress(int maximum) {
    if (auto* progress = TurnProgressOn())
        progress->StartProgress(PWStreamProgress::Activity::Writing, maximum);
}

PWOStream& PWOStream::operator<<(char value) {
    return WriteInteger(value);
}

PWOStream& PWOStream::operator<<(std::int8_t value) {
    return WriteInteger(value);
}

PWOStream& PWOStream::operator<<(std::uint8_t value) {
    return WriteInteger(value);
}

PWOStream& PWOStream::operator<<(std::int16_t value) {
    return WriteInteger(value);
}

PWOStream& PWOStream::operator<<(std::uint16_t value) {
    return WriteInteger(value);
}

PWOStream& PWOStream::operator<<(std::int32_t value) {
    return WriteInteger(value);
}

PWOStream& PWOStream::operator<<(std::uint32_t value) {
    return WriteInteger(value);
}

PWOStream& PWOStream::operator<<(std::int64_t value) {
    return WriteInteger(value);
}

PWOStream& PWOStream::operator<<(std::uint64_t value) {
    return WriteInteger(value);
}

PWOStream& PWOStream::operator<<(float value) {
    return WriteReal(value);
}

PWOStream& PWOStream::operator<<(double value) {
    return WriteReal(value);
}

PWOStream& PWOStream::operator<<(bool value) {
    return *this << static_cast<std::int16_t>(value);
}

PWOStream& PWOStream::operator<<(std::string_view value) {
    WriteCount(value.size());
    WriteBytes(value);
    return *this;
}

PWOStream& PWOStream::operator<<(const std::u16string& value) {
    WriteCount(value.size() * sizeof(char16_t));
    for (const char16_t unit : value)
        WriteBytes(Encode(unit, std::endian::little).data(), sizeof unit);
    return *this;
}

PWOStream& PWOStream::operator<<(const PWMemObjectMap& values) {
    WriteCount(values.size());
    for (const auto& [key, memory] : values)
        *this << key << *memory;
    return *this;
}

PWOStream& PWOStream::operator<<(const PWMemObject& memory) {
    WriteMemObject(memory);
    return *this;
}

PWOStream& PWOStream::operator<<(const PWStreamObject& object) {
    WriteObject(object);
    return *this;
}
