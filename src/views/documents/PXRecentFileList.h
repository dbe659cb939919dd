#pragma once

#include <string>
#include <vector>

/// The paths of the documents last opened or saved, the latest first, kept in the preferences.
namespace PXRecentFileList {

/// As many as the application's preferences allow.
[[nodiscard]] std::vector<std::string> Get();
void Add(const std::string& path);
void Remove(const std::string& path);

} // namespace PXRecentFileList
