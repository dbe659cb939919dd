#include "views/documents/PXRecentFileList.h"

#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"

#include <fmt/format.h>

namespace PXRecentFileList {
namespace {

constexpr std::string_view kNode = "Recent File List";

std::string GetEntryName(std::size_t index) {
    return fmt::format("File{}", index + 1);
}

void Store(const std::vector<std::string>& paths) {
    PWStringMap entries;
    for (std::size_t i = 0; i < paths.size() && i < PWAppPrefs::kMaxRecentItems; ++i)
        entries[GetEntryName(i)] = paths[i];
    PWPreference().Remove(kNode);
    PWPreference().Save(kNode, entries);
}

} // namespace

std::vector<std::string> Get() {
    const PWStringMap entries = PWPreference().LoadNodeValues(kNode);
    std::vector<std::string> paths;
    while (std::ssize(paths) < PWAppPrefs::GetAppPrefs().GetRecentItemCount()) {
        const auto entry = entries.find(GetEntryName(paths.size()));
        if (entry == entries.end())
            break;
        paths.push_back(entry->second);
    }
    return paths;
}

void Add(const std::string& path) {
    std::vector<std::string> paths = Get();
    if (!paths.empty() && paths.front() == path)
        return;
    std::erase(paths, path);
    paths.insert(paths.begin(), path);
    Store(paths);
}

void Remove(const std::string& path) {
    std::vector<std::string> paths = Get();
    if (std::erase(paths, path) > 0)
        Store(paths);
}

} // namespace PXRecentFileList
