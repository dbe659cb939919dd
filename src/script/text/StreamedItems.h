#pragma once

#include "core/errors/PWException.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

#include <cstdint>

/// Writes a count, and has `write` write each item.
template <typename Items, typename Writer>
void WriteItems(PWOStream& stream, const Items& items, Writer write) {
    stream << static_cast<std::int32_t>(items.size());
    for (const auto& item : items)
        write(item);
}

/// Reads a count, and has `read` read that many items. Throws when the stream ends before them.
template <typename Reader>
void ReadItems(PWIStream& stream, Reader read) {
    std::int32_t count = 0;
    for (stream >> count; count > 0; --count) {
        if (!stream.HasMoreData())
            throw PWCorruptedFileException();
        read();
    }
}
