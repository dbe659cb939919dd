#pragma once

#include "core/PWNoncopyable.h"
#include "core/files/PWFileDescriptor.h"

#include <string>
#include <string_view>

/// Replaces a file whole or not at all. The new content goes to a temporary file beside it, and Commit() syncs
/// and renames that; without a commit the old file stays as it was and nothing is left behind.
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

    void Write(std::string_view bytes) { mFile.Write(bytes); }
    [[nodiscard]] PWFileDescriptor& GetDescriptor() { return mFile; }
    /// For a writer that wants to open the file itself. It must have closed it before Commit().
    [[nodiscard]] const std::string& GetTemporaryPath() const { return mWrittenPath; }

    void Commit();

private:
    void CreateTemporary(mode_t permissions);

    std::string mTargetPath;
    std::string mWrittenPath; ///< The target itself when it is written directly, or has been committed.
    PWFileDescriptor mFile;
};
