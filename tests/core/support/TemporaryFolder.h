#pragma once

#include "core/PWNoncopyable.h"

#include <string>
#include <string_view>
#include <vector>

/// An empty folder, removed with all that it holds when the object dies.
class TemporaryFolder : pw::noncopyable {
public:
    TemporaryFolder();
    ~TemporaryFolder();

    /// The full path of something in it; by default the folder's own, ending in "/".
    [[nodiscard]] std::string Path(std::string_view name = {}) const { return mPath + std::string(name); }
    /// Makes the folders on the way too, and returns the file's path.
    std::string Write(std::string_view name, std::string_view bytes) const;
    [[nodiscard]] std::string Read(std::string_view name) const;
    /// The names in it, sorted.
    [[nodiscard]] std::vector<std::string> List() const;

private:
    std::string mPath;
};
