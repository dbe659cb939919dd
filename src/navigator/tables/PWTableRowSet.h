#pragma once

#include "core/PWTableTypes.h"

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
class PWTableRowSet {
public:
    using Row = PWTableTypes::Row;
    using const_iterator = std::vector<Row>::const_iterator;
    static constexpr int kNotFound = -1;

    PWTableRowSet() = default;
    PWTableRowSet(const PWDynamicTableDelegate* delegate, std::string sortColumn);

    /// The place at which the row now stands, or kNotFound when it has no cells or an equal row is kept.
    int Insert(Row row);
    /// The place at which the row with that key stood, or kNotFound.
    int Remove(std::string_view key);
    /// Puts the row in place of the one with its key, or adds it; answers where it now stands, or kNotFound when it
    /// has no cells or an equal row is kept. A row whose order has not changed is replaced where it stands.
    int Replace(Row row);
    /// The place of the row with that key (its identifier), or kNotFound. Keys are looked up, never assumed unique:
    /// the first in order is found.
    [[nodiscard]] int Find(std::string_view key) const;
    /// Sorts again under another column.
    void Resort(std::string sortColumn);

    [[nodiscard]] const Row& operator[](int place) const { return mRows[static_cast<std::size_t>(place)]; }
    [[nodiscard]] int size() const { return static_cast<int>(mRows.size()); }
    [[nodiscard]] bool empty() const { return mRows.empty(); }
    [[nodiscard]] const_iterator begin() const { return mRows.begin(); }
    [[nodiscard]] const_iterator end() const { return mRows.end(); }
    void clear() {
        mRows.clear();
        mIndexed = false;
    }

    [[nodiscard]] const std::string& GetSortColumn() const { return mSortColumn; }
    [[nodiscard]] const PWDynamicTableDelegate* GetDelegate() const { return mDelegate; }

private:
    /// Whether a belongs before b.
    [[nodiscard]] bool Precedes(const Row& a, const Row& b) const;

    [[nodiscard]] bool FitsAt(const Row& row, int place) const;

    const PWDynamicTableDelegate* mDelegate = nullptr;
    std::string mSortColumn;
    std::vector<Row> mRows;
    /// Each key's first place, made again on demand after rows come, go or move.
    mutable std::unordered_map<std::string, int> mPlaces;
    mutable bool mIndexed = false;
};
