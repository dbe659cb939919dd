#include "platform/files/PWFileUtils.h"

#include "core/errors/PWErrors.h"
#include "core/files/PWFileDescriptor.h"
#include "platform/files/PWDirectoryFactory.h"

#include <algorithm>
#include <boost/algorithm/string.hpp>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <locale>
#include <unicode/utf8.h>
#include <unistd.h>
#include <vector>

namespace pw::fs {
namespace {

/// Names that Windows keeps for devices. Files travel, so they are avoided here too.
bool IsReservedName(const std::string& name) {
    const std::string upper = boost::to_upper_copy(name, std::locale::classic());
    const bool isPort = upper.starts_with("COM") || upper.starts_with("LPT");
    const bool isNumberedPort = isPort && upper.size() == 4 && upper.back() >= '1' && upper.back() <= '9';
    return isNumberedPort || upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL";
}

} // namespace

std::string NormalizePath(std::string_view path) {
    const std::string root = path.starts_with('/') ? "/" : "";
    std::vector<std::string_view> kept; // Each with its slash.
    for (path.remove_prefix(root.size()); !path.empty();) {
        const std::string_view name = path.substr(0, path.find('/'));
        const std::string_view component = path.substr(0, name.size() + 1);
        path.remove_prefix(component.size());
        if (name == "..") {
            while (!kept.empty() && kept.back() == "/")
                kept.pop_back();
            if (!kept.empty() && kept.back() != "../")
                kept.pop_back();
            else if (root.empty())
                kept.push_back(component);
        } else if (name != "." && !(name.empty() && kept.empty() && root.empty())) {
            kept.push_back(component);
        }
    }
    std::string normalized = root;
    for (const std::string_view component : kept)
        normalized += component;
    return normalized;
}

std::string PathToLastSlash(std::string_view path) {
    return std::string(path.substr(0, path.rfind('/')));
}

std::string MakeSafeFileName(std::string_view text) {
    constexpr std::size_t kLongestName = 255;
    std::string name(text);
    // Control characters too: Windows refuses them in names, and a NUL would end the path here.
    const auto isRefused = [](char c) {
        return std::string_view(R"(<>:"/\|?*)").find(c) != std::string_view::npos || (c >= 0 && c < ' ');
    };
    std::ranges::replace_if(name, isRefused, '_');
    name.erase(name.find_last_not_of(" .") + 1);
    if (IsReservedName(name))
        name += "_safe";
    std::size_t length = std::min(name.size(), kLongestName);
    while (length > 0 && U8_IS_TRAIL(name[length]))
        --length;
    return name.substr(0, length);
}

TemporaryFileSpec CreateTemporaryFileSpec(std::string_view suffix) {
    std::string path = PWDirectoryFactory::GetInstance()->GetTemporaryDirectorySpec().GetFullPath() + "penwick-XXXXXX";
    path += suffix;
    const int descriptor = ::mkostemps(path.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (descriptor < 0)
        ThrowFileError(errno);
    ::close(descriptor);
    return TemporaryFileSpec(std::make_unique<PWFileSpec>(path).release());
}

void CheckReadableFile(const PWFileSpec& file) {
    std::error_code missing;
    if (std::filesystem::exists(file.GetFullPath(), missing))
        PWFileDescriptor(file.GetFullPath(), O_RDONLY).Close();
}

int DeleteDirectoryContents(const std::string& path) {
    try {
        if (path.empty() || std::filesystem::equivalent(path, "/"))
            return EINVAL;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            std::filesystem::remove_all(entry);
    } catch (const std::filesystem::filesystem_error& error) {
        return error.code().value();
    }
    return 0;
}

PWDirectory GetCurrentDirectory() {
    std::error_code ignored;
    return PWDirectory(PWDirectorySpec(std::filesystem::current_path(ignored).string()));
}

PWDirectory GetProgramFilesDirectory() {
    return PWDirectory(PWDirectorySpec("/opt"));
}

} // namespace pw::fs
