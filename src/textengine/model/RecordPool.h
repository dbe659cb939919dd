#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "textengine/Failure.h"
#include "textengine/Types.h"

namespace textengine {

/// The style or paragraph records of a text, with the number of users of each.
///
/// Removing a record leaves the others where they are: indexes and references stay valid while a record is in use.
/// Equal records are found by hash, and sheets by id.
template <typename Record>
class RecordPool {
public:
    /// One more than the highest index; some indexes below it may be vacant.
    [[nodiscard]] RecordIndex Limit() const { return static_cast<RecordIndex>(mSlots.size()); }
    [[nodiscard]] int Count() const { return Limit() - static_cast<int>(mVacant.size()); }
    [[nodiscard]] bool Contains(RecordIndex index) const { return index >= 0 && index < Limit() && mSlots[index]; }
    [[nodiscard]] std::vector<RecordIndex> Indexes() const;

    /// Fails with `OutOfRange` for a vacant index.
    [[nodiscard]] const Record& operator[](RecordIndex index) const { return SlotAt(index).record; }

    /// An equal record, or `kNoRecord`.
    [[nodiscard]] RecordIndex FindRecord(const Record& record) const;
    /// The sheet with that id, or `kNoRecord`.
    [[nodiscard]] RecordIndex FindSheet(SheetId id) const;
    [[nodiscard]] const std::map<SheetId, RecordIndex>& Sheets() const { return mSheets; }

    /// Adds a record that nothing uses yet.
    RecordIndex Append(Record record);
    /// Changes a record in place, for all its users.
    void Replace(RecordIndex index, Record record);
    /// Grows with each Replace: while it stands still, every index names the record it named.
    [[nodiscard]] std::uint64_t ReplaceCount() const { return mReplaceCount; }
    void Remove(RecordIndex index);

    [[nodiscard]] int UseCount(RecordIndex index) const { return SlotAt(index).uses; }
    void AddUse(RecordIndex index, int delta);
    /// Some record that has lost its last user or never had one, or `kNoRecord`. The caller is to remove it.
    [[nodiscard]] RecordIndex TakeUnused();

private:
    struct Slot {
        Record record;
        int uses = 0;
    };

    [[nodiscard]] Slot& SlotAt(RecordIndex index) const {
        if (!Contains(index)) {
            Fail(ErrorCode::OutOfRange);
        }
        return *mSlots[index];
    }
    void AddToLookups(RecordIndex index);
    void RemoveFromLookups(RecordIndex index);

    std::vector<std::unique_ptr<Slot>> mSlots;
    std::vector<RecordIndex> mVacant;
    std::vector<RecordIndex> mPossiblyUnused;
    std::unordered_multimap<std::size_t, RecordIndex> mByHash;
    std::map<SheetId, RecordIndex> mSheets;
    std::uint64_t mReplaceCount = 0;
};

} // namespace textengine
