#pragma once

#include <string>

/// Where the program and the user's files are. Every path ends in "/", or is empty when it cannot be known.
/// Nothing is created. From the platform layer up, PWDirectoryFactory offers these by role.
namespace pw::paths {

[[nodiscard]] std::string GetProgramFolder();
/// The data that comes with the program: "share/penwick" beside the program's folder.
[[nodiscard]] std::string GetDataFolder();
/// The program's modules, loaded at their first use: "lib/penwick" beside the program's folder.
[[nodiscard]] std::string GetModuleFolder();

/// The XDG base directories, as the environment has them now.
[[nodiscard]] std::string GetUserDataHome();
[[nodiscard]] std::string GetUserConfigHome();
[[nodiscard]] std::string GetSharedDataHome();
/// The desktop's documents folder, or else the home folder.
[[nodiscard]] std::string GetDocumentsFolder();
[[nodiscard]] std::string GetTemporaryFolder();

} // namespace pw::paths
