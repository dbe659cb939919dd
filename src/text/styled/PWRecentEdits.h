#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

/// The last few edits of a text, in order, for whoever tells of them later than they happen, as a screen reader's
/// events do: another writer's edit is not where this writer's caret is.
///
/// It counts every edit ever noted and keeps the latest kKept of them; what was noted before those is gone.
class PWRecentEdits {
public:
    static constexpr std::size_t kKept = 64;

    /// An insertion of `delta` units at the offset, or with a negative `delta` a deletion from it.
    struct Edit {
        int offset = 0;
        int delta = 0;
    };

    void Note(int offset, int delta) {
        mEdits[mCount % kKept] = {offset, delta};
        ++mCount;
    }
    [[nodiscard]] std::uint64_t GetCount() const { return mCount; }
    /// The edits noted after the first `count`, oldest first; none when some of them are no longer kept.
    [[nodiscard]] std::optional<std::vector<Edit>> Since(std::uint64_t count) const {
        if (count > mCount || mCount - count > kKept)
            return std::nullopt;
        std::vector<Edit> edits;
        edits.reserve(static_cast<std::size_t>(mCount - count));
        for (std::uint64_t each = count; each < mCount; ++each)
            edits.push_back(mEdits[each % kKept]);
        return edits;
    }

private:
    std::array<Edit, kKept> mEdits{};
    std::uint64_t mCount = 0;
};
