#pragma once

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

#include <string_view>

/// A field under a name, for the length of one expression: `stream >> PWKeyedValue(mSize, "Size")`.
/// The name is not stored, so fields are read in the order in which they were written.
template <typename T>
class PWKeyedValue {
public:
    PWKeyedValue(T& value, std::string_view key) : mValue(value), mKey(key) {}
    PWKeyedValue(std::remove_const_t<T>&& value, std::string_view key) : mValue(value), mKey(key) {}

    [[nodiscard]] std::string_view GetKey() const { return mKey; }

    friend PWIStream& operator>>(PWIStream& stream, const PWKeyedValue& keyed) {
        if (stream.BeginKey(keyed.mKey)) {
            stream >> keyed.mValue;
            stream.EndKey();
        }
        return stream;
    }

    friend PWOStream& operator<<(PWOStream& stream, const PWKeyedValue& keyed) {
        stream.BeginKey(keyed.mKey);
        stream << keyed.mValue;
        stream.EndKey();
        return stream;
    }

private:
    T& mValue;
    std::string_view mKey;
};

template <typename T>
PWKeyedValue(T&&, std::string_view) -> PWKeyedValue<std::remove_reference_t<T>>;
