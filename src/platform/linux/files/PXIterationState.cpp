#include "platform/linux/files/PXIterationState.h"

#include "core/errors/PWException.h"

#include <algorithm>

PXIterationState::PXIterationState(const PWDirectory& directory) {
    try {
        mEntries.assign(std::filesystem::directory_iterator(directory.GetFullPath()), {});
    } catch (const std::filesystem::filesystem_error& error) {
        throw PWFileException(error.code().message());
    }
    std::ranges::sort(mEntries);
}

bool PXIterationState::Next() {
    return ++mIndex < std::ssize(mEntries);
}

std::unique_ptr<PWDirectory> PXIterationState::CreateDirectoryEntry() const {
    return std::make_unique<PWDirectory>(PWDirectorySpec(mEntries[mIndex].path()));
}

std::unique_ptr<PWFile> PXIterationState::CreateFileEntry() const {
    return std::make_unique<PWFile>(PWFileSpec(mEntries[mIndex].path()));
}

bool PXIterationState::CanDescend() const {
    std::error_code ignored;
    return IsDirectory() && !mEntries[mIndex].is_symlink(ignored);
}

bool PXIterationState::IsDirectory() const {
    std::error_code ignored;
    return mEntries[mIndex].is_directory(ignored);
}
