#include "platform/linux/prefs/PXSettingsFile.h"

#include "core/PWImmortal.h"
#include "core/errors/PWException.h"
#include "core/files/PWAtomicFile.h"
#include "core/files/PWProgramPaths.h"
#include "platform/linux/files/FolderLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr const char* kRelativePath = "Penwick/settings.conf";
constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;

std::int64_t ModificationTime(const struct stat& status) {
    return status.st_mtim.tv_sec * std::nano::den + status.st_mtim.tv_nsec;
}

} // namespace

PXSettingsFile& PXSettingsFile::Get() {
    return pw::Immortal<PXSettingsFile>();
}

std::string PXSettingsFile::GetDefaultPath() {
    const std::string home = pw::paths::GetUserConfigHome();
    return home.empty() ? home : home + kRelativePath;
}

void PXSettingsFile::Open(std::string path, Access access) {
    const std::lock_guard lock(mMutex);
    mPath = std::move(path);
    mAccess = Access::ReadWrite;
    mSettings = {};
    mLoadedFile = {};
    Refresh();
    mAccess = access;
}

std::optional<PXSettings::Value> PXSettingsFile::GetValue(std::string_view group, std::string_view name) {
    const std::lock_guard lock(mMutex);
    Refresh();
    const auto* value = mSettings.Find(group, name);
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<PXSettings::Group> PXSettingsFile::GetGroup(std::string_view group) {
    const std::lock_guard lock(mMutex);
    Refresh();
    const auto* values = mSettings.FindGroup(group);
    return values ? std::optional(*values) : std::nullopt;
}

void PXSettingsFile::Modify(const std::function<void(PXSettings&)>& change) {
    const std::lock_guard lock(mMutex);
    const PWFileDescriptor folderLock = mAccess == Access::ReadWrite ? LockFolderOf(mPath) : PWFileDescriptor();
    // A file that could not be read must not be replaced by the little that is in memory.
    const bool mayWrite = Refresh() && folderLock.IsOpen();

    mSettings.CreateGroup(PXSettings::kApplicationKey);
    const PXSettings before = mSettings;
    change(mSettings);
    if (!mayWrite || mSettings == before)
        return;
    try {
        PWAtomicFile::Replace(mPath, mSettings.ToText(), kPrivateFile);
    } catch (const PWFileException&) {
        // The change holds in memory, and goes out with the next one that can be written.
    }
}

bool PXSettingsFile::Refresh() {
    if (mAccess == Access::ReadOnly)
        return true;
    struct stat status {};
    if (stat(mPath.c_str(), &status) != 0)
        return errno == ENOENT;
    if (mLoadedFile.IsOpen() && status.st_ino == mLoadedInode && ModificationTime(status) == mLoadedTime)
        return true;
    try {
        Load();
        return true;
    } catch (const PWFileException&) {
        return false;
    }
}

void PXSettingsFile::Load() {
    PWFileDescriptor file(mPath, O_RDONLY);
    struct stat status {};
    if (fstat(file.Get(), &status) != 0)
        throw PWFileException(errno);
    std::string text(static_cast<size_t>(status.st_size), '\0');
    text.resize(file.Read(text.data(), text.size()));

    mSettings = PXSettings::Parse(text);
    mLoadedFile = std::move(file);
    mLoadedInode = status.st_ino;
    mLoadedTime = ModificationTime(status);
}
