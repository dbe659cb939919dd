#include "platform/linux/files/PXFile.h"

#include "core/errors/PWException.h"
#include "core/files/PWAtomicFile.h"

#include <array>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::int64_t PXFile::GetSize() const {
    struct stat status = {};
    const char* path = GetPath().c_str();
    return ::access(path, R_OK) == 0 && ::stat(path, &status) == 0 && !S_ISDIR(status.st_mode) ? status.st_size : -1;
}

std::string PXFile::GetModificationDate(const std::string& format) const {
    constexpr std::size_t kLongestDate = 128;
    struct stat status = {};
    const std::time_t modified = ::stat(GetPath().c_str(), &status) == 0 ? status.st_mtime : 0;
    std::tm calendar = {};
    ::gmtime_r(&modified, &calendar);
    std::array<char, kLongestDate> text{};
    return {text.data(), std::strftime(text.data(), text.size(), format.c_str(), &calendar)};
}

bool PXFile::CopyTo(const PWFileSpec& target, bool overwrite) const {
    constexpr std::size_t kChunkSize = 1 << 16;
    struct stat status = {};
    if ((!overwrite && target.Exists()) || ::stat(GetPath().c_str(), &status) != 0)
        return false;
    try {
        PWFileDescriptor source(GetPath(), O_RDONLY);
        // A copy of a private file is private too.
        PWAtomicFile copy(target.GetFullPath(), (status.st_mode & ACCESSPERMS) | S_IWUSR);
        std::string chunk(kChunkSize, '\0');
        while (const std::size_t count = source.Read(chunk.data(), chunk.size()))
            copy.Write({chunk.data(), count});
        copy.Commit();
    } catch (const PWFileException&) {
        return false;
    }
    return true;
}

int PXFile::Open(PWFileMode mode) {
    try {
        mHeld = PWFileDescriptor(GetPath(), mode == PWFileMode::Write ? O_WRONLY : O_RDONLY);
    } catch (const PWFileException& exception) {
        return exception.GetCode();
    }
    return 0;
}
