#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/files/PWFileSysObjIterator.h"

/// Makes the platform's side of file specs, files and folders.
class PWFileSystemFactory : public PWAbstractSingleton<PWFileSystemFactory> {
public:
    [[nodiscard]] static std::unique_ptr<PWFileSystemFactory> CreateDefaultInstance();
    virtual ~PWFileSystemFactory() = default;

    [[nodiscard]] virtual std::unique_ptr<PWDirectoryImp> CreateDirectoryImp(const PWDirectorySpec& spec) const = 0;
    [[nodiscard]] virtual std::unique_ptr<PWFileSpecImp> CreateFileSpecImp(const std::string& path) const = 0;
    [[nodiscard]] virtual std::unique_ptr<PWFileImp> CreateFileImp(const PWFileSpec& spec) const = 0;
    [[nodiscard]] virtual std::unique_ptr<PWIterationState>
    CreateIterationState(const PWDirectory& directory) const = 0;
};
