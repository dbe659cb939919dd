#pragma once

#include "platform/files/PWDirectory.h"

class PXDirectory final : public PWDirectoryImp {
public:
    using PWDirectoryImp::PWDirectoryImp;

    [[nodiscard]] std::string GetName() const override;
    [[nodiscard]] bool IsWritable() const override;
    void CreateFile(const std::string& name) const override;
    void CreateSubdirectory(const std::string& name) const override;
    void CreateDirectoryPath(const std::string& relativePath) const override;
    /// Lists the folder in its parent's ".hidden" file, which the desktops' file managers obey.
    bool MakeHiddenAndSystem() const override;
};
