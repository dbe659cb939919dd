#include "tests/productivity/support/ProductivityTest.h"

#include "productivity/PWProductivitySession.h"

#include <gmock/gmock.h>

namespace {

using ProductivityStatistics = ProductivityTest;

TEST_F(ProductivityStatistics, AnEmptyRecordGivesFloorsAndNothing) {
    EXPECT_EQ(Database().GetCurWritingStreak(), 1);
    EXPECT_EQ(Database().GetLongestWritingStreak(), 1);
    EXPECT_EQ(Database().GetMostProductiveDays(), "");
    EXPECT_EQ(Database().GetMostProductiveHours(), "");
    EXPECT_EQ(Database().GetFirstSessionDate(), 0);
    EXPECT_EQ(Database().GetPagesAddedSince(0), 0);
    EXPECT_EQ(Database().GetWritingTimeForDay(LocalDate(2024, 1, 1)), 0);
}

TEST_F(ProductivityStatistics, StreaksCountRunsOfDaysOnWhichTheProgramStarted) {
    for (const int day : {1, 2, 3, 10})
        AddAppSession(LocalDate(2024, 3, day, 9));
    AddAppSession(LocalDate(2024, 3, 2, 21)); // a second run on one day counts once
    EXPECT_EQ(Database().GetCurWritingStreak(), 1);
    EXPECT_EQ(Database().GetLongestWritingStreak(), 3);
    AddAppSession(LocalDate(2024, 3, 9, 23, 50));
    EXPECT_EQ(Database().GetCurWritingStreak(), 2);
    // Across the end of a month.
    AddAppSession(LocalDate(2024, 3, 31));
    AddAppSession(LocalDate(2024, 4, 1));
    EXPECT_EQ(Database().GetCurWritingStreak(), 2);
}

TEST_F(ProductivityStatistics, PeakDaysAndHoursComeFromPagesAdded) {
    // 2024-05-06 is a Monday.
    AddSession(LocalDate(2024, 5, 6, 14), LocalDate(2024, 5, 6, 14, 30), 3);
    AddSession(LocalDate(2024, 5, 9, 15), LocalDate(2024, 5, 9, 15, 30), 2);
    AddSession(LocalDate(2024, 5, 10, 9), LocalDate(2024, 5, 10, 10), 0, 900);
    EXPECT_EQ(Database().GetMostProductiveDays(), "Mon & Thu");
    EXPECT_EQ(Database().GetMostProductiveHours(), "2-4pm");

    AddSession(LocalDate(2024, 5, 13, 15), LocalDate(2024, 5, 13, 15, 30), 2);
    EXPECT_EQ(Database().GetMostProductiveHours(), "3-4pm, 2-3pm");
}

TEST_F(ProductivityStatistics, HourLabelsNameTheHalfOfTheDay) {
    const std::pair<int, const char*> labels[] = {{0, "12-1am"},    {1, "1-2am"},   {9, "9-10am"},     {10, "10-11am"},
                                                  {11, "11am-12pm"}, {12, "12-1pm"}, {13, "1-2pm"},     {22, "10-11pm"},
                                                  {23, "11pm-12am"}};
    for (const auto& [hour, label] : labels)
        EXPECT_EQ(PWProductivityDatabaseMgr::GetHourLabel(hour), label) << hour;
}

TEST_F(ProductivityStatistics, TotalsCountASessionInThePeriodOfItsStart) {
    AddSession(LocalDate(2024, 5, 6, 23, 50), LocalDate(2024, 5, 7, 0, 20), 1.5, 300);
    AddSession(LocalDate(2024, 5, 7, 10), LocalDate(2024, 5, 7, 10, 45), 0.75, 200);
    const int night = LocalDate(2024, 5, 6, 4);
    EXPECT_FLOAT_EQ(Database().GetPagesAddedForDay(night), 1.5F);
    EXPECT_FLOAT_EQ(Database().GetWordsAddedForHour(23, night), 300);
    EXPECT_EQ(Database().GetWritingTimeForHour(23, night), 1800);
    EXPECT_EQ(Database().GetWritingTimeForDay(LocalDate(2024, 5, 7)), 2700);
    EXPECT_FLOAT_EQ(Database().GetPagesAddedForMonth(5, 2024), 2.25F) << "month totals keep their fractions";
    EXPECT_EQ(Database().GetWritingTimeForMonth(5, 2024), 4500);
    EXPECT_EQ(Database().GetPagesAddedForMonth(6, 2024), 0);
    EXPECT_EQ(Database().GetFirstSessionDate(), LocalDate(2024, 5, 6, 23, 50));
}

TEST_F(ProductivityStatistics, ABoundedRangeLeavesOutASessionStillOpen) {
    AddSession(LocalDate(2024, 5, 7, 10), LocalDate(2024, 5, 7, 11), 2, 100);
    const auto open = std::make_shared<PWProductivitySession>(PWUUID(), 1, LocalDate(2024, 5, 7, 12), 0);
    open->SetSessionId(Database().AddProductivitySession(open));
    open->AddPages(1);
    Database().UpdateProductivitySession(open);
    const int day = LocalDate(2024, 5, 7, 0);
    EXPECT_FLOAT_EQ(Database().GetPagesAdded(day, LocalDate(2024, 5, 8)), 2);
    EXPECT_FLOAT_EQ(Database().GetPagesAddedSince(day), 3);
    EXPECT_EQ(Database().GetWritingTimeSince(day), 3600);
}

TEST_F(ProductivityStatistics, PeriodTotalsMatchThePeriodQueries) {
    AddSession(LocalDate(2024, 2, 28, 8), LocalDate(2024, 2, 28, 9), 1, 10);
    AddSession(LocalDate(2024, 2, 29, 8, 30), LocalDate(2024, 2, 29, 9), 2, 20);
    AddSession(LocalDate(2024, 3, 1, 23), LocalDate(2024, 3, 1, 23, 10), 4, 40);
    using Grouping = PWProductivityDatabaseMgr::Grouping;
    const auto days = Database().GetTotalsByPeriod(LocalDate(2024, 2, 27, 15), LocalDate(2024, 3, 2, 15), Grouping::Days);
    ASSERT_EQ(days.size(), 5U);
    for (int index = 0; index < 5; ++index) {
        const int date = LocalDate(2024, 2, 27, 15) + index * 86400;
        EXPECT_FLOAT_EQ(static_cast<float>(days[static_cast<std::size_t>(index)].pages),
                        Database().GetPagesAddedForDay(date))
            << index;
        EXPECT_EQ(days[static_cast<std::size_t>(index)].seconds, Database().GetWritingTimeForDay(date)) << index;
    }
    const auto hours = Database().GetTotalsByPeriod(LocalDate(2024, 3, 1, 0), LocalDate(2024, 3, 1, 23), Grouping::Hours);
    ASSERT_EQ(hours.size(), 24U);
    EXPECT_EQ(hours[23].words, 40);
    const auto months = Database().GetTotalsByPeriod(LocalDate(2023, 4, 1), LocalDate(2024, 3, 15), Grouping::Months);
    ASSERT_EQ(months.size(), 12U);
    EXPECT_EQ(months[10].pages, 3);
    EXPECT_EQ(months[11].pages, 4);
}

} // namespace
