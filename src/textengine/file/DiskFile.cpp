#include "textengine/file/DiskFile.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textengine {
namespace {

constexpr mode_t kNewFileMode = 0666;

int OpenFlags(DiskFile::Access access) {
    return O_CLOEXEC | (access == DiskFile::Access::Read ? O_RDONLY : O_RDWR) |
           (access == DiskFile::Access::Create ? O_CREAT | O_TRUNC : 0);
}

int OpenTemporary() {
    std::error_code error;
    std::string name = std::filesystem::temp_directory_path(error) / "penwick-XXXXXX";
    const int descriptor = error ? -1 : mkostemp(name.data(), O_CLOEXEC);
    if (descriptor >= 0) {
        unlink(name.c_str());
    }
    return descriptor;
}

int Checked(int descriptor) {
    if (descriptor < 0) {
        Fail(ErrorCode::FileAccess);
    }
    return descriptor;
}

/// Repeats `pread` or `pwrite` until all the bytes have been moved.
ErrorCode Transfer(auto call, int descriptor, off_t position, auto bytes) {
    while (!bytes.empty()) {
        const ssize_t moved = call(descriptor, bytes.data(), bytes.size(), position);
        if (moved > 0) {
            bytes = bytes.subspan(moved);
            position += moved;
        } else if (moved == 0 || errno != EINTR) {
            return ErrorCode::FileAccess;
        }
    }
    return ErrorCode::None;
}

} // namespace

DiskFile::DiskFile(const std::filesystem::path& path, Access access)
    : mDescriptor(Checked(open(path.c_str(), OpenFlags(access), kNewFileMode))) {}

DiskFile::DiskFile() : mDescriptor(Checked(OpenTemporary())) {}

DiskFile::~DiskFile() {
    close(mDescriptor);
}

ErrorCode DiskFile::Read(FilePosition position, std::span<std::uint8_t> buffer) {
    return Transfer(pread, mDescriptor, position, buffer);
}

ErrorCode DiskFile::Write(FilePosition position, ByteSpan bytes) {
    return Transfer(pwrite, mDescriptor, position, bytes);
}

ErrorCode DiskFile::GetEnd(FilePosition& end) {
    struct stat status {};
    if (fstat(mDescriptor, &status) != 0 || !std::in_range<FilePosition>(status.st_size)) {
        return ErrorCode::FileAccess;
    }
    end = static_cast<FilePosition>(status.st_size);
    return ErrorCode::None;
}

ErrorCode DiskFile::SetEnd(FilePosition end) {
    return ftruncate(mDescriptor, end) == 0 ? ErrorCode::None : ErrorCode::FileAccess;
}

std::shared_ptr<DiskFile> NewTempFile() {
    return std::make_shared<DiskFile>();
}

} // namespace textengine
