#include "platform/linux/files/FolderLock.h"

#include "core/errors/PWException.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>

PWFileDescriptor LockFolderOf(const std::string& filePath) {
    const auto path = std::filesystem::path(filePath).parent_path();
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    try {
        PWFileDescriptor folder(path, O_RDONLY | O_DIRECTORY);
        // On a file system without locks the caller carries on unprotected.
        flock(folder.Get(), LOCK_EX);
        return folder;
    } catch (const PWFileException&) {
        return {};
    }
}
