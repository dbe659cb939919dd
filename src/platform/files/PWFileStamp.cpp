#include "platform/files/PWFileStamp.h"

#include <sys/stat.h>

std::optional<PWFileStamp> PWFileStamp::Take(const std::string& path) {
    struct stat status = {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    PWFileStamp stamp;
    stamp.mPath = path;
    stamp.mDevice = status.st_dev;
    stamp.mInode = status.st_ino;
    stamp.mSize = status.st_size;
    stamp.mModifiedSeconds = status.st_mtim.tv_sec;
    stamp.mModifiedNanoseconds = status.st_mtim.tv_nsec;
    return stamp;
}

bool PWFileStamp::IsSupersededOnDisk() const {
    const std::optional<PWFileStamp> now = Take(mPath);
    return now && *now != *this;
}
