#include "textengine/model/RecordPool.h"

#include <algorithm>
#include <utility>

#include "textengine/model/ParRecord.h"
#include "textengine/model/StyleRecord.h"

namespace textengine {

template <typename Record>
std::vector<RecordIndex> RecordPool<Record>::Indexes() const {
    std::vector<RecordIndex> indexes;
    indexes.reserve(Count());
    for (RecordIndex index = 0; index < Limit(); ++index) {
        if (mSlots[index]) {
            indexes.push_back(index);
        }
    }
    return indexes;
}

template <typename Record>
RecordIndex RecordPool<Record>::FindRecord(const Record& record) const {
    const auto [first, last] = mByHash.equal_range(HashRecord(record));
    const auto found = std::find_if(first, last, [&](const auto& entry) { return (*this)[entry.second] == record; });
    return found == last ? kNoRecord : found->second;
}

template <typename Record>
RecordIndex RecordPool<Record>::FindSheet(SheetId id) const {
    const auto found = mSheets.find(id);
    return found == mSheets.end() ? kNoRecord : found->second;
}

template <typename Record>
RecordIndex RecordPool<Record>::Append(Record record) {
    auto slot = std::make_unique<Slot>(Slot{std::move(record)});
    if (mVacant.empty()) {
        mSlots.emplace_back();
        mVacant.push_back(Limit() - 1);
    }
    const RecordIndex index = mVacant.back();
    mVacant.pop_back();
    mSlots[index] = std::move(slot);
    AddToLookups(index);
    mPossiblyUnused.push_back(index);
    return index;
}

template <typename Record>
void RecordPool<Record>::Replace(RecordIndex index, Record record) {
    RemoveFromLookups(index);
    std::swap(SlotAt(index).record, record);
    AddToLookups(index);
    ++mReplaceCount;
}

template <typename Record>
void RecordPool<Record>::Remove(RecordIndex index) {
    RemoveFromLookups(index);
    mVacant.push_back(index);
    mSlots[index].reset();
}

template <typename Record>
void RecordPool<Record>::AddUse(RecordIndex index, int delta) {
    if ((SlotAt(index).uses += delta) <= 0) {
        mPossiblyUnused.push_back(index);
    }
}

template <typename Record>
RecordIndex RecordPool<Record>::TakeUnused() {
    while (!mPossiblyUnused.empty()) {
        const RecordIndex index = mPossiblyUnused.back();
        mPossiblyUnused.pop_back();
        if (Contains(index) && UseCount(index) <= 0) {
            return index;
        }
    }
    return kNoRecord;
}

template <typename Record>
void RecordPool<Record>::AddToLookups(RecordIndex index) {
    const Record& record = (*this)[index];
    mByHash.emplace(HashRecord(record), index);
    if (record.isSheet) {
        mSheets[record.sheetId] = index;
    }
}

template <typename Record>
void RecordPool<Record>::RemoveFromLookups(RecordIndex index) {
    const Record& record = (*this)[index];
    const auto [first, last] = mByHash.equal_range(HashRecord(record));
    mByHash.erase(std::find_if(first, last, [&](const auto& entry) { return entry.second == index; }));
    if (record.isSheet) {
        mSheets.erase(record.sheetId);
    }
}

template class RecordPool<StyleRecord>;
template class RecordPool<ParRecord>;

} // namespace textengine
