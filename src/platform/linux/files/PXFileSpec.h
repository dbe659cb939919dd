#pragma once

#include "platform/files/PWFileSpec.h"
#include "platform/linux/files/PXFileSystemObject.h"

#include <filesystem>
#include <unistd.h>

class PXFileSpec final : public PWFileSpecImp, PXFileSystemObject {
public:
    using PXFileSystemObject::PXFileSystemObject;

    [[nodiscard]] PWDirectorySpec GetDirectorySpec() const override { return GetParent(); }
    [[nodiscard]] std::string GetFileName() const override { return GetLastComponent(); }
    [[nodiscard]] std::string GetFullPath() const override { return GetPath(); }
    [[nodiscard]] bool Exists() const override {
        std::error_code ignored;
        const auto status = std::filesystem::status(GetPath(), ignored);
        return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
    }
    bool Delete() const override { return ::unlink(GetPath().c_str()) == 0; }
};
