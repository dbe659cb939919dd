#include "platform/linux/files/PXFileSystemObject.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path WithoutClosingSlash(const std::filesystem::path& path) {
    return path.has_filename() ? path : path.parent_path();
}

} // namespace

PWDirectorySpec PXFileSystemObject::GetParent() const {
    std::error_code ignored;
    return PWDirectorySpec(WithoutClosingSlash(std::filesystem::absolute(mPath, ignored)).parent_path().string());
}

std::string PXFileSystemObject::GetLastComponent() const {
    return WithoutClosingSlash(mPath).filename();
}

bool PXFileSystemObject::MayWrite() const {
    return ::access(mPath.c_str(), W_OK) == 0 || errno == ENOENT;
}
