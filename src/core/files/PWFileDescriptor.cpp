#include "core/files/PWFileDescriptor.h"

#include "core/errors/PWErrors.h"
#include "core/errors/PWException.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

/// Repeats a system call that a signal interrupted, and throws if it fails.
template <typename Call>
auto Checked(Call call) {
    for (;;) {
        if (const auto result = call(); result >= 0)
            return result;
        if (errno != EINTR)
            pw::ThrowFileError(errno);
    }
}

/// A file to read must be a file: a pipe waits for a writer, a device may never end, and either would hold the
/// program in open(2) or read(2) for good. A folder is opened on purpose only with O_DIRECTORY.
bool MustBeRegular(int flags) {
    return (flags & O_ACCMODE) == O_RDONLY && (flags & (O_DIRECTORY | O_PATH)) == 0;
}

void RefuseUnlessRegular(mode_t mode) {
    if (S_ISREG(mode))
        return;
    if (S_ISDIR(mode))
        throw PWFileException("This is a folder, not a file.");
    if (S_ISFIFO(mode))
        throw PWFileException("This is a named pipe, not a file.");
    if (S_ISSOCK(mode))
        throw PWFileException("This is a socket, not a file.");
    throw PWFileException("This is a device, not a file.");
}

/// Looks before opening, so that a device is never opened at all, and again at what was opened, with O_NONBLOCK
/// meanwhile, so that a pipe put in its place since cannot hold the open either.
int OpenRegular(const std::string& path, int flags, mode_t permissions) {
    if (struct stat named = {}; ::stat(path.c_str(), &named) == 0)
        RefuseUnlessRegular(named.st_mode);
    const int descriptor = Checked([&] { return ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, permissions); });
    struct stat opened = {};
    const auto keepNonBlocking = [&] {
        const int status = ::fcntl(descriptor, F_GETFL);
        return status >= 0 && ((flags & O_NONBLOCK) != 0 || ::fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) == 0);
    };
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode) || !keepNonBlocking()) {
        const int failure = errno;
        ::close(descriptor);
        if (opened.st_mode != 0)
            RefuseUnlessRegular(opened.st_mode);
        pw::ThrowFileError(failure);
    }
    return descriptor;
}

} // namespace

PWFileDescriptor::PWFileDescriptor(const std::string& path, int flags, mode_t permissions)
    : mDescriptor(MustBeRegular(flags) ? OpenRegular(path, flags, permissions) : Checked([&] {
          return ::open(path.c_str(), flags | O_CLOEXEC, permissions);
      })) {}

PWFileDescriptor::PWFileDescriptor(PWFileDescriptor&& other) noexcept
    : mDescriptor(std::exchange(other.mDescriptor, kClosed)) {}

PWFileDescriptor& PWFileDescriptor::operator=(PWFileDescriptor&& other) noexcept {
    PWFileDescriptor taken(std::move(other));
    std::swap(mDescriptor, taken.mDescriptor);
    return *this;
}

PWFileDescriptor PWFileDescriptor::Duplicate() const {
    PWFileDescriptor copy;
    copy.mDescriptor = Checked([&] { return ::fcntl(mDescriptor, F_DUPFD_CLOEXEC, 0); });
    return copy;
}

PWFileDescriptor::~PWFileDescriptor() {
    if (IsOpen())
        ::close(mDescriptor);
}

std::size_t PWFileDescriptor::Read(void* destination, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const auto got =
            Checked([&] { return ::read(mDescriptor, static_cast<char*>(destination) + done, count - done); });
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

void PWFileDescriptor::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = Checked([&] { return ::write(mDescriptor, bytes.data(), bytes.size()); });
        if (written == 0)
            pw::ThrowFileError(ENOSPC);
        bytes.remove_prefix(written);
    }
}

void PWFileDescriptor::Sync() {
    // Pipes, devices and some file systems have nothing to sync, and say so with EINVAL.
    Checked([&] { return ::fsync(mDescriptor) == 0 || errno == EINVAL ? 0 : -1; });
}

void PWFileDescriptor::Close() {
    if (IsOpen() && ::close(std::exchange(mDescriptor, kClosed)) != 0 && errno != EINTR)
        pw::ThrowFileError(errno);
}
