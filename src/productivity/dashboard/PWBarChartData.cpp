#include "productivity/dashboard/PWBarChartData.h"

#include "core/PWCoreUtils.h"
#include "platform/db/DateTime.h"

#include <algorithm>
#include <numeric>

double PWBarChartData::GetSum() const {
    return std::accumulate(mEntries.begin(), mEntries.end(), 0.0,
                           [](double total, const PWBarChartEntry& entry) { return total + entry.value; });
}

float PWBarChartData::GetTotal() const {
    if (mEntries.empty())
        return 0;
    return static_cast<float>(PWCoreUtils::RoundToHalf(GetSum()));
}

float PWBarChartData::GetAverage() const {
    if (mEntries.empty())
        return 0;
    return static_cast<float>(PWCoreUtils::RoundToHalf(GetTotal() / static_cast<double>(mEntries.size())));
}

std::pair<int, int> PWBarChartData::GetDateRange() const {
    if (mEntries.empty())
        return {0, 0};
    // Bars of the future, which a page ending now never has, would not move the start past the present.
    const int now = PWSQLite::DateTime::GetCurrentUnixTime();
    const auto [first, last] = std::ranges::minmax(mEntries, {}, &PWBarChartEntry::date);
    return {std::min(now, first.date), std::max(-1, last.date)};
}
