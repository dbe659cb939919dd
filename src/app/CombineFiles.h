#pragma once

#include <vector>

class PWFileSpec;

/// The Combine Files command: a new, untitled script that holds the active one followed by others that the writer
/// picks, in an order that the writer arranges. Every script must be saved first.
[[nodiscard]] bool CanCombineFiles();
void OnCombineFiles();
/// The rest of the command, once the files that are to follow the active script are picked.
void CombineSelectedFiles(const std::vector<PWFileSpec>& selection);
