#pragma once

#include "platform/files/PWDirectory.h"

#include <vector>

/// The platform's listing of one folder. A new one stands before the first entry.
class PWIterationState {
public:
    virtual ~PWIterationState() = default;

    /// False when there is no further entry.
    virtual bool Next() = 0;
    /// A folder or a file, as the current entry is.
    [[nodiscard]] virtual std::unique_ptr<PWFileSysObj> CreateEntry() const;
    [[nodiscard]] virtual std::unique_ptr<PWDirectory> CreateDirectoryEntry() const = 0;
    [[nodiscard]] virtual std::unique_ptr<PWFile> CreateFileEntry() const = 0;
    [[nodiscard]] virtual bool IsDirectory() const = 0;
    /// Whether the entry is a folder, and no link that could lead a walk in a circle.
    [[nodiscard]] virtual bool CanDescend() const = 0;
};

/// A depth-first walk of a folder: what the copies of a PWDirectory::Iterator share.
class PWFileSysObjIterator {
public:
    /// At the end.
    explicit PWFileSysObjIterator(const PWDirectory& directory) : mOrigin(&directory) {}
    /// At the first entry.
    PWFileSysObjIterator(const PWDirectory& directory, bool recursive);

    void Advance();
    /// Null at the end.
    [[nodiscard]] const PWFileSysObj* GetEntry() const { return mEntry.get(); }
    [[nodiscard]] bool IsEqual(const PWFileSysObjIterator& other) const;

private:
    void Enter(const PWDirectory& directory);
    void MoveToNextEntry();

    const PWDirectory* mOrigin; ///< Only compared.
    bool mRecursive = false;
    std::vector<std::unique_ptr<PWIterationState>> mLevels;
    std::unique_ptr<PWFileSysObj> mEntry;
};
