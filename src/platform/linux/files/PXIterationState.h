#pragma once

#include "platform/files/PWFileSysObjIterator.h"

#include <filesystem>

/// A folder's entries as they were when it was made, sorted by name.
class PXIterationState final : public PWIterationState {
public:
    explicit PXIterationState(const PWDirectory& directory);

    bool Next() override;
    [[nodiscard]] std::unique_ptr<PWDirectory> CreateDirectoryEntry() const override;
    [[nodiscard]] std::unique_ptr<PWFile> CreateFileEntry() const override;
    [[nodiscard]] bool IsDirectory() const override;
    [[nodiscard]] bool CanDescend() const override;

private:

    std::vector<std::filesystem::directory_entry> mEntries;
    std::ptrdiff_t mIndex = -1;
};
