#pragma once

#include <filesystem>
#include <memory>

#include "textengine/file/FileProc.h"

namespace textengine {

/// A file on disk, open for as long as this lives. Opening fails with `FileAccess`.
class DiskFile final : public FileProc {
public:
    enum class Access { Read, ReadWrite, Create };

    /// `Create` empties a file that exists.
    DiskFile(const std::filesystem::path& path, Access access);
    /// A new file without a name, which no one else can open and which goes when it is closed.
    DiskFile();
    ~DiskFile() override;
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    ErrorCode Read(FilePosition position, std::span<std::uint8_t> buffer) override;
    ErrorCode Write(FilePosition position, ByteSpan bytes) override;
    ErrorCode GetEnd(FilePosition& end) override;
    ErrorCode SetEnd(FilePosition end) override;

private:
    int mDescriptor;
};

[[nodiscard]] std::shared_ptr<DiskFile> NewTempFile();

} // namespace textengine
