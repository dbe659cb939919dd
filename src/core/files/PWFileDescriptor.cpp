#include "core/files/PWFileDescriptor.h"

#include "core/errors/PWErrors.h"

#include <cerrno>
#include <fcntl.h>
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

} // namespace

PWFileDescriptor::PWFileDescriptor(const std::string& path, int flags, mode_t permissions)
    : mDescriptor(Checked([&] { return ::open(path.c_str(), flags | O_CLOEXEC, permissions); })) {}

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
