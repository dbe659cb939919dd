#include "platform/db/DateTime.h"

#include "core/PWScopedHandler.h"
#include "platform/db/PWDBRecords.h"

#include <gtest/gtest.h>

using namespace PWSQLite::DateTime;

namespace {

int At(int year, int month, int day, int hour = 12) {
    return static_cast<int>(
        MakeTime({.tm_hour = hour, .tm_mday = day, .tm_mon = month - 1, .tm_year = year - 1900, .tm_isdst = -1}));
}

PWScopedHandler UseTimeZone(const char* zone) {
    const char* current = getenv("TZ");
    const auto previous = current ? std::optional<std::string>(current) : std::nullopt;
    setenv("TZ", zone, 1);
    tzset();
    return PWScopedHandler([previous] {
        previous ? setenv("TZ", previous->c_str(), 1) : unsetenv("TZ");
        tzset();
    });
}

TEST(DatabaseDates, RangesReadAsBrieflyAsTheyCan) {
    const auto zone = UseTimeZone("UTC0");
    const int now = ToLocalTime(std::time(nullptr)).tm_year + 1900;
    using enum RangeStyle;
    const std::tuple<int, int, RangeStyle, std::string> cases[] = {
        {At(2021, 1, 5, 1), At(2021, 1, 5, 23), Months, "Tuesday, Jan 5, 2021"},
        {At(2021, 1, 1), At(2021, 1, 31), DaysWithYear, "Jan 2021"},
        {At(2021, 1, 1), At(2021, 1, 8), Days, "Jan 1 - 8, 2021"},
        {At(2021, 1, 2), At(2021, 12, 3), Months, "2021"},
        {At(2020, 1, 5), At(2020, 3, 3), Days, "Jan 5, 2020 - Mar 3, 2020"},
        {At(2020, 1, 5), At(2021, 12, 3), Months, "Jan 2020 - Dec 2021"},
        {At(now, 1, 5, 23), At(now, 1, 6, 0), Days, "Jan 5, 11 PM - Jan 6, 12 AM"},
        {At(now, 1, 5), At(now, 3, 3), Days, "Jan 5 - Mar 3"},
        {At(now, 1, 5), At(now, 3, 3), DaysWithYear, "Jan 5 - Mar 3, " + std::to_string(now)},
        {At(now, 1, 5), At(now, 3, 3), Months, "Jan - Mar " + std::to_string(now)},
    };
    for (const auto& [start, end, style, text] : cases)
        EXPECT_EQ(FormatDateRange(start, end, style), text);
}

TEST(DatabaseDates, ARecordStartsAtTheLocalWallClock) {
    const auto zone = UseTimeZone("IST-5:30");
    const PWDBWritingSprint sprint;
    EXPECT_EQ(sprint.GetGMTOffset(), 19800);
    EXPECT_NEAR(sprint.GetStartDate() - sprint.GetGMTOffset(), std::time(nullptr), 3600);
    EXPECT_EQ(sprint.GetEndDate(), PWDBWritingSprint::kUnset);
}

TEST(DatabaseDates, StoredTimesAreReadAsTheWallClockInEveryZone) {
    // 03:30 on a Tuesday, on the wall clock of whichever zone wrote it.
    const int stored = At(2021, 3, 16, 3) + 1800;
    for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "IST-5:30", "AEST-10"}) {
        const auto inZone = UseTimeZone(zone);
        const std::tm fields = ToLocalTime(stored);
        EXPECT_EQ(fields.tm_hour, 3) << zone;
        EXPECT_EQ(fields.tm_min, 30) << zone;
        EXPECT_EQ(fields.tm_wday, 2) << zone;
        EXPECT_EQ(SetHour(stored, 0), At(2021, 3, 16, 0) + 1800) << zone;
        EXPECT_EQ(GetFirstOfMonth(7, 2021), At(2021, 7, 1, 1) + 1) << zone;
        EXPECT_EQ(FormatDateRange(stored, stored, RangeStyle::Days), "Tuesday, Mar 16, 2021") << zone;
    }
}

} // namespace
