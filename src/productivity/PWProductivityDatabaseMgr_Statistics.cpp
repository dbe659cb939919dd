// The questions that the dashboard asks of the record. Dates are local-epoch times, so a day is a plain stretch of
// 86,400 seconds and SQLite's 'unixepoch' weekdays and hours are the writer's own.

#include "productivity/PWProductivityDatabaseMgr.h"

#include <cmath>
#include <ctime>
#include <fmt/format.h>

using namespace pw::db;

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kMonthsPerYear = 12;
constexpr int kFirstYear = 1900;
constexpr int kStreakFloor = 1;

// Runs of consecutive days on which the program started: a day's number less its rank is the same throughout a run.
constexpr char kStreaks[] = R"(
    WITH DistinctDays AS (SELECT DISTINCT DATE(StartDate, 'unixepoch') AS ActivityDate FROM app_sessions),
    Runs AS (SELECT ActivityDate, JULIANDAY(ActivityDate) - ROW_NUMBER() OVER (ORDER BY ActivityDate) AS Run
             FROM DistinctDays),
    Streaks AS (SELECT MAX(ActivityDate) AS LastDay, COUNT(*) AS Streak FROM Runs GROUP BY Run))";
constexpr char kCurrentStreak[] = "SELECT Streak AS CurrentStreak FROM Streaks ORDER BY LastDay DESC LIMIT 1";
constexpr char kLongestStreak[] = "SELECT MAX(Streak) AS LongestStreak FROM Streaks";

constexpr char kMostProductiveDays[] = R"(
    WITH DayProductivity AS (
        SELECT strftime('%w', StartDate, 'unixepoch') AS DayOfWeek, SUM(PagesAdded) AS totalProductiveTime
        FROM productivity_sessions WHERE PagesAdded > 0 GROUP BY DayOfWeek),
    RankedProductivity AS (SELECT * FROM DayProductivity ORDER BY totalProductiveTime DESC LIMIT 2)
    SELECT CASE DayOfWeek WHEN '0' THEN 'Sun' WHEN '1' THEN 'Mon' WHEN '2' THEN 'Tue' WHEN '3' THEN 'Wed'
                          WHEN '4' THEN 'Thu' WHEN '5' THEN 'Fri' WHEN '6' THEN 'Sat' ELSE '' END AS Day,
           totalProductiveTime
    FROM RankedProductivity ORDER BY DayOfWeek ASC)";

constexpr char kMostProductiveHours[] = R"(
    WITH TimeProductivity AS (
        SELECT STRFTIME('%H', StartDate, 'unixepoch') AS HourStart, SUM(PagesAdded) AS totalProductiveTime
        FROM productivity_sessions WHERE PagesAdded > 0 GROUP BY HourStart),
    RankedProductivity AS (
        SELECT HourStart, totalProductiveTime, RANK() OVER(ORDER BY totalProductiveTime DESC) AS rank
        FROM TimeProductivity)
    SELECT HourStart, totalProductiveTime FROM RankedProductivity WHERE rank <= 2 ORDER BY rank ASC LIMIT 2)";

constexpr char kFirstSessionDate[] = "SELECT StartDate FROM productivity_sessions ORDER BY StartDate ASC LIMIT ?1";

constexpr char kPagesAdded[] = "PagesAdded";
constexpr char kWordsAdded[] = "WordsAdded";
constexpr char kWritingTime[] = "EndDate - StartDate";

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

int DayStart(int date) {
    return static_cast<int>(FloorDiv(date, kSecondsPerDay) * kSecondsPerDay);
}

/// Midnight of the first day of a month, counting months from January of year 0 upwards.
int MonthStart(int monthNumber) {
    std::tm fields{};
    fields.tm_year = static_cast<int>(FloorDiv(monthNumber, kMonthsPerYear)) - kFirstYear;
    fields.tm_mon = static_cast<int>(monthNumber - FloorDiv(monthNumber, kMonthsPerYear) * kMonthsPerYear);
    fields.tm_mday = 1;
    return static_cast<int>(timegm(&fields));
}

int MonthNumberOf(int date) {
    const std::time_t time = date;
    std::tm fields{};
    gmtime_r(&time, &fields);
    return (fields.tm_year + kFirstYear) * kMonthsPerYear + fields.tm_mon;
}

Param Integer(std::int64_t value) {
    return {std::string(), static_cast<std::int32_t>(value)};
}

constexpr char kStartsWithin[] = "StartDate >= ?1 AND StartDate < ?2";

} // namespace

int PWProductivityDatabaseMgr::GetCurWritingStreak() const {
    return std::max(kStreakFloor, QueryInt(std::string(kStreaks) + kCurrentStreak));
}

int PWProductivityDatabaseMgr::GetLongestWritingStreak() const {
    return std::max(kStreakFloor, QueryInt(std::string(kStreaks) + kLongestStreak));
}

std::string PWProductivityDatabaseMgr::GetMostProductiveDays() const {
    Statement rows = Prepare(kMostProductiveDays);
    std::string days;
    while (rows.Step())
        days += (days.empty() ? "" : " & ") + rows.GetText(0);
    return days;
}

std::string PWProductivityDatabaseMgr::GetMostProductiveHours() const {
    Statement rows = Prepare(kMostProductiveHours);
    std::vector<int> hours;
    while (rows.Step())
        hours.push_back(rows.GetInt(0));
    if (hours.size() == 2 && hours[1] == hours[0] + 1) {
        const std::string first = GetHourLabel(hours[0]);
        const std::string second = GetHourLabel(hours[1]);
        return first.substr(0, first.find('-')) + second.substr(second.find('-'));
    }
    std::string labels;
    for (const int hour : hours)
        labels += (labels.empty() ? "" : ", ") + GetHourLabel(hour);
    return labels;
}

std::string PWProductivityDatabaseMgr::GetHourLabel(int hour) {
    constexpr int kNoon = 12;
    const auto clock = [](int h) { return h % kNoon == 0 ? kNoon : h % kNoon; };
    const char* half = hour < kNoon ? "am" : "pm";
    // An hour that ends at noon or midnight names both halves of the day.
    if (hour == kNoon - 1)
        return "11am-12pm";
    if (hour == 2 * kNoon - 1)
        return "11pm-12am";
    return fmt::format("{}-{}{}", clock(hour), clock(hour + 1), half);
}

int PWProductivityDatabaseMgr::GetFirstSessionDate() const {
    return QueryInt(kFirstSessionDate, {Integer(1)});
}

float PWProductivityDatabaseMgr::QuerySum(std::string_view column, std::string_view where,
                                          const Params& params) const {
    if (!GetTable("productivity_sessions"))
        return 0;
    return QueryFloat(fmt::format("SELECT SUM({}) FROM productivity_sessions WHERE {}", column, where), params);
}

namespace {

struct Bounds {
    std::string where;
    Params params;
};

Bounds RangeBounds(int start, int end) {
    if (end == PWProductivityDatabaseMgr::kNoId)
        return {"StartDate >= ?1", {Integer(start)}};
    return {"StartDate >= ?1 AND EndDate <= ?2", {Integer(start), Integer(end)}};
}

Bounds Within(std::int64_t first, std::int64_t last) {
    return {kStartsWithin, {Integer(first), Integer(last)}};
}

Bounds DayBounds(int date) {
    return Within(DayStart(date), DayStart(date) + kSecondsPerDay);
}

Bounds HourBounds(int hour, int date) {
    const std::int64_t start = DayStart(date) + hour * kSecondsPerHour;
    return Within(start, start + kSecondsPerHour);
}

Bounds MonthBounds(int month, int year) {
    const int number = year * kMonthsPerYear + month - 1;
    return Within(MonthStart(number), MonthStart(number + 1));
}

float Sum(const PWProductivityDatabaseMgr& database, std::string_view column, const Bounds& bounds) {
    return database.SumOver(column, bounds.where, bounds.params);
}

} // namespace

float PWProductivityDatabaseMgr::SumOver(std::string_view column, const std::string& where,
                                         const Params& params) const {
    return QuerySum(column, where, params);
}

float PWProductivityDatabaseMgr::GetPagesAdded(int start, int end) const {
    return Sum(*this, kPagesAdded, RangeBounds(start, end));
}

float PWProductivityDatabaseMgr::GetPagesAddedForDay(int date) const {
    return Sum(*this, kPagesAdded, DayBounds(date));
}

float PWProductivityDatabaseMgr::GetPagesAddedForHour(int hour, int date) const {
    return Sum(*this, kPagesAdded, HourBounds(hour, date));
}

float PWProductivityDatabaseMgr::GetPagesAddedForMonth(int month, int year) const {
    return Sum(*this, kPagesAdded, MonthBounds(month, year));
}

float PWProductivityDatabaseMgr::GetWordsAdded(int start, int end) const {
    return Sum(*this, kWordsAdded, RangeBounds(start, end));
}

float PWProductivityDatabaseMgr::GetWordsAddedForDay(int date) const {
    return Sum(*this, kWordsAdded, DayBounds(date));
}

float PWProductivityDatabaseMgr::GetWordsAddedForHour(int hour, int date) const {
    return Sum(*this, kWordsAdded, HourBounds(hour, date));
}

float PWProductivityDatabaseMgr::GetWordsAddedForMonth(int month, int year) const {
    return Sum(*this, kWordsAdded, MonthBounds(month, year));
}

int PWProductivityDatabaseMgr::GetWritingTime(int start, int end) const {
    return static_cast<int>(Sum(*this, kWritingTime, RangeBounds(start, end)));
}

int PWProductivityDatabaseMgr::GetWritingTimeForDay(int date) const {
    return static_cast<int>(Sum(*this, kWritingTime, DayBounds(date)));
}

int PWProductivityDatabaseMgr::GetWritingTimeForHour(int hour, int date) const {
    return static_cast<int>(Sum(*this, kWritingTime, HourBounds(hour, date)));
}

int PWProductivityDatabaseMgr::GetWritingTimeForMonth(int month, int year) const {
    return static_cast<int>(Sum(*this, kWritingTime, MonthBounds(month, year)));
}

std::vector<PWProductivityDatabaseMgr::PeriodTotals>
PWProductivityDatabaseMgr::GetTotalsByPeriod(int start, int last, Grouping grouping) const {
    // Each period is found by its first second, so that one query over an indexed range serves every bar.
    std::vector<std::int64_t> starts;
    switch (grouping) {
    case Grouping::Hours:
        for (std::int64_t hour = FloorDiv(start, kSecondsPerHour); hour <= FloorDiv(last, kSecondsPerHour); ++hour)
            starts.push_back(hour * kSecondsPerHour);
        break;
    case Grouping::Days:
        for (std::int64_t day = DayStart(start); day <= DayStart(last); day += kSecondsPerDay)
            starts.push_back(day);
        break;
    case Grouping::Months:
        for (int month = MonthNumberOf(start); month <= MonthNumberOf(last); ++month)
            starts.push_back(MonthStart(month));
        break;
    }
    std::vector<PeriodTotals> totals(starts.size());
    if (starts.empty() || !GetTable("productivity_sessions"))
        return totals;
    const std::int64_t end = grouping == Grouping::Months ? MonthStart(MonthNumberOf(last) + 1)
                                                          : starts.back() + (grouping == Grouping::Hours
                                                                                 ? kSecondsPerHour
                                                                                 : kSecondsPerDay);
    Statement rows = Prepare("SELECT StartDate, PagesAdded, WordsAdded, EndDate - StartDate "
                             "FROM productivity_sessions WHERE StartDate >= ?1 AND StartDate < ?2");
    if (!rows.BindAll({Integer(starts.front()), Integer(end)}))
        return totals;
    while (rows.Step()) {
        const auto period = std::ranges::upper_bound(starts, rows.GetInt(0)) - starts.begin() - 1;
        if (period < 0)
            continue;
        PeriodTotals& bar = totals[static_cast<std::size_t>(period)];
        bar.pages += rows.GetDouble(1);
        bar.words += rows.GetInt(2);
        bar.seconds += rows.GetInt(3);
    }
    return totals;
}

PWProductivityDatabaseMgr::PeriodTotals PWProductivityDatabaseMgr::GetTotalsFromSession(int firstSessionId) const {
    PeriodTotals totals;
    if (!GetTable("productivity_sessions"))
        return totals;
    Statement sums = Prepare("SELECT SUM(PagesAdded), SUM(WordsAdded), SUM(EndDate - StartDate) "
                             "FROM productivity_sessions WHERE SessionId >= ?1");
    if (sums.BindAll({Integer(firstSessionId)}) && sums.Step()) {
        totals.pages = sums.GetDouble(0);
        totals.words = sums.GetInt(1);
        totals.seconds = sums.GetInt(2);
    }
    return totals;
}
