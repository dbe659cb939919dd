#include "core/geometry/PWGenericRect.h"
#include "core/streams/PWOStream.h"
#include "core/strings/PWString.h"
#include "core/values/PWUUID.h"

namespace {

template <typename Container>
PWOStream& WriteItems(PWOStream& stream, const Container& items) {
    stream.WriteCount(items.size());
    for (const auto& item : items)
        stream << item;
    return stream;
}

} // namespace

PWOStream& PWOStream::operator<<(const PWString& value) {
    return *this << value.GetAsStdString();
}

PWOStream& PWOStream::operator<<(const PWUUID& value) {
    return *this << value.ToString();
}

PWOStream& PWOStream::operator<<(const PWGenericRange<int>& value) {
    return *this << value.start << value.end;
}

PWOStream& PWOStream::operator<<(const PWGenericPoint<int>& value) {
    return *this << value.x << value.y;
}

PWOStream& PWOStream::operator<<(const PWGenericDimension<int>& value) {
    return *this << value.width << value.height;
}

PWOStream& PWOStream::operator<<(const PWGenericOffset<int>& value) {
    return *this << value.x << value.y;
}

PWOStream& PWOStream::operator<<(const PWGenericRect<int>& value) {
    return *this << value.GetLeft() << value.GetTop() << value.GetRight() << value.GetBottom();
}

PWOStream& PWOStream::operator<<(const std::vector<std::string>& values) {
    return WriteItems(*this, values);
}

PWOStream& PWOStream::operator<<(const std::vector<PWString>& values) {
    return WriteItems(*this, values);
}

PWOStream& PWOStream::operator<<(const std::list<PWUUID>& values) {
    return WriteItems(*this, values);
}
