#include "tests/productivity/support/ProductivityTest.h"

#include "platform/db/DateTime.h"
#include "productivity/PWProductivityMgr.h"
#include "productivity/dashboard/PWProductivityDashboardController.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/platform/support/FixedPitchGraphicsFactory.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "tests/productivity/support/WindowlessDashboard.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using Dashboard = WindowlessDashboard;

int LocalNow() {
    int now = 0;
    int offset = 0;
    PWSQLite::DateTime::GetCurrentUnixTime(now, offset);
    return now;
}

class DashboardPages : public ProductivityTest {
protected:
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    /// The live figures come from a manager of the test's own, which goes with it.
    PWScopedInstance<PWProductivityMgrFactory> managers{std::make_unique<PWProductivityMgrFactory>()};
};

TEST_F(DashboardPages, BarsFallInTheWritersOwnHoursAndDaysInEveryZone) {
    for (const char* zone : {"EST5EDT,M3.2.0,M11.1.0", "IST-5:30", "AEST-10", "UTC0"}) {
        const TimeZone inZone(zone);
        ASSERT_TRUE(Database().Reset());
        const int now = LocalNow();
        const int thisHour = now / 3600 * 3600;
        // A session in this hour, another yesterday at the same time.
        AddSession(thisHour, thisHour + 60, 2, 300);
        AddSession(thisHour - 86400, thisHour - 86400 + 1800, 1, 100);

        Dashboard day;
        day.SetYAxisType(PWProductivityDashboardController::kWords);
        const auto bars = day.LoadData();
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->GetEntries().size(), 24U) << zone;
        const int hour = static_cast<int>((now % 86400) / 3600);
        EXPECT_EQ(bars->GetEntries()[static_cast<std::size_t>(hour)].value, 300) << zone;
        EXPECT_EQ(bars->GetMaxValue(), 300) << zone;

        Dashboard week;
        week.SetXAxisType(PWProductivityDashboardController::kWeek);
        week.SetYAxisType(PWProductivityDashboardController::kTime);
        week.EstimateVisibleDateRangeFromScrollPos();
        const auto days = week.LoadData();
        ASSERT_EQ(days->GetEntries().size(), 7U) << zone;
        EXPECT_EQ(days->GetEntries()[6].value, 1) << zone << ": one minute today";
        EXPECT_EQ(days->GetEntries()[5].value, 30) << zone << ": half an hour yesterday";
        EXPECT_FLOAT_EQ(days->GetEntries()[5].displayValue, 0.5F) << zone;
        EXPECT_EQ(days->GetUnit(), PWBarChartData::kHours) << zone;

        Dashboard year;
        year.SetXAxisType(PWProductivityDashboardController::kYear);
        year.SetYAxisType(PWProductivityDashboardController::kPages);
        year.EstimateVisibleDateRangeFromScrollPos();
        const auto months = year.LoadData();
        ASSERT_EQ(months->GetEntries().size(), 12U) << zone;
        std::tm today{};
        const std::time_t local = now;
        gmtime_r(&local, &today);
        EXPECT_EQ(static_cast<int>(months->GetEntries().back().x), today.tm_mon + 1) << zone;
        EXPECT_GE(months->GetEntries().back().value, 2) << zone;

        // The program ran yesterday and today: a streak of two days. The table has a line for each, by the writer's
        // own dates.
        AddAppSession(thisHour - 86400);
        AddAppSession(thisHour);
        EXPECT_EQ(Database().GetCurWritingStreak(), 2) << zone;
        const auto dateOf = [](int localDate) {
            static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                                      "July",    "August",   "September", "October", "November",
                                                      "December"};
            std::tm fields{};
            const std::time_t time = localDate;
            gmtime_r(&time, &fields);
            return fmt::format("\"{} {}, {}\"", kMonths[fields.tm_mon], fields.tm_mday, fields.tm_year + 1900);
        };
        EXPECT_EQ(Database().MakeWritingStatsReport(),
                  "Date,Pages Added,Pages Deleted,Duration\r\n" + dateOf(thisHour - 86400) + ",1,0,\"0h 30m\"\r\n" +
                      dateOf(thisHour) + ",2,0,\"0h 1m\"\r\n")
            << zone;
    }
}

TEST_F(DashboardPages, ThePeriodsPageBackAndTheAxisDefaultsFollowTheMeasure) {
    Dashboard dashboard;
    const std::tuple<int, int, int> defaults[] = {
        {PWProductivityDashboardController::kDay, PWProductivityDashboardController::kTime, 15},
        {PWProductivityDashboardController::kWeek, PWProductivityDashboardController::kTime, 1},
        {PWProductivityDashboardController::kYear, PWProductivityDashboardController::kWords, 1000},
        {PWProductivityDashboardController::kMonth, PWProductivityDashboardController::kWords, 100},
        {PWProductivityDashboardController::kYear, PWProductivityDashboardController::kPages, 5},
    };
    for (const auto& [period, measure, step] : defaults) {
        dashboard.SetXAxisType(period);
        dashboard.SetYAxisType(measure);
        EXPECT_EQ(dashboard.ResetYAxisToDefault(), step) << period << " " << measure;
    }
    EXPECT_EQ(dashboard.GetNumScrollablePages(), 1);
    AddSession(LocalNow() - 20 * 86400, LocalNow() - 20 * 86400 + 60, 1);
    dashboard.SetXAxisType(PWProductivityDashboardController::kWeek);
    EXPECT_EQ(dashboard.GetNumScrollablePages(), 3);
    dashboard.SetXAxisType(PWProductivityDashboardController::kDay);
    EXPECT_EQ(dashboard.GetNumScrollablePages(), 20);
}

// The total on show is rounded to a half; whether a goal is reached is not: four and three quarter pages fall short
// of five.
TEST_F(DashboardPages, AGoalIsReachedByWhatWasWrittenNotByTheRoundedTotal) {
    const PWScopedInstance<PWGraphicsFactory> graphics(std::make_unique<FixedPitchGraphicsFactory>());
    const int thisHour = LocalNow() / 3600 * 3600;
    AddSession(thisHour, thisHour + 60, 4.75);
    Dashboard day;
    day.SetYAxisType(PWProductivityDashboardController::kPages);
    const auto draw = [&day] {
        const PWRect frame = PWRect::FromSize(0, 0, 640, 298);
        RecordingGraphics screen(640, 298);
        day.SetScrollOffset(0);
        day.EstimateVisibleDateRangeFromScrollPos();
        ASSERT_NE(day.LoadData(), nullptr);
        day.DrawBarChart(screen, frame, true);
    };
    draw();
    EXPECT_EQ(day.GetTotalForVisibleData(), 5) << "shown to the nearest half";
    EXPECT_FALSE(day.HasVisibleDataReached(5));
    EXPECT_TRUE(day.HasVisibleDataReached(4.75F));

    AddSession(thisHour + 120, thisHour + 180, 0.25);
    day.SetXAxisType(PWProductivityDashboardController::kWeek);
    day.SetXAxisType(PWProductivityDashboardController::kDay);
    draw();
    EXPECT_TRUE(day.HasVisibleDataReached(5));
}

} // namespace
