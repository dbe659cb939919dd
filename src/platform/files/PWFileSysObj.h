#pragma once

#include "platform/files/PWDirectorySpec.h"
#include "platform/files/PWFileType.h"

/// A file or a folder: what the listing of a folder yields.
class PWFileSysObj {
public:
    virtual ~PWFileSysObj() = default;

    /// For a file the folder that holds it; for a folder itself.
    [[nodiscard]] virtual PWDirectorySpec GetDirectorySpec() const = 0;
    [[nodiscard]] virtual std::string GetFullPath() const = 0;
    /// The last component, with a file's extension and without a folder's "/".
    [[nodiscard]] virtual std::string GetName() const = 0;
    [[nodiscard]] virtual PWFileType GetFileType() const = 0;
    [[nodiscard]] virtual bool IsFile() const = 0;
    /// What does not exist is not write-protected, and so counts as writable.
    [[nodiscard]] virtual bool IsWritable() const = 0;

    [[nodiscard]] bool IsEqual(const PWFileSysObj& other) const {
        return IsFile() == other.IsFile() && GetFullPath() == other.GetFullPath();
    }
};
