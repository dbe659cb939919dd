#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>
#include <string>

/// Gives the local folder of cloud documents the program's icon in file managers.
class PWDepotFolderMgr : public PWAbstractSingleton<PWDepotFolderMgr> {
public:
    virtual ~PWDepotFolderMgr() = default;

    /// Once a start: marks the folder when it exists and may be written to. What happens is not reported.
    void UpdateFolderIcon();
    [[nodiscard]] bool DepotFolderExists() const;
    /// False, with errno set, when the folder could not be marked.
    virtual bool ApplyFolderIcon(const std::string& folderPath) = 0;

    /// The desktop's way: an entry in the folder that names the icon.
    static std::unique_ptr<PWDepotFolderMgr> CreateDefaultInstance();
};

/// Writes ".directory" with the program's icon where it is missing or says otherwise, and asks the desktop's
/// metadata service, where one answers, to show the same icon.
class PXDepotFolderMgr final : public PWDepotFolderMgr {
public:
    static constexpr char kEntryName[] = ".directory";
    static constexpr char kEntry[] = "[Desktop Entry]\nIcon=penwick\n";

    bool ApplyFolderIcon(const std::string& folderPath) override;
};
