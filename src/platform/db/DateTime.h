#pragma once

#include "core/scheduling/PWClock.h"

#include <ctime>
#include <string>

/// The databases store a moment as the local wall clock read as if it were UTC, in 32-bit seconds since 1970,
/// together with the seconds by which that clock was ahead of UTC.
namespace PWSQLite::DateTime {

void GetCurrentUnixTime(int& localTime, int& gmtOffset);
/// The local time alone.
[[nodiscard]] int GetCurrentUnixTime();
/// The local time now, as seen from a moment that was `start` on the local clock and `startTicks` on the program's
/// clock: the local time itself while the two clocks agree on what has passed since, and otherwise, when the system's
/// time was set, the zone changed or summer time began or ended in between, `start` plus the seconds that passed.
/// So a stretch of time measured from `start` never runs backwards or jumps.
[[nodiscard]] int GetCurrentUnixTimeSince(int start, PWTicks startTicks);

/// The calendar of a stored time, and back: both by the UTC rule, as SQLite's 'unixepoch' reads them.
[[nodiscard]] std::tm ToLocalTime(std::time_t time);
[[nodiscard]] std::time_t MakeTime(std::tm fields);
/// The same day, minute and second at another hour.
[[nodiscard]] std::time_t SetHour(std::time_t time, int hour);
/// 01:00:01 on the first day of a month from 1 to 12.
[[nodiscard]] std::time_t GetFirstOfMonth(int month, int year);

/// How a range within the current year reads.
enum class RangeStyle {
    Days = 0,         ///< "Jan 5 - Mar 3"
    DaysWithYear = 1, ///< "Jan 5 - Mar 3, 2021"
    Months = 2,       ///< "Jan - Mar 2021"
};

/// In English. A single day, a whole month and a whole year are named as such.
[[nodiscard]] std::string FormatDateRange(int start, int end, RangeStyle style);

struct PWDateRange {
    int start = 0;
    int end = 0;

    [[nodiscard]] std::string GetDateRangeStr(RangeStyle style) const { return FormatDateRange(start, end, style); }
};

} // namespace PWSQLite::DateTime
