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
            return GetDataFolder() + "templates";
        case Role::Resources:
            return GetDataFolder() + "strings";
        case Role::Spelling:
            return GetDataFolder() + "spelling";
        case Role::Tutorial:
            return GetDataFolder() + "tutorial";
        case Role::Misc:
            return GetDataFolder() + "misc";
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
