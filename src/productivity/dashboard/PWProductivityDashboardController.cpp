#include "productivity/dashboard/PWProductivityDashboardController.h"

#include "platform/db/DateTime.h"
#include "productivity/PWProductivityDatabaseMgr.h"
#include "productivity/PWProductivityMgr.h"
#include "productivity/PWProductivitySession.h"
#include "productivity/dashboard/PWBarChartView.h"

#include <array>
#include <cmath>
#include <ctime>

namespace {

using Grouping = PWProductivityDatabaseMgr::Grouping;

constexpr int kSecondsPerHour = 3600;
constexpr int kHoursPerDay = 24;
constexpr int kMonthsPerYear = 12;
constexpr int kSecondsPerMinute = 60;
constexpr std::array kPageLengths = {86400, 604800, 2678400, 31556926};
constexpr std::array kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

int Now() {
    return PWSQLite::DateTime::GetCurrentUnixTime();
}

int OrNow(int date) {
    return date == 0 ? Now() : date;
}

/// The calendar of a local-epoch time, which is read as UTC.
std::tm Calendar(int date) {
    const std::time_t time = date;
    std::tm fields{};
    gmtime_r(&time, &fields);
    return fields;
}

/// The midnight that begins the day of a local-epoch time.
int DayStart(int date) {
    constexpr int kDay = PWProductivityDashboardController::kSecondsPerDay;
    return date - (((date % kDay) + kDay) % kDay);
}

int FirstOfMonth(int month, int year) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = 1;
    return static_cast<int>(timegm(&fields));
}

PWProductivityDatabaseMgr& Database() {
    return *PWProductivityDatabaseMgr::GetInstance();
}

PWProductivityMgr& Manager() {
    return PWProductivityMgrFactory::GetInstance()->GetProductivityMgr();
}

int UnitOf(int measure, int period) {
    switch (measure) {
    case PWProductivityDashboardController::kWords:
        return PWBarChartData::kWords;
    case PWProductivityDashboardController::kPages:
        return PWBarChartData::kPages;
    default:
        return period == PWProductivityDashboardController::kDay ? PWBarChartData::kMinutes : PWBarChartData::kHours;
    }
}

float ValueOf(const PWProductivityDatabaseMgr::PeriodTotals& totals, int measure) {
    switch (measure) {
    case PWProductivityDashboardController::kWords:
        return static_cast<float>(totals.words);
    case PWProductivityDashboardController::kPages:
        return static_cast<float>(totals.pages);
    default:
        return static_cast<float>(std::ceil(static_cast<double>(totals.seconds) / kSecondsPerMinute));
    }
}

/// Clamps the bars at 0 and takes the largest as the maximum. Writing time kept in minutes is drawn in hours.
void Finish(PWBarChartData& data, bool inHours) {
    std::vector<PWBarChartEntry> entries = data.GetEntries();
    float maximum = 0;
    for (PWBarChartEntry& entry : entries) {
        entry.value = std::max(0.0F, entry.value);
        maximum = std::max(maximum, entry.value);
        if (inHours)
            entry.displayValue = entry.value / kSecondsPerMinute;
    }
    data = PWBarChartData();
    data.SetEntries(entries);
    data.SetMaxValue(inHours ? maximum / kSecondsPerMinute : maximum);
}

} // namespace

PWProductivityDashboardController::PWProductivityDashboardController() {
    EstimateVisibleDateRangeFromScrollPos();
}

int PWProductivityDashboardController::GetVisibleEndDate() const {
    return Now() - mPageIndex * kPageLengths[static_cast<std::size_t>(mXAxisType)];
}

int PWProductivityDashboardController::GetStartDateForEnd(int end, int type) {
    switch (type) {
    case kDay:
        return end;
    case kWeek:
        return end - 6 * kSecondsPerDay;
    case kMonth:
        return end - 30 * kSecondsPerDay;
    default: {
        const std::tm fields = Calendar(end);
        const int month = fields.tm_mon + 1;
        const int year = fields.tm_year + 1900;
        return month == kMonthsPerYear ? FirstOfMonth(1, year) : FirstOfMonth(month + 1, year - 1);
    }
    }
}

void PWProductivityDashboardController::EstimateVisibleDateRangeFromScrollPos() {
    mVisibleEnd = OrNow(GetVisibleEndDate());
    mVisibleStart = OrNow(GetStartDateForEnd(mVisibleEnd, mXAxisType));
}

void PWProductivityDashboardController::SetVisibleDateRange(int start, int end) {
    mVisibleStart = OrNow(start);
    mVisibleEnd = OrNow(end);
}

void PWProductivityDashboardController::SetScrollOffset(double offset) {
    mScrollOffset = offset;
    const int page = mPageWidth > 0 ? static_cast<int>(offset / mPageWidth) : 0;
    if (page == mPageIndex)
        return;
    mPageIndex = page;
    if (std::ssize(mPageCache) > kCacheLimit) {
        std::erase_if(mPageCache, [page](const auto& entry) {
            return entry.first > page + kCacheReach || entry.first < page - kCacheReach;
        });
    }
}

void PWProductivityDashboardController::SetXAxisType(int type) {
    if (type == mXAxisType || type < kDay || type > kYear)
        return;
    mXAxisType = type;
    mPageCache.clear();
}

void PWProductivityDashboardController::SetYAxisType(int type) {
    if (type == mYAxisType || type < kWords || type > kTime)
        return;
    mYAxisType = type;
    mPageCache.clear();
}

int PWProductivityDashboardController::ResetYAxisToDefault() {
    const bool year = mXAxisType == kYear;
    switch (mYAxisType) {
    case kWords:
        mYUnit = PWBarChartData::kWords;
        mYStep = year ? 1000 : 100;
        break;
    case kPages:
        mYUnit = PWBarChartData::kPages;
        mYStep = year ? 5 : 1;
        break;
    default:
        mYUnit = mXAxisType == kDay ? PWBarChartData::kMinutes : PWBarChartData::kHours;
        mYStep = mXAxisType == kDay ? 15 : 1;
        break;
    }
    return mYStep;
}

float PWProductivityDashboardController::GetNumHorizSectionsPerPage() const {
    switch (mXAxisType) {
    case kDay:
        return 4;
    case kWeek:
        return 7;
    case kMonth:
        return 4.5F;
    case kYear:
        return 12;
    default:
        return 1;
    }
}

int PWProductivityDashboardController::GetBarsPerSection() const {
    return mXAxisType == kDay ? 6 : mXAxisType == kMonth ? 7 : 1;
}

int PWProductivityDashboardController::GetNumScrollablePages() const {
    const int first = Database().GetFirstSessionDate();
    if (first == 0)
        return 1;
    const int now = Now();
    const double days = static_cast<double>(now - first) / kSecondsPerDay;
    double pages = days;
    switch (mXAxisType) {
    case kWeek:
        pages = days / 7;
        break;
    case kMonth:
        pages = days / 31;
        break;
    case kYear:
        pages = Calendar(now).tm_year - Calendar(first).tm_year + 1;
        break;
    default:
        break;
    }
    return std::max(1, static_cast<int>(std::ceil(pages)));
}

int PWProductivityDashboardController::GetCurrentStreak() const {
    return Database().GetCurWritingStreak();
}

int PWProductivityDashboardController::GetLongestStreak() const {
    return Database().GetLongestWritingStreak();
}

std::string PWProductivityDashboardController::GetPeakDays() const {
    const std::string days = Database().GetMostProductiveDays();
    return days.empty() ? kWeekdays[static_cast<std::size_t>(Calendar(Now()).tm_wday)] : days;
}

std::string PWProductivityDashboardController::GetPeakTimes() const {
    const std::string hours = Database().GetMostProductiveHours();
    return hours.empty() ? PWProductivityDatabaseMgr::GetHourLabel(Calendar(Now()).tm_hour) : hours;
}

float PWProductivityDashboardController::LiveFigure() const {
    // The stored totals already hold the sessions that ended earlier in this activity; what they lack is the open
    // session's own figure. (The activity's figures, which the sprint window shows, would count those twice.)
    const std::shared_ptr<PWProductivitySession> session = Manager().GetCurrentSession();
    if (!session)
        return 0;
    switch (mYAxisType) {
    case kWords:
        return static_cast<float>(session->GetWordsAdded());
    case kPages:
        return session->GetPagesAdded();
    default:
        return Manager().IsTracking()
                   ? static_cast<float>(
                         std::ceil(static_cast<double>(Manager().GetCurrentSessionWritingTime()) / kSecondsPerMinute))
                   : 0.0F;
    }
}

std::shared_ptr<PWBarChartData> PWProductivityDashboardController::LoadDayData(int day, bool live) const {
    const int dayStart = DayStart(day);
    const auto totals = Database().GetTotalsByPeriod(dayStart, dayStart + (kHoursPerDay - 1) * kSecondsPerHour,
                                                     Grouping::Hours);
    const auto session = Manager().GetCurrentSession();
    // The open session's figures go where it will be stored: the hour of its start, which is the current hour
    // unless the clock was set or changed zone since it began.
    const int liveHour = session && DayStart(session->GetStartDate()) == dayStart
                             ? (session->GetStartDate() - dayStart) / kSecondsPerHour
                             : -1;
    auto data = std::make_shared<PWBarChartData>();
    for (int hour = 0; hour < kHoursPerDay && hour < std::ssize(totals); ++hour) {
        float value = ValueOf(totals[static_cast<std::size_t>(hour)], mYAxisType);
        if (live && hour == liveHour)
            value += LiveFigure();
        data->AddEntry({static_cast<float>(hour), value, dayStart + hour * kSecondsPerHour});
    }
    Finish(*data, false);
    data->SetXAxisKind(PWBarChartData::kHourBars);
    data->SetUnit(UnitOf(mYAxisType, kDay));
    return data;
}

std::shared_ptr<PWBarChartData> PWProductivityDashboardController::LoadRangeData(int start, int end, bool live) const {
    const auto totals = Database().GetTotalsByPeriod(start, end, Grouping::Days);
    const auto session = Manager().GetCurrentSession();
    auto data = std::make_shared<PWBarChartData>();
    for (int date = start, index = 0; date <= end && index < std::ssize(totals); date += kSecondsPerDay, ++index) {
        float value = ValueOf(totals[static_cast<std::size_t>(index)], mYAxisType);
        if (live && session && DayStart(date) == DayStart(session->GetStartDate()))
            value += LiveFigure();
        data->AddEntry({static_cast<float>(date), value, date});
    }
    const bool inHours = mYAxisType == kTime;
    Finish(*data, inHours);
    data->SetXAxisKind(mXAxisType == kWeek ? PWBarChartData::kWeekdays : PWBarChartData::kDaysOfMonth);
    data->SetUnit(UnitOf(mYAxisType, mXAxisType));
    return data;
}

std::shared_ptr<PWBarChartData> PWProductivityDashboardController::LoadYearData(int end, bool live) const {
    const int start = GetStartDateForEnd(end, kYear);
    const auto totals = Database().GetTotalsByPeriod(start, end, Grouping::Months);
    const auto session = Manager().GetCurrentSession();
    const std::tm liveMonth = Calendar(session ? session->GetStartDate() : end);
    auto data = std::make_shared<PWBarChartData>();
    std::tm month = Calendar(start);
    for (std::size_t index = 0; index < totals.size() && index < kMonthsPerYear; ++index) {
        const int number = month.tm_mon + 1;
        const int year = month.tm_year + 1900;
        float value = ValueOf(totals[index], mYAxisType);
        if (live && number == liveMonth.tm_mon + 1 && month.tm_year == liveMonth.tm_year)
            value += LiveFigure();
        data->AddEntry({static_cast<float>(number), value, FirstOfMonth(number, year)});
        month = Calendar(FirstOfMonth(number == kMonthsPerYear ? 1 : number + 1, number == kMonthsPerYear ? year + 1 : year));
    }
    const bool inHours = mYAxisType == kTime;
    Finish(*data, inHours);
    data->SetXAxisKind(PWBarChartData::kMonths);
    data->SetUnit(UnitOf(mYAxisType, kYear));
    return data;
}

std::shared_ptr<PWBarChartData> PWProductivityDashboardController::LoadData() {
    if (mPageCache.contains(mPageIndex + 1) && mPageCache.contains(mPageIndex))
        return mPageCache.at(mPageIndex);
    const auto session = Manager().GetCurrentSession();
    // The page of now holds the open session even when the clock was set back since it began.
    const bool live = session && (mVisibleEnd >= session->GetStartDate() || mPageIndex == 0);
    const int previousEnd = mVisibleStart - kSecondsPerDay;
    const int previousStart = GetStartDateForEnd(previousEnd, mXAxisType);
    const auto load = [&](int start, int end, bool isLive) {
        switch (mXAxisType) {
        case kDay:
            return LoadDayData(start, isLive);
        case kWeek:
        case kMonth:
            return LoadRangeData(start, end, isLive);
        default:
            return LoadYearData(end, isLive);
        }
    };
    std::shared_ptr<PWBarChartData> data;
    if (const auto cached = mPageCache.find(mPageIndex); cached != mPageCache.end())
        data = cached->second;
    else
        data = mPageCache[mPageIndex] = load(mVisibleStart, mVisibleEnd, live);
    if (!mPageCache.contains(mPageIndex + 1))
        mPageCache[mPageIndex + 1] = load(previousStart, previousEnd, false);
    return data;
}

float PWProductivityDashboardController::GetTotalForVisibleData() const {
    return mVisibleData ? mVisibleData->GetTotal() : 0;
}

bool PWProductivityDashboardController::HasVisibleDataReached(float goal) const {
    return mVisibleData && mVisibleData->GetSum() >= goal;
}

float PWProductivityDashboardController::GetAverageOrTotalForVisibleData() const {
    if (!mVisibleData)
        return 0;
    return mXAxisType == kDay ? mVisibleData->GetTotal() : mVisibleData->GetAverage();
}

float PWProductivityDashboardController::GoalFor(const PWBarChartData& visible) const {
    if (mXAxisType == kDay)
        return 0;
    const int frequency = mXAxisType == kYear ? PWProductivityGoal::kMonthly : PWProductivityGoal::kDaily;
    const auto goal = Manager().GetGoal(frequency, mYAxisType);
    if (!goal)
        return 0;
    float value = goal->GetGoalValue();
    if (mYAxisType == kTime) {
        value /= kSecondsPerMinute;
        if (visible.GetUnit() == PWBarChartData::kHours)
            value /= kSecondsPerMinute;
    }
    return value;
}

void PWProductivityDashboardController::DrawBarChart(PWGraphics& graphics, const PWRect& rect, bool full) {
    const float sections = GetNumHorizSectionsPerPage();
    const int barsPerSection = GetBarsPerSection();
    const int pages = GetNumScrollablePages();
    PWBarChartView view(mScrollOffset, mPageCache, rect, sections, barsPerSection);
    view.SetColors(mChartColors);
    if (mScrollOffset == 0 && !full && mPageCache.contains(0)) {
        if (mXAxisType == kDay && mYAxisType == kTime) {
            mYStep = 15;
        } else if (const float maximum = std::ceil(mPageCache.at(0)->GetMaxValue()); maximum != 0) {
            mYStep = view.GetNiceStep(maximum);
        }
    }
    view.SetYAxis(mYStep, mYUnit);
    mPageWidth = view.GetPageWidth();
    const int width = rect.width - mPageWidth + mPageWidth * pages;
    view.Draw(graphics, rect, width, false, 0, 0);
    if (!full)
        return;
    mVisibleData = view.GetVisibleData();
    if (!mVisibleData)
        return;
    if (!mVisibleData->GetEntries().empty())
        std::tie(mVisibleStart, mVisibleEnd) = mVisibleData->GetDateRange();
    const float goal = GoalFor(*mVisibleData);
    view.Draw(graphics, rect, width, true, std::max(mVisibleData->GetMaxValue(), goal), goal);
    mYStep = view.GetYStep(mYUnit);
    mYUnit = mVisibleData->GetUnit();
}

void PWProductivityDashboardController::ExportToCSV() {
    const PWSQLite::DateTime::PWDateRange range{Database().GetFirstSessionDate(), GetVisibleEndDate()};
    Database().ExportWritingStats(range.GetDateRangeStr(PWSQLite::DateTime::RangeStyle::DaysWithYear));
}

std::vector<int> PWProductivityDashboardController::GetInactivityThresholdOptions() {
    return PWProductivityMgr::GetInactivityThresholdOptions();
}

void PWProductivityDashboardController::DashboardWillClose() {
    Manager().ReleaseDashboardController();
}
