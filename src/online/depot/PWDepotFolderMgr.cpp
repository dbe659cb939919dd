#include "online/depot/PWDepotFolderMgr.h"

#include "core/files/PWAtomicFile.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/linux/PXGio.h"

#include <gio/gio.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr char kIconName[] = "penwick";

std::string ReadSmallFile(const std::filesystem::path& path) {
    constexpr std::size_t kMostBytes = 4096;
    std::ifstream in(path, std::ios::binary);
    std::string text(kMostBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

/// Where a metadata service answers, file managers that ask it show the icon too. Without one, nothing happens.
void SetCustomIcon(const std::string& folderPath) {
    const PXGio* gio = PXGio::Get();
    if (!gio)
        return;
    GFile* folder = gio->fileForPath(folderPath.c_str());
    GError* error = nullptr;
    gio->setAttributeString(folder, "metadata::custom-icon-name", kIconName, G_FILE_QUERY_INFO_NONE, nullptr, &error);
    if (error)
        g_error_free(error);
    gio->objectUnref(folder);
}

} // namespace

std::unique_ptr<PWDepotFolderMgr> PWDepotFolderMgr::CreateDefaultInstance() {
    return std::make_unique<PXDepotFolderMgr>();
}

void PWDepotFolderMgr::UpdateFolderIcon() {
    if (DepotFolderExists())
        static_cast<void>(ApplyFolderIcon(PWDirectoryFactory::GetInstance()->GetDepotDirectory().GetFullPath()));
}

bool PWDepotFolderMgr::DepotFolderExists() const {
    const PWDirectory folder = PWDirectoryFactory::GetInstance()->GetDepotDirectory();
    if (!folder.GetDirectorySpec().IsValid() || !folder.IsWritable())
        return false;
    // A folder made read-only is left alone even by a user who could write to it all the same.
    std::error_code failure;
    const auto permissions = std::filesystem::status(folder.GetFullPath(), failure).permissions();
    return !failure && (permissions & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
}

bool PXDepotFolderMgr::ApplyFolderIcon(const std::string& folderPath) {
    if (folderPath.empty()) {
        errno = ENOENT;
        return false;
    }
    const std::filesystem::path entry = std::filesystem::path(folderPath) / kEntryName;
    if (ReadSmallFile(entry) != kEntry) {
        try {
            PWAtomicFile::Replace(entry.string(), kEntry);
        } catch (const std::exception&) {
            // Whatever kept the entry from being written set errno.
            return false;
        }
    }
    SetCustomIcon(folderPath);
    return true;
}
