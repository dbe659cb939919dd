#pragma once

#include "core/streams/PWStreamObject.h"

#include <string>
#include <utility>

/// A locked page: where it starts, and how it is numbered.
struct PWPageRun : PWStreamObject {
    static constexpr int kNoRevision = -1;

    PWPageRun() = default;
    PWPageRun(int offset, int index, int level, std::string label = {})
        : position(offset), lockLevel(level), levelIndex(index), pageNumber(std::move(label)) {}

    bool operator==(const PWPageRun& other) const;

    /// The last two fields are not streamed.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    int position = 0;
    /// 0 for a page of the first locking, 1 for one inserted after such a page, and so on.
    int lockLevel = 0;
    /// At level 0 the page's index in the locked numbering; above it, which letter the page has.
    int levelIndex = 0;
    /// Empty until the manager, or the user, gives it one.
    std::string pageNumber;
    /// How many pages of level 0 have lost their text and been merged into this one.
    int deleted = 0;
    int revisionIDAtPageCreation = kNoRevision;
};
