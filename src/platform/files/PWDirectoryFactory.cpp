#include "platform/files/PWDirectoryFactory.h"

namespace {

constexpr const char* kProductFolders = "Penwick/Penwick 13";

} // namespace

// A new account may lack even the XDG data folder, so whole paths are created.

PWDirectory PWDirectoryFactory::GetPenwickUserDataDirectory() const {
    return GetUserAppDataDirectory().CreateDirectoryPath(kProductFolders);
}

PWDirectory PWDirectoryFactory::GetPenwickSharedDataDirectory() const {
    return GetSharedAppDataDirectory().CreateDirectoryPath(kProductFolders);
}

PWDirectory PWDirectoryFactory::GetDepotDirectory() const {
    // Only the cloud service's own client makes the folder; asking for it must not.
    const std::string documents = GetDocumentsDirectory().GetFullPath();
    return PWDirectory(documents.empty() ? PWDirectorySpec() : PWDirectorySpec(documents + "Penwick Depot"));
}

PWDirectorySpec PWDirectoryFactory::GetUserTemplatesDirectorySpec() const {
    return GetUserAppDataDirectory().CreateDirectoryPath("My Templates").GetDirectorySpec();
}
