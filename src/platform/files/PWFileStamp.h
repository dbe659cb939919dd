#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// One version of a file, as the file system tells it apart from the next: which file the path names, how long it is
/// and when it was last written, to the nanosecond. Another program that saves over the file, by renaming a new one
/// into its place or by writing into it, changes at least one of them. (A change of permissions is no new version.)
class PWFileStamp {
public:
    /// None when there is nothing at the path. A symbolic link is followed.
    [[nodiscard]] static std::optional<PWFileStamp> Take(const std::string& path);

    [[nodiscard]] const std::string& GetPath() const { return mPath; }
    /// Whether the path names another version of the file now; a file that is gone is no other version.
    [[nodiscard]] bool IsSupersededOnDisk() const;

    bool operator==(const PWFileStamp&) const = default;

private:
    std::string mPath;
    std::uint64_t mDevice = 0;
    std::uint64_t mInode = 0;
    std::int64_t mSize = 0;
    std::int64_t mModifiedSeconds = 0;
    std::int64_t mModifiedNanoseconds = 0;
};
