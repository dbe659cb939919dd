#pragma once

#include "core/PWTableTypes.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PWDynamicTableDelegate;

/// The rows of a table in ascending order of its sort column, as its delegate compares them.
///
/// Invariants: entries are sorted by the delegate's `CompareRows` under `GetSortColumn()`; no two compare equal (of
/// two that would, the one inserted first stays); no entry is without cells. Positions here are places in that
/// order; a table shown in descending order reads them from the end (`PWDynamicTable` maps the two).
///
/// A row stays in the slot it was given until it goes: sorting moves only the slots' numbers, never the rows.
/// Rows are held shared and never changed once in a slot, so a delegate that keeps the rows it made and a set
/// filtered from them hold one copy; beside each slot the set keeps views of the row's texts, one array to a column.
class PWTableRowSet {
public:
    using Row = PWTableTypes::Row;
    using SharedRow = std::shared_ptr<const Row>;
    static constexpr int kNotFound = -1;

    /// Walks the rows in order.
    class const_iterator {
    public:
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using reference = const Row&;
        using pointer = const Row*;
        using iterator_category = std::forward_iterator_tag;

        const_iterator() = default;
        const_iterator(const PWTableRowSet* rows, std::size_t place) : mRows(rows), mPlace(place) {}
        reference operator*() const { return *mRows->mStore[mRows->mSlots[mPlace]]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            ++mPlace;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++mPlace;
            return before;
        }
        bool operator==(const const_iterator& other) const { return mPlace == other.mPlace; }

    private:
        const PWTableRowSet* mRows = nullptr;
        std::size_t mPlace = 0;
    };

    PWTableRowSet() = default;
    PWTableRowSet(const PWDynamicTableDelegate* delegate, std::string sortColumn);

    /// The place at which the row now stands, or kNotFound when it has no cells or an equal row is kept.
    int Insert(Row row);
    /// The same for a row that others hold too; the set shares it, and nobody may change it afterwards.
    int Insert(SharedRow row);
    /// The place at which the row with that key stood, or kNotFound.
    int Remove(std::string_view key);
    /// Puts the row in place of the one with its key, or adds it; answers where it now stands, or kNotFound when it
    /// has no cells or an equal row is kept. A row whose order has not changed is replaced where it stands.
    int Replace(Row row);
    int Replace(SharedRow row);
    /// The place of the row with that key (its identifier), or kNotFound. Keys are looked up, never assumed unique:
    /// the first in order is found.
    [[nodiscard]] int Find(std::string_view key) const;
    /// Sorts again under another column.
    void Resort(std::string sortColumn);

    [[nodiscard]] const Row& operator[](int place) const { return *Share(place); }
    /// The row at that place, to be held beside the set.
    [[nodiscard]] const SharedRow& Share(int place) const { return mStore[mSlots[static_cast<std::size_t>(place)]]; }
    [[nodiscard]] int size() const { return static_cast<int>(mSlots.size()); }
    [[nodiscard]] bool empty() const { return mSlots.empty(); }
    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, mSlots.size()}; }
    void clear() {
        mStore.clear();
        mSlotCount = 0;
        mSlots.clear();
        mFreeSlots.clear();
        mColumnTexts.clear();
        mIndexed = false;
    }

    /// Each place's text in the column, or an empty one where a row lacks it. They come from the views that the
    /// set keeps, so that a sort of many rows searches none of their cells.
    [[nodiscard]] std::vector<std::string_view> GetColumnTexts(const std::string& column) const;

    [[nodiscard]] const std::string& GetSortColumn() const { return mSortColumn; }
    [[nodiscard]] const PWDynamicTableDelegate* GetDelegate() const { return mDelegate; }

private:
    /// Whether a belongs before b.
    [[nodiscard]] bool Precedes(const Row& a, const Row& b) const;

    [[nodiscard]] bool FitsAt(const Row& row, int place) const;

    [[nodiscard]] const Row& At(int place) const { return (*this)[place]; }
    /// A slot for the row, which takes it and its texts.
    [[nodiscard]] std::uint32_t TakeSlot(SharedRow row);
    void FillSlot(std::uint32_t slot, SharedRow row);
    void FreeSlot(std::uint32_t slot);

    const PWDynamicTableDelegate* mDelegate = nullptr;
    std::string mSortColumn;
    /// The rows by slot; a free slot holds none.
    std::vector<SharedRow> mStore;
    /// The slot of each place, in order.
    std::vector<std::uint32_t> mSlots;
    std::vector<std::uint32_t> mFreeSlots;
    std::uint32_t mSlotCount = 0;
    /// By column, the text of each slot's cell, which lives as long as the slot holds its row.
    std::unordered_map<std::string, std::vector<std::string_view>> mColumnTexts;
    /// Each key's first place, made again on demand after rows come, go or move.
    mutable std::unordered_map<std::string, int> mPlaces;
    mutable bool mIndexed = false;
};
