#include "document/safety/PWDocumentBackup.h"

#include "core/errors/PWErrors.h"
#include "core/files/PWAtomicFile.h"
#include "core/files/PWFileDescriptor.h"
#include "core/scheduling/PWClock.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/prefs/PWPreference.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fmt/chrono.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace PWDocumentBackup {
namespace {

constexpr std::string_view kActiveKey = "Backup Active";
constexpr std::string_view kDirectoryKey = "Backup Directory";
constexpr std::string_view kMaximumKey = "Backup Maximum Files";
constexpr std::int32_t kDefaultMaximum = 1000;

constexpr std::string_view kExtension = ".pwx";
constexpr std::size_t kStampLength = 14;
/// Leaves room for the stamp and the extension within the 255 bytes of a file name.
constexpr std::size_t kMaxTitleBytes = 200;

std::string GetDefaultDirectory() {
    return PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetDirectorySpec().GetFullPath() +
           "Backup/";
}

bool MakeWritable(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string GetNameStem(std::string_view title) {
    std::size_t length = std::min(title.size(), kMaxTitleBytes);
    while (length > 0 && length < title.size() && (title[length] & 0xC0) == 0x80)
        --length;
    std::string stem(title.substr(0, length));
    std::ranges::replace(stem, '/', '-');
    return stem;
}

std::optional<std::string> GetStamp(const fs::path& file) {
    const std::string stem = file.stem();
    const std::size_t blank = stem.find_last_not_of("0123456789");
    if (file.extension() != kExtension || blank == std::string::npos || stem[blank] != ' ' ||
        stem.size() - blank - 1 != kStampLength)
        return std::nullopt;
    return stem.substr(blank + 1);
}

void Prune(const fs::path& folder, const fs::path& spared) {
    std::error_code error;
    std::vector<std::pair<std::string, fs::path>> backups;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const auto stamp = GetStamp(entry.path());
        if (stamp && entry.is_regular_file(error))
            backups.emplace_back(*stamp, entry.path());
    }
    std::ranges::sort(backups);
    for (int i = 0; i < std::ssize(backups) - GetMaximumFiles(); ++i) {
        if (!fs::equivalent(backups[i].second, spared, error))
            fs::remove(backups[i].second, error);
    }
}

/// The rest of the file, however long it has grown since it was looked at.
std::string ReadAll(PWFileDescriptor& file) {
    constexpr std::size_t kChunk = 64 * 1024;
    std::string bytes;
    for (std::size_t read = kChunk; read == kChunk;) {
        const std::size_t start = bytes.size();
        bytes.resize(start + kChunk);
        read = file.Read(bytes.data() + start, kChunk);
        bytes.resize(start + read);
    }
    return bytes;
}

} // namespace

bool IsActive() {
    return PWPreference().Get(kActiveKey, true);
}

void SetActive(bool active) {
    PWPreference().Save(kActiveKey, active);
}

int GetMaximumFiles() {
    return std::max(PWPreference().Get(kMaximumKey, kDefaultMaximum), 1);
}

void SetMaximumFiles(int count) {
    PWPreference().Save(kMaximumKey, count);
}

std::string GetDirectory() {
    const std::string chosen = PWPreference().Get(kDirectoryKey, std::string());
    return chosen.empty() ? GetDefaultDirectory() : PWDirectorySpec(chosen).GetFullPath();
}

void SetDirectory(const std::string& path) {
    PWPreference().Save(kDirectoryKey, path);
}

std::string MakeBackupPath(std::string_view title) {
    std::string folder = GetDirectory();
    if (!MakeWritable(folder))
        MakeWritable(folder = GetDefaultDirectory());

    // A second copy within one second takes the next second's name.
    for (std::time_t time = PWClock::WallSeconds();; ++time) {
        const std::string path =
            fmt::format("{}{} {:%Y%m%d%H%M%S}{}", folder, GetNameStem(title), fmt::localtime(time), kExtension);
        if (std::error_code error; !fs::exists(path, error))
            return path;
    }
}

void BackUpSavedFile(const std::string& path) {
    if (!IsActive())
        return;

    // Read through the checked open: what is no file, a device or a pipe, is refused at once with a file error that
    // says which, and the save that came before stands.
    PWFileDescriptor file(path, O_RDONLY);
    struct stat status = {};
    if (::fstat(file.Get(), &status) != 0)
        pw::ThrowFileError(errno);
    const std::string bytes = ReadAll(file);

    // A copy is no more open to others than its original.
    const fs::path backup = MakeBackupPath(fs::path(path).stem().string());
    PWAtomicFile::Replace(backup, bytes, status.st_mode & ALLPERMS);
    Prune(backup.parent_path(), path);
}

} // namespace PWDocumentBackup
