#include "platform/linux/files/PXDirectorySpec.h"

#include "platform/files/PWFileUtils.h"

#include <filesystem>

PXDirectorySpec::PXDirectorySpec(std::string path) : mPath(std::move(path)) {
    if (!mPath.empty() && !mPath.ends_with('/'))
        mPath += '/';
}

bool PXDirectorySpec::Exists() const {
    std::error_code ignored;
    return std::filesystem::is_directory(GetFullPath(), ignored);
}

std::string PXDirectorySpec::GetFullPath() const {
    const std::string path = pw::fs::NormalizePath(mPath);
    return path.empty() && !mPath.empty() ? "./" : path;
}

std::string PXDirectorySpec::GetPathToLastSlash() const {
    return pw::fs::PathToLastSlash(mPath);
}
