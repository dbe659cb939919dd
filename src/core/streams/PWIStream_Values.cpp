#include "core/errors/PWException.h"
#include "core/geometry/PWGenericRect.h"
#include "core/streams/PWIStream.h"
#include "core/strings/PWString.h"
#include "core/values/PWUUID.h"

#include <utility>

namespace {

template <typename Container>
PWIStream& AppendItems(PWIStream& stream, Container& items) {
    for (int left = stream.ReadCount(); left > 0; --left) {
        if (!stream.HasMoreData())
            throw PWCorruptedFileException();
        stream >> items.emplace_back();
    }
    return stream;
}

} // namespace

PWIStream& PWIStream::operator>>(PWString& value) {
    if (const int length = ReadLength(); length > 0)
        value = PWString(ReadChars(length));
    return *this;
}

PWIStream& PWIStream::operator>>(PWUUID& value) {
    // Text that holds no identifier leaves the object's own, rather than nil, which every damaged one would share.
    if (const int length = ReadLength(); length != pw::stream::kNoLength)
        PWUUIDTools::ParseUUID(ReadChars(length), value);
    return *this;
}

PWIStream& PWIStream::operator>>(PWGenericRange<int>& value) {
    if (ReadFields({&value.start, &value.end}))
        value.flag = false;
    return *this;
}

PWIStream& PWIStream::operator>>(PWGenericPoint<int>& value) {
    ReadFields({&value.x, &value.y});
    return *this;
}

PWIStream& PWIStream::operator>>(PWGenericDimension<int>& value) {
    ReadFields({&value.width, &value.height});
    return *this;
}

PWIStream& PWIStream::operator>>(PWGenericOffset<int>& value) {
    ReadFields({&value.x, &value.y});
    return *this;
}

PWIStream& PWIStream::operator>>(PWGenericRect<int>& value) {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!ReadFields({&left, &top, &right, &bottom}))
        return *this;
    if (!std::in_range<int>(std::int64_t{right} - left) || !std::in_range<int>(std::int64_t{bottom} - top))
        throw PWCorruptedFileException();
    value = PWGenericRect<int>(left, top, right, bottom);
    return *this;
}

PWIStream& PWIStream::operator>>(std::vector<std::string>& values) {
    return AppendItems(*this, values);
}

PWIStream& PWIStream::operator>>(std::vector<PWString>& values) {
    return AppendItems(*this, values);
}

PWIStream& PWIStream::operator>>(std::list<PWUUID>& values) {
    return AppendItems(*this, values);
}
