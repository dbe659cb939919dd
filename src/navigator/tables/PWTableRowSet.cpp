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
    const auto place =
        std::ranges::lower_bound(mRows, row, [this](const Row& a, const Row& b) { return Precedes(a, b); });
    if (place != mRows.end() && !Precedes(row, *place))
        return kNotFound;
    const auto placed = mRows.insert(place, std::move(row));
    mIndexed = false;
    return static_cast<int>(placed - mRows.begin());
}

int PWTableRowSet::Find(std::string_view key) const {
    if (!mIndexed) {
        mPlaces.clear();
        for (int place = 0; place < size(); ++place)
            mPlaces.try_emplace(mRows[static_cast<std::size_t>(place)].GetIdentifier(), place);
        mIndexed = true;
    }
    const auto found = mPlaces.find(std::string(key));
    return found == mPlaces.end() ? kNotFound : found->second;
}

int PWTableRowSet::Remove(std::string_view key) {
    const int place = Find(key);
    if (place != kNotFound) {
        mRows.erase(mRows.begin() + place);
        mIndexed = false;
    }
    return place;
}

bool PWTableRowSet::FitsAt(const Row& row, int place) const {
    return (place == 0 || Precedes(mRows[static_cast<std::size_t>(place - 1)], row)) &&
           (place + 1 == size() || Precedes(row, mRows[static_cast<std::size_t>(place + 1)]));
}

int PWTableRowSet::Replace(Row row) {
    const int place = Find(row.GetIdentifier());
    if (place != kNotFound && !row.GetCells().empty() && FitsAt(row, place)) {
        mRows[static_cast<std::size_t>(place)] = std::move(row);
        return place;
    }
    Remove(row.GetIdentifier());
    return Insert(std::move(row));
}

void PWTableRowSet::Resort(std::string sortColumn) {
    mSortColumn = std::move(sortColumn);
    mIndexed = false;
    // Sort places rather than rows, which are large; of rows that compare equal the first stays, as inserting them
    // one by one would keep it.
    std::vector<int> order(mRows.size());
    std::iota(order.begin(), order.end(), 0);
    const bool sortedByDelegate = mDelegate && mDelegate->SortPlaces(mRows, mSortColumn, order);
    if (!sortedByDelegate) {
        std::ranges::stable_sort(order, [this](int a, int b) {
            return Precedes(mRows[static_cast<std::size_t>(a)], mRows[static_cast<std::size_t>(b)]);
        });
    }
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    for (const int place : order)
        if (sortedByDelegate || sorted.empty() || Precedes(sorted.back(), mRows[static_cast<std::size_t>(place)]))
            sorted.push_back(std::move(mRows[static_cast<std::size_t>(place)]));
    mRows.swap(sorted);
}
