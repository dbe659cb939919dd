#include "document/safety/PWDocumentBackup.h"

#include "core/errors/PWErrors.h"
#include "core/errors/PWException.h"
#include "core/files/PWAtomicFile.h"
#include "core/files/PWFileDescriptor.h"
#include "core/scheduling/PWClock.h"
#include "document/safety/PWRecoveryRecord.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/prefs/PWPreference.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <iomanip>
#include <optional>
#include <sstream>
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
/// The longest name that the usual file systems allow, in bytes.
constexpr std::size_t kMaxNameBytes = 255;
/// Leaves room for the stamp and the extension within the bytes of a file name.
constexpr std::size_t kMaxTitleBytes = 200;
/// Until the copy has the permissions of its original, only its owner may read it.
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

std::string GetDefaultDirectory() {
    return PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetDirectorySpec().GetFullPath() +
           "Backup/";
}

/// Creates the folder where it is missing: the chosen one a level only, as the options make it, so that one on a disk
/// taken away is not built again on the disk that held its mount point; the default one whole.
bool MakeWritable(const std::string& folder, bool whole) {
    std::error_code error;
    if (whole)
        fs::create_directories(folder, error);
    else
        fs::create_directory(fs::path(folder).parent_path(), error);
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

/// A title that is itself a backup's name, as that of work recovered after a crash, loses its stamp, so that the next
/// copy has one stamp and not two.
std::string_view WithoutStamp(std::string_view title) {
    if (title.size() <= kStampLength || title[title.size() - kStampLength - 1] != ' ' ||
        title.substr(title.size() - kStampLength).find_first_not_of("0123456789") != std::string_view::npos)
        return title;
    return title.substr(0, title.size() - kStampLength - 1);
}

/// At most that many bytes of the text, cut between characters.
std::string_view CutToBytes(std::string_view text, std::size_t most) {
    std::size_t length = std::min(text.size(), most);
    while (length > 0 && length < text.size() && (text[length] & 0xC0) == 0x80)
        --length;
    return text.substr(0, length);
}

std::string GetNameStem(std::string_view title) {
    std::string stem(CutToBytes(WithoutStamp(title), kMaxTitleBytes));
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

/// The folder's backups, oldest first.
std::vector<std::pair<std::string, fs::path>> ListBackups(const fs::path& folder) {
    std::error_code error;
    std::vector<std::pair<std::string, fs::path>> backups;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const auto stamp = GetStamp(entry.path());
        if (stamp && entry.is_regular_file(error))
            backups.emplace_back(*stamp, entry.path());
    }
    std::ranges::sort(backups);
    return backups;
}

/// The second after the newest backup in the folder, when that is later than now: pruning goes by the stamps, so a
/// new copy that took a name freed by pruning, older than those kept, would be the next to go.
std::time_t GetFirstFreeSecond(const fs::path& folder) {
    const std::time_t now = PWClock::WallSeconds();
    const auto backups = ListBackups(folder);
    if (backups.empty())
        return now;
    std::tm newest = {};
    std::istringstream stamp(backups.back().first);
    if (!(stamp >> std::get_time(&newest, "%Y%m%d%H%M%S")))
        return now;
    newest.tm_isdst = -1;
    const std::time_t after = std::mktime(&newest);
    return after == -1 ? now : std::max(now, after + 1);
}

/// Work that was never saved, copied here by autosave or a crash, is the only copy of it: it is no backup to be
/// pruned, nor counted among them, until the writer has decided about it.
bool IsUnsavedWork(const fs::path& file, const std::vector<std::string>& unsaved) {
    std::error_code error;
    return std::ranges::any_of(unsaved, [&](const std::string& path) { return fs::equivalent(file, path, error); });
}

void Prune(const fs::path& folder, const fs::path& spared) {
    std::error_code error;
    const std::vector<std::string> unsaved = PWRecoveryRecord::GetBackups();
    auto backups = ListBackups(folder);
    std::erase_if(backups, [&](const auto& backup) { return IsUnsavedWork(backup.second, unsaved); });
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

/// A file's bytes and who may read them, read through the checked open: what is no file, a device or a pipe, is
/// refused at once with a file error that says which.
struct FileCopy {
    std::string bytes;
    mode_t permissions = 0;
};

FileCopy ReadOriginal(const std::string& path) {
    PWFileDescriptor file(path, O_RDONLY);
    struct stat status = {};
    if (::fstat(file.Get(), &status) != 0)
        pw::ThrowFileError(errno);
    // A copy is no more open to others than its original.
    return {ReadAll(file), status.st_mode & ALLPERMS};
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

std::string MakeBackupPath(std::string_view title, mode_t permissions) {
    std::string folder = GetDirectory();
    if (!MakeWritable(folder, folder == GetDefaultDirectory()))
        MakeWritable(folder = GetDefaultDirectory(), true);

    // A second copy within one second takes the next second's name, and so does a copy whose name another program
    // saving into the same folder took first: the name is taken by creating the file, which only one creator can.
    for (std::time_t time = GetFirstFreeSecond(folder);; ++time) {
        const std::string path =
            fmt::format("{}{} {:%Y%m%d%H%M%S}{}", folder, GetNameStem(title), fmt::localtime(time), kExtension);
        try {
            PWFileDescriptor(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions).Close();
            return path;
        } catch (const PWFileException& failure) {
            if (failure.GetCode() != EEXIST)
                throw;
        }
    }
}

void ReleaseBackupPath(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

void BackUpSavedFile(const std::string& path) {
    if (IsActive())
        KeepCopy(path);
}

std::string KeepCopy(const std::string& path) {
    const FileCopy original = ReadOriginal(path);
    const fs::path backup = MakeBackupPath(fs::path(path).stem().string(), kOwnerOnly);
    try {
        PWAtomicFile::Replace(backup, original.bytes);
    } catch (...) {
        ReleaseBackupPath(backup);
        throw;
    }
    // Best effort, as for any saved file: some file systems keep no permissions.
    std::error_code ignored;
    fs::permissions(backup, static_cast<fs::perms>(original.permissions & ACCESSPERMS), ignored);
    Prune(backup.parent_path(), path);
    return backup;
}

std::string ClaimNameBeside(const std::string& path, std::string_view tag, mode_t permissions) {
    const fs::path source(path);
    for (int number = 1;; ++number) {
        const std::string ending = (number == 1 ? fmt::format(" ({})", tag) : fmt::format(" ({} {})", tag, number)) +
                                   source.extension().string();
        // A name near the longest that a folder takes has its end cut to leave room for the tag.
        const std::string stem = source.stem().string();
        const std::size_t room = kMaxNameBytes > ending.size() ? kMaxNameBytes - ending.size() : 0;
        const fs::path claimed = source.parent_path() / (std::string(CutToBytes(stem, room)) + ending);
        // Created exclusively, so that nothing that took the name in the meantime is written over.
        try {
            PWFileDescriptor(claimed, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions).Close();
            return claimed;
        } catch (const PWFileException& failure) {
            if (failure.GetCode() != EEXIST)
                throw;
        }
    }
}

std::string KeepBeside(const std::string& path, std::string_view tag) {
    const FileCopy original = ReadOriginal(path);
    const std::string copy = ClaimNameBeside(path, tag, original.permissions);
    try {
        PWFileDescriptor claimed(copy, O_WRONLY | O_TRUNC | O_CLOEXEC);
        claimed.Write(original.bytes);
        claimed.Sync();
        claimed.Close();
    } catch (...) {
        ReleaseBackupPath(copy);
        throw;
    }
    return copy;
}

} // namespace PWDocumentBackup
