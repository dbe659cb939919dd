#pragma once

#include "core/files/PWFileDescriptor.h"
#include "platform/files/PWFile.h"
#include "platform/linux/files/PXFileSystemObject.h"

class PXFile final : public PWFileImp, PXFileSystemObject {
public:
    using PXFileSystemObject::PXFileSystemObject;

    [[nodiscard]] PWDirectorySpec GetDirectorySpec() const override { return GetParent(); }
    [[nodiscard]] std::string GetName() const override { return GetLastComponent(); }
    [[nodiscard]] std::string GetFullPath() const override { return GetPath(); }
    [[nodiscard]] bool IsWritable() const override { return MayWrite(); }
    [[nodiscard]] bool IsAvailable() const override { return true; }
    [[nodiscard]] std::int64_t GetSize() const override;
    [[nodiscard]] std::string GetModificationDate(const std::string& format) const override;
    [[nodiscard]] bool CopyTo(const PWFileSpec& target, bool overwrite) const override;
    [[nodiscard]] int Open(PWFileMode mode) override;
    [[nodiscard]] bool IsOpen() const { return mHeld.IsOpen(); }

private:
    PWFileDescriptor mHeld;
};
