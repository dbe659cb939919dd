#pragma once

#include "core/files/PWFileDescriptor.h"

#include <string>

/// Creates a file's folder if need be, and keeps others who ask for the same lock waiting while the result lives,
/// so that reading, changing and replacing the file is one step. Not open when there can be no such folder.
[[nodiscard]] PWFileDescriptor LockFolderOf(const std::string& filePath);
