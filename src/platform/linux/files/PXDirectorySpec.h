#pragma once

#include "platform/files/PWDirectorySpec.h"

class PXDirectorySpec final : public PWDirectorySpecImp {
public:
    /// Adds the closing "/"; an empty path stays empty.
    explicit PXDirectorySpec(std::string path);

    [[nodiscard]] bool Exists() const override;
    [[nodiscard]] std::string GetFullPath() const override;
    [[nodiscard]] std::string GetPathToLastSlash() const override;

private:
    std::string mPath;
};
