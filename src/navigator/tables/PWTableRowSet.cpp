#include "navigator/tables/PWTableRowSet.h"

#include "navigator/tables/PWDynamicTableDelegate.h"

#include <algorithm>
#include <numeric>

PWTableRowSet::PWTableRowSet(const PWDynamicTableDelegate* delegate, std::string sortColumn)
    : mDelegate(delegate), mSortColumn(std::move(sortColumn)) {}

bool PWTableRowSet::Precedes(const Row& a, const Row& b) const {
    return mDelegate && mDelegate->CompareRows(b, a, mSortColumn);
}

int PWTableRowSet::Insert(Row row) {
    if (row.GetCells().empty())
        return kNotFound;
    return Insert(std::make_shared<const Row>(std::move(row)));
}

int PWTableRowSet::Insert(SharedRow shared) {
    if (!shared || shared->GetCells().empty())
        return kNotFound;
    const Row& row = *shared;
    // Rows that come in order, as a table's are made, go to the end for one comparison each.
    if (mSlots.empty() || Precedes(*mStore[mSlots.back()], row)) {
        mSlots.push_back(TakeSlot(std::move(shared)));
        mIndexed = false;
        return size() - 1;
    }
    const auto place = std::ranges::lower_bound(
        mSlots, row, [this](const Row& a, const Row& b) { return Precedes(a, b); },
        [this](std::uint32_t slot) -> const Row& { return *mStore[slot]; });
    if (place != mSlots.end() && !Precedes(row, *mStore[*place]))
        return kNotFound;
    const auto at = place - mSlots.begin();
    mSlots.insert(place, TakeSlot(std::move(shared)));
    mIndexed = false;
    return static_cast<int>(at);
}

int PWTableRowSet::Find(std::string_view key) const {
    if (!mIndexed) {
        mPlaces.clear();
        for (int place = 0; place < size(); ++place)
            mPlaces.try_emplace(At(place).GetIdentifier(), place);
        mIndexed = true;
    }
    const auto found = mPlaces.find(std::string(key));
    return found == mPlaces.end() ? kNotFound : found->second;
}

int PWTableRowSet::Remove(std::string_view key) {
    const int place = Find(key);
    if (place != kNotFound) {
        FreeSlot(mSlots[static_cast<std::size_t>(place)]);
        mSlots.erase(mSlots.begin() + place);
        mIndexed = false;
    }
    return place;
}

bool PWTableRowSet::FitsAt(const Row& row, int place) const {
    return (place == 0 || Precedes(At(place - 1), row)) && (place + 1 == size() || Precedes(row, At(place + 1)));
}

int PWTableRowSet::Replace(Row row) {
    return Replace(std::make_shared<const Row>(std::move(row)));
}

int PWTableRowSet::Replace(SharedRow row) {
    if (!row)
        return kNotFound;
    const int place = Find(row->GetIdentifier());
    if (place != kNotFound && !row->GetCells().empty() && FitsAt(*row, place)) {
        FillSlot(mSlots[static_cast<std::size_t>(place)], std::move(row));
        return place;
    }
    Remove(row->GetIdentifier());
    return Insert(std::move(row));
}

void PWTableRowSet::Resort(std::string sortColumn) {
    mSortColumn = std::move(sortColumn);
    mIndexed = false;
    // Only the places move; of rows that compare equal the first stays, as inserting them one by one would keep it.
    std::vector<int> order(mSlots.size());
    std::iota(order.begin(), order.end(), 0);
    const bool sortedByDelegate = mDelegate && mDelegate->SortPlaces(*this, mSortColumn, order);
    if (!sortedByDelegate) {
        std::ranges::stable_sort(order, [this](int a, int b) { return Precedes(At(a), At(b)); });
    }
    std::vector<std::uint32_t> slots;
    slots.reserve(order.size());
    for (const int place : order) {
        const std::uint32_t slot = mSlots[static_cast<std::size_t>(place)];
        if (sortedByDelegate || slots.empty() || Precedes(*mStore[slots.back()], *mStore[slot]))
            slots.push_back(slot);
        else
            FreeSlot(slot);
    }
    mSlots.swap(slots);
}

std::vector<std::string_view> PWTableRowSet::GetColumnTexts(const std::string& column) const {
    std::vector<std::string_view> texts(mSlots.size());
    const auto found = mColumnTexts.find(column);
    if (found == mColumnTexts.end())
        return texts;
    const std::vector<std::string_view>& bySlot = found->second;
    for (std::size_t place = 0; place < mSlots.size(); ++place)
        texts[place] = bySlot[mSlots[place]];
    return texts;
}

std::uint32_t PWTableRowSet::TakeSlot(SharedRow row) {
    std::uint32_t slot = mSlotCount;
    if (mFreeSlots.empty()) {
        ++mSlotCount;
        mStore.resize(mSlotCount);
        for (auto& [column, texts] : mColumnTexts)
            texts.resize(mSlotCount);
    } else {
        slot = mFreeSlots.back();
        mFreeSlots.pop_back();
    }
    FillSlot(slot, std::move(row));
    return slot;
}

void PWTableRowSet::FillSlot(std::uint32_t slot, SharedRow row) {
    // Every column's array holds every slot, so that a row without the column reads an empty text there.
    for (auto& [column, texts] : mColumnTexts)
        texts[slot] = {};
    for (const auto& [column, cell] : row->GetCells()) {
        auto [entry, added] = mColumnTexts.try_emplace(column);
        if (added)
            entry->second.resize(mSlotCount);
        entry->second[slot] = cell.text.GetText();
    }
    mStore[slot] = std::move(row);
}

void PWTableRowSet::FreeSlot(std::uint32_t slot) {
    for (auto& [column, texts] : mColumnTexts)
        texts[slot] = {};
    mStore[slot].reset();
    mFreeSlots.push_back(slot);
}
