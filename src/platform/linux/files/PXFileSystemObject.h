#pragma once

#include "platform/files/PWDirectorySpec.h"

/// A path, and what can be told from it about a file and a folder alike.
class PXFileSystemObject {
public:
    explicit PXFileSystemObject(std::string path) : mPath(std::move(path)) {}

    [[nodiscard]] const std::string& GetPath() const { return mPath; }
    /// The folder that holds it; for a bare name, the current one.
    [[nodiscard]] PWDirectorySpec GetParent() const;
    /// Without a closing "/".
    [[nodiscard]] std::string GetLastComponent() const;
    /// True unless it exists and the user may not write to it.
    [[nodiscard]] bool MayWrite() const;

private:
    std::string mPath;
};
