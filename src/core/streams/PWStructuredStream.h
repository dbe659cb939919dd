#pragma once

#include "core/streams/PWStreamObject.h"

#include <functional>
#include <string_view>
#include <vector>

/// A record of tagged fields, each with its own length, so that a reader skips those it does not know.
/// A subclass sets its type code with SetDataType() and lists its fields.
class PWStructuredStream : public PWStreamObject {
public:
    using FieldReader = std::function<void(PWIStream&)>;
    using FieldWriter = std::function<void(PWOStream&)>;

    struct TaggedReader {
        std::int32_t tag;
        FieldReader read;
    };
    struct TaggedWriter {
        std::int32_t tag;
        FieldWriter write;
    };
    using FieldReaders = std::vector<TaggedReader>;
    using FieldWriters = std::vector<TaggedWriter>;

    /// Consumes nothing when the record in the stream is of another type.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    /// A reader sees only its own field, and is not called for an empty one.
    [[nodiscard]] virtual FieldReaders GetFieldReaders() { return {}; }
    [[nodiscard]] virtual FieldWriters GetFieldWriters() const { return {}; }

    static void ReadKeyedInt(PWIStream& stream, std::string_view key, std::int32_t& value);
    static void WriteKeyedInt(PWOStream& stream, std::string_view key, std::int32_t value);
};
