#pragma once

#include "platform/files/PWFileSysObjIterator.h"

#include <filesystem>

/// A folder's entries as they were when it was made, sorted by name.
class PXIterationState final : public PWIterationState {
public:
    explicit PXIterationState(const PWDirectory& directory);

    bool Next() override;
    [[nodiscard]] std::unique_ptr<PWFileSysObj> CreateEntry() const override;
    [[nodiscard]] bool CanDescend() const override;

private:
    [[nodiscard]] bool IsDirectory() const;

    std::vector<std::filesystem::directory_entry> mEntries;
    std::ptrdiff_t mIndex = -1;
};
