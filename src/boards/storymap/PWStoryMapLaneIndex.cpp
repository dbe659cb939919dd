#include "boards/storymap/PWStoryMapLaneIndex.h"

#include <algorithm>
#include <limits>

namespace {

/// Covers the rounding between an entry's end and its start plus its length; pages never come near the sizes at
/// which that would exceed it.
constexpr double kSlack = 1e-6;

} // namespace

PWStoryMapLaneIndex::PWStoryMapLaneIndex(const PWStoryMapLaneIndex& other) : mEntries(other.mEntries) {
    Rebuild();
    NoteChange();
}

PWStoryMapLaneIndex& PWStoryMapLaneIndex::operator=(const PWStoryMapLaneIndex& other) {
    if (this != &other) {
        mEntries = other.mEntries;
        Rebuild();
    }
    NoteChange();
    return *this;
}

PWStoryMapLaneIndex::PWStoryMapLaneIndex(PWStoryMapLaneIndex&& other) noexcept
    : mEntries(std::move(other.mEntries)), mById(std::move(other.mById)), mLengths(std::move(other.mLengths)) {
    NoteChange();
}

PWStoryMapLaneIndex& PWStoryMapLaneIndex::operator=(PWStoryMapLaneIndex&& other) noexcept {
    mEntries = std::move(other.mEntries);
    mById = std::move(other.mById);
    mLengths = std::move(other.mLengths);
    NoteChange();
    return *this;
}

void PWStoryMapLaneIndex::Rebuild() {
    mById.clear();
    mLengths.clear();
    for (auto entry = mEntries.begin(); entry != mEntries.end(); ++entry) {
        mById[std::get<1>(entry->second)] = entry;
        mLengths.insert(entry->first.GetEnd() - entry->first.GetStart());
    }
}

void PWStoryMapLaneIndex::Insert(const Range& range, std::weak_ptr<PWItem> item, const PWUUID& id) {
    Erase(id);
    NoteChange();
    const auto entry = mEntries.emplace(range, Entry(std::move(item), id));
    mById.emplace(id, entry);
    mLengths.insert(range.GetEnd() - range.GetStart());
}

bool PWStoryMapLaneIndex::Erase(const PWUUID& id) {
    const auto found = mById.find(id);
    if (found == mById.end())
        return false;
    const Map::iterator entry = found->second;
    mLengths.erase(mLengths.find(entry->first.GetEnd() - entry->first.GetStart()));
    mEntries.erase(entry);
    mById.erase(found);
    NoteChange();
    return true;
}

PWStoryMapLaneIndex::const_iterator PWStoryMapLaneIndex::Find(const PWUUID& id) const {
    const auto found = mById.find(id);
    return found == mById.end() ? mEntries.end() : const_iterator(found->second);
}

void PWStoryMapLaneIndex::clear() {
    if (!mEntries.empty())
        NoteChange();
    mEntries.clear();
    mById.clear();
    mLengths.clear();
}

PWStoryMapLaneIndex::const_iterator PWStoryMapLaneIndex::FirstThatMayOverlap(const Range& range) const {
    if (mLengths.empty())
        return mEntries.end();
    const double longest = std::max(*mLengths.rbegin(), 0.0);
    return mEntries.lower_bound(Range(range.GetStart() - longest - kSlack, std::numeric_limits<double>::lowest()));
}
