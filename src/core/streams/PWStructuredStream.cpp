#include "core/streams/PWStructuredStream.h"

#include "core/streams/PWKeyedValue.h"

#include <algorithm>

namespace {

bool ConsumeTypeCode(PWIStream& stream, std::int32_t expected) {
    std::int32_t typeCode = 0;
    if (stream.GetBytesLeft() < int{sizeof typeCode})
        return false;
    const int start = stream.GetPosition();
    stream >> typeCode;
    if (typeCode != expected)
        stream.SetPosition(start);
    return typeCode == expected;
}

void ReadField(PWIStream& stream, const PWStructuredStream::FieldReaders& readers) {
    std::int32_t tag = 0;
    std::int32_t length = pw::stream::kNoLength;
    stream >> tag >> length;
    const auto reader = std::ranges::find(readers, tag, &PWStructuredStream::TaggedReader::tag);
    stream.ReadWithin(length, [&] {
        if (length > 0 && reader != readers.end())
            reader->read(stream);
    });
}

} // namespace

void PWStructuredStream::Read(PWIStream& stream) {
    if (!ConsumeTypeCode(stream, GetDataType()))
        return;
    std::int32_t totalLength = pw::stream::kNoLength;
    stream >> totalLength;
    if (totalLength == pw::stream::kNoLength)
        return;
    const FieldReaders readers = GetFieldReaders();
    stream.ReadWithin(totalLength, [&] {
        while (stream.HasMoreData())
            ReadField(stream, readers);
    });
}

void PWStructuredStream::Write(PWOStream& stream) const {
    stream << GetDataType();
    stream.WriteWithLength([&] {
        for (const TaggedWriter& writer : GetFieldWriters()) {
            stream << writer.tag;
            stream.WriteWithLength([&] { writer.write(stream); });
        }
    });
}

void PWStructuredStream::ReadKeyedInt(PWIStream& stream, std::string_view key, std::int32_t& value) {
    stream >> PWKeyedValue(value, key);
}

void PWStructuredStream::WriteKeyedInt(PWOStream& stream, std::string_view key, std::int32_t value) {
    stream << PWKeyedValue(value, key);
}
