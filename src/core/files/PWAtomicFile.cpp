#include "core/files/PWAtomicFile.h"

#include "core/errors/PWErrors.h"
#include "core/errors/PWException.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <random>
#include <sys/file.h>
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

constexpr int kMostNameTries = 100;
/// Where the kernel shows a process its own open files, by number.
constexpr const char* kOwnDescriptors = "/proc/self/fd";
constexpr std::string_view kTemporaryPrefix = ".penwick-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryRandomDigits = 16;

bool gUnnamedTemporariesAllowed = true;

std::string NewTemporaryPath(const std::string& folder) {
    std::random_device random;
    return std::filesystem::path(folder) /
           fmt::format("{}{:08x}{:08x}{}", kTemporaryPrefix, random(), random(), kTemporarySuffix);
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryRandomDigits + kTemporarySuffix.size() ||
        !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return false;
    const auto digits = name.substr(kTemporaryPrefix.size(), kTemporaryRandomDigits);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

/// False only when another open file holds the lock. A file system without locks locks nothing, and then no
/// temporary of it is ever taken for a leftover.
bool LockWhileWriting(int descriptor) {
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

/// A temporary that no live writer holds locked is what a killed save left behind.
void RemoveIfAbandoned(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat opened = {};
    struct stat named = {};
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlink(path.c_str());
    ::close(descriptor);
}

/// Best effort: a folder that cannot be read keeps its leftovers.
void RemoveLeftovers(const std::string& folder) {
    std::error_code unreadable;
    for (std::filesystem::directory_iterator entry(folder, unreadable), end; !unreadable && entry != end;
         entry.increment(unreadable))
        if (IsTemporaryName(entry->path().filename().native()))
            RemoveIfAbandoned(entry->path());
}

} // namespace

PWAtomicFile::PWAtomicFile(const std::string& path, mode_t newFilePermissions) {
    if (path.empty())
        pw::ThrowFileError(ENOENT);
    struct stat original = {};
    const bool exists = ::stat(path.c_str(), &original) == 0;
    if (exists && !S_ISREG(original.st_mode)) {
        mFile = PWFileDescriptor(path, O_WRONLY);
        mTargetPath = path;
        return;
    }
    // A rename needs no right to the file that it replaces, so that right is checked here.
    if (exists && ::access(path.c_str(), W_OK) != 0)
        pw::ThrowFileError(errno);
    mTargetPath = FollowLinks(path);
    mFolder = FolderOf(mTargetPath);
    RemoveLeftovers(mFolder);
    CreateTemporary(exists ? S_IRUSR | S_IWUSR : newFilePermissions);
    if (exists)
        CopyOwnerAndPermissions(original, mFile.Get());
}

PWAtomicFile::~PWAtomicFile() {
    if (mState == State::Named)
        ::unlink(mTemporaryPath.c_str());
}

void PWAtomicFile::Replace(const std::string& path, std::string_view bytes, mode_t newFilePermissions) {
    PWAtomicFile file(path, newFilePermissions);
    file.Write(bytes);
    file.Commit();
}

void PWAtomicFile::AllowUnnamedTemporaries(bool allowed) {
    gUnnamedTemporariesAllowed = allowed;
}

void PWAtomicFile::CreateTemporary(mode_t permissions) {
    if (CreateUnnamed(permissions))
        mState = State::Unnamed;
    else
        CreateNamed(permissions);
}

bool PWAtomicFile::CreateUnnamed(mode_t permissions) {
    // The name is given through the descriptor's entry in that folder.
    if (!gUnnamedTemporariesAllowed || ::access(kOwnDescriptors, X_OK) != 0)
        return false;
    try {
        mFile = PWFileDescriptor(mFolder, O_TMPFILE | O_RDWR, permissions);
    } catch (const PWFileException& exception) {
        // Said by file systems without unnamed files, and by kernels that predate them.
        if (const int code = exception.GetCode(); code == EOPNOTSUPP || code == EISDIR || code == EINVAL)
            return false;
        throw;
    }
    // So that the name it gets at the commit is never taken for a leftover.
    std::ignore = LockWhileWriting(mFile.Get());
    return true;
}

void PWAtomicFile::CreateNamed(mode_t permissions) {
    for (int tries = 1;; ++tries) {
        const std::string path = NewTemporaryPath(mFolder);
        try {
            mFile = PWFileDescriptor(path, O_RDWR | O_CREAT | O_EXCL, permissions);
        } catch (const PWFileException& exception) {
            if (exception.GetCode() == EEXIST && tries < kMostNameTries)
                continue;
            throw;
        }
        // Another save may have found the file between its creation and the lock, and be removing it.
        struct stat status = {};
        if (LockWhileWriting(mFile.Get()) && ::fstat(mFile.Get(), &status) == 0 && status.st_nlink > 0) {
            mTemporaryPath = path;
            mState = State::Named;
            return;
        }
        if (tries == kMostNameTries)
            pw::ThrowFileError(EBUSY);
    }
}

void PWAtomicFile::GiveName() {
    const std::string descriptor = fmt::format("{}/{}", kOwnDescriptors, mFile.Get());
    for (int tries = 1;; ++tries) {
        const std::string path = NewTemporaryPath(mFolder);
        if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            mTemporaryPath = path;
            mState = State::Named;
            return;
        }
        if (errno != EEXIST || tries == kMostNameTries)
            pw::ThrowFileError(errno);
    }
}

void PWAtomicFile::Commit() {
    mFile.Sync();
    if (mState != State::Unnamed && mState != State::Named) {
        mFile.Close();
        return;
    }
    if (mState == State::Unnamed)
        GiveName();
    // Holds the lock while Close() reports a late failure and until the rename.
    const PWFileDescriptor lockHolder = mFile.Duplicate();
    mFile.Close();
    if (::rename(mTemporaryPath.c_str(), mTargetPath.c_str()) != 0)
        pw::ThrowFileError(errno);
    mState = State::Committed;
    SyncFolder(mFolder);
}
