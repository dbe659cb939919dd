#pragma once

#include <string>
#include <vector>

/// The Combine Files command: a new, untitled script that holds the active one and others that the writer picks.
/// The new script is shown only once it is complete.
[[nodiscard]] bool CanCombineFiles();
void OnCombineFiles();
/// The rest of the command, once the files are picked.
void CombineSelectedFiles(const std::vector<std::string>& paths);
