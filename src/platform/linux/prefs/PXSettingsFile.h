#pragma once

#include "core/PWNoncopyable.h"
#include "core/files/PWFileDescriptor.h"
#include "platform/linux/prefs/PXSettings.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>

/// The file that holds all settings, shared by threads and by processes. Every change replaces it atomically, on
/// top of what other processes have written. A change that cannot be written holds in memory, unreported.
class PXSettingsFile : pw::noncopyable {
public:
    enum class Access {
        ReadWrite,
        /// The file is read once; changes last until the program ends.
        ReadOnly,
    };

    /// The program's settings. They outlive all services, which may save as they shut down.
    [[nodiscard]] static PXSettingsFile& Get();
    /// In the user's configuration folder.
    [[nodiscard]] static std::string GetDefaultPath();

    explicit PXSettingsFile(std::string path = GetDefaultPath()) : mPath(std::move(path)) {}
    /// Drops what is in memory and turns to another file, which need not exist.
    void Open(std::string path, Access access);

    [[nodiscard]] std::optional<PXSettings::Value> GetValue(std::string_view group, std::string_view name);
    [[nodiscard]] std::optional<PXSettings::Group> GetGroup(std::string_view group);
    /// `change` finds the application's group in place. Nothing is written when it changes nothing.
    void Modify(const std::function<void(PXSettings&)>& change);

private:
    /// False when there is a file but it could not be read.
    bool Refresh();
    void Load();

    std::mutex mMutex;
    std::string mPath;
    Access mAccess = Access::ReadWrite;
    PXSettings mSettings;
    /// Kept open so that its inode number is not reused: a different number then means that the file was replaced.
    PWFileDescriptor mLoadedFile;
    std::int64_t mLoadedTime = 0;
    ino_t mLoadedInode = 0;
};
