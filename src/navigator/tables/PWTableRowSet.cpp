#include "navigator/tables/PWTableRowSet.h"

#include "navigator/tables/PWDynamicTableDelegate.h"

#include <algorithm>

PWTableRowSet::PWTableRowSet(const PWDynamicTableDelegate* delegate, std::string sortColumn)
    : mDelegate(delegate), mSortColumn(std::move(sortColumn)) {}

bool PWTableRowSet::Precedes(const Row& a, const Row& b) const {
    return mDelegate && mDelegate->CompareRows(b, a, mSortColumn);
}

int PWTableRowSet::Insert(Row row) {
    if (row.GetCells().empty())
        return kNotFound;
    const auto place =
        std::ranges::lower_bound(mRows, row, [this](const Row& a, const Row& b) { return Precedes(a, b); });
    if (place != mRows.end() && !Precedes(row, *place))
        return kNotFound;
    const auto placed = mRows.insert(place, std::move(row));
    return static_cast<int>(placed - mRows.begin());
}

int PWTableRowSet::Find(std::string_view key) const {
    const auto found = std::ranges::find_if(mRows, [&](const Row& row) { return row.GetIdentifier() == key; });
    return found == mRows.end() ? kNotFound : static_cast<int>(found - mRows.begin());
}

int PWTableRowSet::Remove(std::string_view key) {
    const int place = Find(key);
    if (place != kNotFound)
        mRows.erase(mRows.begin() + place);
    return place;
}

void PWTableRowSet::Resort(std::string sortColumn) {
    mSortColumn = std::move(sortColumn);
    std::vector<Row> rows;
    rows.swap(mRows);
    // Keep the first of rows that compare equal, as inserting them one by one would.
    std::ranges::stable_sort(rows, [this](const Row& a, const Row& b) { return Precedes(a, b); });
    for (Row& row : rows)
        if (mRows.empty() || Precedes(mRows.back(), row))
            mRows.push_back(std::move(row));
}
