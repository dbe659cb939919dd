#include "platform/PWAppUtils.h"

#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFileStream.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace PWAppUtils {
namespace {

std::int64_t TakeVersionPart(std::string_view& version) {
    const std::string_view part = version.substr(0, version.find('.'));
    version.remove_prefix(std::min(part.size() + 1, version.size()));
    return PWStringUtils::ParseLongLong(part);
}

} // namespace

bool IsVersionLess(std::string_view a, std::string_view b) {
    while (!a.empty() || !b.empty()) {
        if (const auto order = TakeVersionPart(a) <=> TakeVersionPart(b); order != 0)
            return order < 0;
    }
    return false;
}

std::string FindPreviousVersion(std::vector<std::string>& versions, std::string_view version) {
    std::ranges::stable_sort(versions, IsVersionLess);
    const auto next = std::lower_bound(versions.begin(), versions.end(), version, IsVersionLess);
    return next == versions.begin() ? std::string() : *std::prev(next);
}

KeyValue* SetValueForKey(KeyValue* table, int key, int value) {
    while (table->key != 0 && table->key != key)
        ++table;
    if (table->key != 0)
        table->value = value;
    return table;
}

std::string FindFileName(const std::string& folder, std::string_view extension, int index) {
    const std::string suffix = fmt::format(".{}", extension);
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename();
        if (PWStringUtils::EqualsNoCase(PWStringUtils::GetRight(name, suffix.size()), suffix))
            names.push_back(std::move(name));
    }
    std::ranges::sort(names);
    return index >= 0 && index < std::ssize(names) ? names[index] : std::string();
}

bool CheckBackupCount(int count, int minimum, int maximum) {
    if (count >= minimum && count <= maximum)
        return true;
    PWDialogFactory::Message(fmt::format("Enter a number of backups between {} and {}.", minimum, maximum));
    return false;
}

} // namespace PWAppUtils

void PWStringUtils::WriteStringToFile(std::string_view text, const PWFileSpec& file) {
    if (text.empty())
        return;
    PWFileStream stream(file, PWFileMode::Replace);
    stream.Write(text.data(), static_cast<int>(text.size()));
    stream.Commit();
}
