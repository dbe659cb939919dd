#pragma once

#include <cstdint>
#include <span>

#include "textengine/memory/MemRef.h"

namespace textengine {

using FilePosition = std::int32_t;

/// Where the engine reads a text from or writes it to. What an implementation leaves out fails with `FileAccess`.
class FileProc {
public:
    virtual ~FileProc() = default;

    /// Fills the whole buffer or fails.
    virtual ErrorCode Read(FilePosition position, std::span<std::uint8_t> buffer);
    virtual ErrorCode Write(FilePosition position, ByteSpan bytes);
    /// The position after the last byte that can be read.
    virtual ErrorCode GetEnd(FilePosition& end);
    virtual ErrorCode SetEnd(FilePosition end);
};

/// A file in memory.
class MemoryFile final : public FileProc {
public:
    explicit MemoryFile(ByteRef bytes = ByteRef(0));

    [[nodiscard]] const ByteRef& Bytes() const { return mBytes; }

    ErrorCode Read(FilePosition position, std::span<std::uint8_t> buffer) override;
    ErrorCode Write(FilePosition position, ByteSpan bytes) override;
    ErrorCode GetEnd(FilePosition& end) override;
    ErrorCode SetEnd(FilePosition end) override;

private:
    ByteRef mBytes;
};

/// Whether the data at the position begins as rich text does.
[[nodiscard]] bool IsRichTextFile(FileProc& file, FilePosition position);

} // namespace textengine
