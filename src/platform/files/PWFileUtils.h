#pragma once

#include "platform/files/PWDirectory.h"

#include <string_view>

namespace pw::fs {

/// Resolves "." and ".." by the text alone. Doubled slashes stay, and so does a ".." that leads a relative path.
[[nodiscard]] std::string NormalizePath(std::string_view path);
/// What precedes the last "/"; the whole path when it has none.
[[nodiscard]] std::string PathToLastSlash(std::string_view path);
/// A name for a file that any common file system accepts, made from any text.
[[nodiscard]] std::string MakeSafeFileName(std::string_view text);

/// Deletes the file along with the spec that names it.
struct PWFileSpecDeleter {
    bool operator()(PWFileSpec* spec) const { return std::unique_ptr<PWFileSpec>(spec)->Delete(); }
};
using TemporaryFileSpec = std::unique_ptr<PWFileSpec, PWFileSpecDeleter>;

/// A new, empty file in the temporary folder that only the user can read. Throws PWFileException.
[[nodiscard]] TemporaryFileSpec CreateTemporaryFileSpec(std::string_view suffix);

/// Throws a PWFileException that says why when what the path names cannot be read as a file: a pipe, a device, a
/// socket or a folder is refused at once, without waiting on it. Nothing at all there is left to the caller.
void CheckReadableFile(const PWFileSpec& file);

/// Empties a folder, without following links. Returns 0 or an errno value; an empty path and the root are refused.
int DeleteDirectoryContents(const std::string& path);

[[nodiscard]] PWDirectory GetCurrentDirectory();
/// Where programs from outside the distribution are installed, whatever their word size.
[[nodiscard]] PWDirectory GetProgramFilesDirectory();

} // namespace pw::fs
