#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

/// An open file, closed with its owner. Failures throw PWFileException or PWDiskFullException with the errno value.
class PWFileDescriptor {
public:
    /// What a new file gets before the user's umask.
    static constexpr mode_t kUsualPermissions = 0666;

    PWFileDescriptor() = default;
    /// Takes the flags of open(2). Opened only to read, it must be a regular file, which is never held waiting: a
    /// pipe, a device, a socket or a folder (without O_DIRECTORY) is refused at once with a PWFileException that says
    /// which it is.
    PWFileDescriptor(const std::string& path, int flags, mode_t permissions = kUsualPermissions);
    PWFileDescriptor(PWFileDescriptor&& other) noexcept;
    PWFileDescriptor& operator=(PWFileDescriptor&& other) noexcept;
    ~PWFileDescriptor();

    [[nodiscard]] bool IsOpen() const { return mDescriptor != kClosed; }
    [[nodiscard]] int Get() const { return mDescriptor; }
    /// A second descriptor of the same open file, which shares its position and its locks.
    [[nodiscard]] PWFileDescriptor Duplicate() const;

    /// Returns less than `count` only at the end of the file.
    [[nodiscard]] std::size_t Read(void* destination, std::size_t count);
    void Write(std::string_view bytes);
    /// Returns once everything written is on the disk.
    void Sync();
    /// Unlike the destructor, reports a write that failed late.
    void Close();

private:
    static constexpr int kClosed = -1;

    int mDescriptor = kClosed;
};
