#include "core/files/PWProgramPaths.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/linux/files/PXDirectorySpec.h"

namespace {

class PXDirectoryFactory final : public PWDirectoryFactory {
    [[nodiscard]] std::unique_ptr<PWDirectorySpecImp> CreateDirectorySpecImp(const std::string& path) const override {
        return std::make_unique<PXDirectorySpec>(path);
    }

    [[nodiscard]] std::string GetPath(Role role) const override {
        using namespace pw::paths;
        switch (role) {
        case Role::Application:
            return GetProgramFolder();
        case Role::Data:
            return GetDataFolder();
        case Role::Templates:
            return GetDataFolder() + "Templates";
        case Role::Resources:
            return GetDataFolder() + "Resources";
        case Role::Spelling:
            return GetDataFolder() + "Spelling and Thesaurus";
        case Role::Tutorial:
            return GetDataFolder() + "Tutorial";
        case Role::Misc:
            return GetDataFolder() + "Misc";
        case Role::Temporary:
            return GetTemporaryFolder();
        case Role::UserAppData:
            return GetUserDataHome();
        case Role::SharedAppData:
            return GetSharedDataHome();
        case Role::Documents:
            return GetDocumentsFolder();
        }
        return {};
    }
};

} // namespace

std::unique_ptr<PWDirectoryFactory> PWDirectoryFactory::CreateDefaultInstance() {
    return std::make_unique<PXDirectoryFactory>();
}
