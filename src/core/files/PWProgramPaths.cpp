#include "core/files/PWProgramPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace pw::paths {
namespace {

std::string AsFolder(std::string path) {
    if (!path.empty() && !path.ends_with('/'))
        path += '/';
    return path;
}

/// Relative paths in these variables are invalid, and count as unset.
std::string FolderFromEnvironment(const char* variable, std::string fallback = {}) {
    const char* value = std::getenv(variable);
    return AsFolder(value && *value == '/' ? value : std::move(fallback));
}

std::string InHome(std::string_view relative) {
    std::string home = FolderFromEnvironment("HOME");
    if (home.empty()) {
        const passwd* account = getpwuid(getuid());
        if (!account)
            return {};
        home = AsFolder(account->pw_dir);
    }
    return AsFolder(home.append(relative));
}

std::filesystem::path ProgramFolder() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
}

} // namespace

std::string GetProgramFolder() {
    return AsFolder(ProgramFolder());
}

std::string GetDataFolder() {
    const auto folder = ProgramFolder();
    return folder.empty() ? std::string() : AsFolder(folder.parent_path() / "share/penwick");
}

std::string GetModuleFolder() {
    const auto folder = ProgramFolder();
    return folder.empty() ? std::string() : AsFolder(folder.parent_path() / "lib/penwick");
}

std::string GetUserDataHome() {
    return FolderFromEnvironment("XDG_DATA_HOME", InHome(".local/share"));
}

std::string GetUserConfigHome() {
    return FolderFromEnvironment("XDG_CONFIG_HOME", InHome(".config"));
}

std::string GetSharedDataHome() {
    const std::string folders = FolderFromEnvironment("XDG_DATA_DIRS", "/usr/local/share");
    return AsFolder(folders.substr(0, folders.find(':')));
}

std::string GetDocumentsFolder() {
    constexpr std::string_view kAssignment = "XDG_DOCUMENTS_DIR=\"";
    constexpr std::string_view kHomePrefix = "$HOME/";
    std::ifstream file(GetUserConfigHome() + "user-dirs.dirs");
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(kAssignment))
            continue;
        const std::string value = line.substr(kAssignment.size(), line.rfind('"') - kAssignment.size());
        if (value.starts_with(kHomePrefix))
            return InHome(value.substr(kHomePrefix.size()));
        if (value.starts_with('/'))
            return AsFolder(value);
    }
    std::error_code ignored;
    const std::string usual = InHome("Documents");
    return std::filesystem::is_directory(usual, ignored) ? usual : InHome("");
}

std::string GetTemporaryFolder() {
    return FolderFromEnvironment("TMPDIR", "/tmp");
}

} // namespace pw::paths
