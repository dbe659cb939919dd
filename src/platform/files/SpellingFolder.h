#pragma once

#include "platform/files/PWDirectory.h"

/// The dictionaries of a language: its folder inside the program's spelling folder, or else the first folder there.
/// Over an empty spec when there is none.
[[nodiscard]] PWDirectory PXSpellingFolderFinder(const std::string& language);
/// The same within another folder.
[[nodiscard]] PWDirectory PXSpellingFolderFinder(const std::string& language, const PWDirectory& parent);
