#include "core/files/PWAtomicFile.h"

#include "core/errors/PWErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <random>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

/// Also follows a link whose target does not exist yet.
std::filesystem::path FollowLinks(std::filesystem::path path) {
    constexpr int kMostLinks = 40;
    for (int followed = 0; followed < kMostLinks; ++followed) {
        std::error_code notALink;
        const auto target = std::filesystem::read_symlink(path, notALink);
        if (notALink)
            return path;
        path = path.parent_path() / target;
    }
    pw::ThrowFileError(ELOOP);
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : ".";
}

/// Best effort: only root may give a file away, and some file systems keep neither owners nor permissions.
void CopyOwnerAndPermissions(const struct stat& original, int descriptor) {
    constexpr auto kSameOwner = static_cast<uid_t>(-1);
    if (::fchown(descriptor, original.st_uid, original.st_gid) != 0)
        std::ignore = ::fchown(descriptor, kSameOwner, original.st_gid);
    ::fchmod(descriptor, original.st_mode & ACCESSPERMS);
}

/// Makes the rename durable. The file has been replaced by now, so a failure here is no failure to save.
void SyncFolder(const std::filesystem::path& folder) {
    if (const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

PWAtomicFile::PWAtomicFile(const std::string& path, mode_t newFilePermissions) {
    if (path.empty())
        pw::ThrowFileError(ENOENT);
    struct stat original = {};
    const bool exists = ::stat(path.c_str(), &original) == 0;
    if (exists && !S_ISREG(original.st_mode)) {
        mFile = PWFileDescriptor(path, O_WRONLY);
        mTargetPath = mWrittenPath = path;
        return;
    }
    // A rename needs no right to the file that it replaces, so that right is checked here.
    if (exists && ::access(path.c_str(), W_OK) != 0)
        pw::ThrowFileError(errno);
    mTargetPath = FollowLinks(path);
    CreateTemporary(exists ? S_IRUSR | S_IWUSR : newFilePermissions);
    if (exists)
        CopyOwnerAndPermissions(original, mFile.Get());
}

PWAtomicFile::~PWAtomicFile() {
    if (mWrittenPath != mTargetPath)
        ::unlink(mWrittenPath.c_str());
}

void PWAtomicFile::Replace(const std::string& path, std::string_view bytes, mode_t newFilePermissions) {
    PWAtomicFile file(path, newFilePermissions);
    file.Write(bytes);
    file.Commit();
}

void PWAtomicFile::CreateTemporary(mode_t permissions) {
    std::random_device random;
    mWrittenPath = FolderOf(mTargetPath) / fmt::format(".penwick-{:08x}{:08x}.tmp", random(), random());
    mFile = PWFileDescriptor(mWrittenPath, O_RDWR | O_CREAT | O_EXCL, permissions);
}

void PWAtomicFile::Commit() {
    mFile.Sync();
    mFile.Close();
    if (mWrittenPath == mTargetPath)
        return;
    if (::rename(mWrittenPath.c_str(), mTargetPath.c_str()) != 0)
        pw::ThrowFileError(errno);
    mWrittenPath = mTargetPath;
    SyncFolder(FolderOf(mTargetPath));
}
