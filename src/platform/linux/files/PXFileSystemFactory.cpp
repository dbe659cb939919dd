#include "platform/files/PWFileSystemFactory.h"
#include "platform/linux/files/PXDirectory.h"
#include "platform/linux/files/PXFile.h"
#include "platform/linux/files/PXFileSpec.h"
#include "platform/linux/files/PXIterationState.h"

namespace {

class PXFileSystemFactory final : public PWFileSystemFactory {
public:
    [[nodiscard]] std::unique_ptr<PWDirectoryImp> CreateDirectoryImp(const PWDirectorySpec& spec) const override {
        return std::make_unique<PXDirectory>(spec);
    }

    [[nodiscard]] std::unique_ptr<PWFileSpecImp> CreateFileSpecImp(const std::string& path) const override {
        return std::make_unique<PXFileSpec>(path);
    }

    [[nodiscard]] std::unique_ptr<PWFileImp> CreateFileImp(const PWFileSpec& spec) const override {
        return std::make_unique<PXFile>(spec.GetFullPath());
    }

    [[nodiscard]] std::unique_ptr<PWIterationState> CreateIterationState(const PWDirectory& directory) const override {
        return std::make_unique<PXIterationState>(directory);
    }
};

} // namespace

std::unique_ptr<PWFileSystemFactory> PWFileSystemFactory::CreateDefaultInstance() {
    return std::make_unique<PXFileSystemFactory>();
}
