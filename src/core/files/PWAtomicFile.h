#pragma once

#include "core/PWNoncopyable.h"
#include "core/files/PWFileDescriptor.h"

#include <string>
#include <string_view>

/// Replaces a file whole or not at all. The new content goes to a temporary file in the same folder, and Commit()
/// syncs it and renames it over the old one; without a commit the old file stays as it was.
///
/// The temporary has no name until Commit() gives it one just before the rename, so a program killed while writing
/// leaves nothing behind. Where the file system has no unnamed files, it is a hidden ".penwick-….tmp" that its
/// writer holds locked; the next save into the folder removes those that nobody holds any more.
///
/// The file keeps its permissions, a symbolic link is followed, and a read-only file is refused. A device or a pipe
/// is written directly. Failures throw PWFileException or PWDiskFullException with the errno value.
class PWAtomicFile : pw::noncopyable {
public:
    /// `newFilePermissions` matter only when there is no such file yet.
    explicit PWAtomicFile(const std::string& path, mode_t newFilePermissions = PWFileDescriptor::kUsualPermissions);
    ~PWAtomicFile();

    /// Replaces a file's content in one call.
    static void Replace(const std::string& path, std::string_view bytes,
                        mode_t newFilePermissions = PWFileDescriptor::kUsualPermissions);

    /// Off, every temporary is named, as on a file system without unnamed files. For tests of that road.
    static void AllowUnnamedTemporaries(bool allowed);

    void Write(std::string_view bytes) { mFile.Write(bytes); }
    [[nodiscard]] PWFileDescriptor& GetDescriptor() { return mFile; }

    void Commit();

private:
    enum class State { Direct, Unnamed, Named, Committed };

    void CreateTemporary(mode_t permissions);
    [[nodiscard]] bool CreateUnnamed(mode_t permissions);
    void CreateNamed(mode_t permissions);
    void GiveName();

    std::string mTargetPath;
    std::string mFolder;
    std::string mTemporaryPath; ///< Empty while the temporary has no name.
    State mState = State::Direct;
    PWFileDescriptor mFile;
};
