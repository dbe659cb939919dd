#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/graphics/GraphicsTypes.h"
#include "productivity/dashboard/PWBarChartData.h"
#include "productivity/dashboard/PWBarChartView.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PWGraphics;

/// What the writing statistics window shows: a chart of words, pages or writing time over a day, a week, a month or
/// a year, scrolled back page by page (page 0 ends now), its total or average, streaks, peaks and goals.
/// Loaded pages are cached, each with the one before it. The window's own operations are left to its subclass.
class PWProductivityDashboardController {
public:
    enum XAxisType : int { kDay = 0, kWeek = 1, kMonth = 2, kYear = 3 };
    enum YAxisType : int { kWords = 0, kPages = 1, kTime = 2 };
    using PageCache = std::map<int, std::shared_ptr<PWBarChartData>>;

    static constexpr int kSecondsPerDay = 86400;
    static constexpr int kCacheLimit = 9;
    static constexpr int kCacheReach = 5;

    PWProductivityDashboardController();
    virtual ~PWProductivityDashboardController() = default;

    virtual void Show() = 0;
    virtual void Focus() = 0;
    virtual void Close() = 0;
    virtual void ShowSplashPage() = 0;
    virtual void DrawBarChart(PWGraphics& graphics, const PWRect& rect, bool full);
    virtual void RefreshGoals() = 0;
    virtual int ResetYAxisToDefault();
    [[nodiscard]] virtual int GetNumScrollablePages() const;
    [[nodiscard]] virtual float GetNumHorizSectionsPerPage() const;
    [[nodiscard]] virtual int GetBarsPerSection() const;
    [[nodiscard]] virtual int GetCurrentStreak() const;
    [[nodiscard]] virtual int GetLongestStreak() const;
    [[nodiscard]] virtual std::string GetPeakDays() const;
    [[nodiscard]] virtual std::string GetPeakTimes() const;

    /// The bars of the current page, loaded with the page before it unless both are cached.
    std::shared_ptr<PWBarChartData> LoadData();
    void SetScrollOffset(double offset);
    void EstimateVisibleDateRangeFromScrollPos();
    [[nodiscard]] std::pair<int, int> GetVisibleDateRange() const { return {mVisibleStart, mVisibleEnd}; }
    void SetVisibleDateRange(int start, int end);
    void SetXAxisType(int type);
    void SetYAxisType(int type);
    [[nodiscard]] int GetXAxisType() const { return mXAxisType; }
    [[nodiscard]] int GetYAxisType() const { return mYAxisType; }
    void SetChartWidth(double width) { mChartWidth = width; }
    [[nodiscard]] float GetTotalForVisibleData() const;
    /// Whether the bars on show add up to the goal: their sum as it is, which the total shown rounds to a half.
    [[nodiscard]] bool HasVisibleDataReached(float goal) const;
    /// The total for a day, the average bar for longer periods.
    [[nodiscard]] float GetAverageOrTotalForVisibleData() const;
    /// Asks where to save the writing statistics and saves them.
    void ExportToCSV();
    [[nodiscard]] static std::vector<int> GetInactivityThresholdOptions();
    /// The window is closing: the manager lets go of its controller.
    void DashboardWillClose();
    /// The bars on show, as the last LoadData() left them; none before it.
    [[nodiscard]] const std::shared_ptr<PWBarChartData>& GetVisibleData() const { return mVisibleData; }
    [[nodiscard]] int GetVisibleEndDate() const;
    [[nodiscard]] static int GetStartDateForEnd(int end, int type);
    /// The chart follows the theme.
    void SetChartColors(const PWBarChartView::Colors& colors) { mChartColors = colors; }

private:
    [[nodiscard]] std::shared_ptr<PWBarChartData> LoadDayData(int day, bool live) const;
    [[nodiscard]] std::shared_ptr<PWBarChartData> LoadRangeData(int start, int end, bool live) const;
    [[nodiscard]] std::shared_ptr<PWBarChartData> LoadYearData(int end, bool live) const;
    [[nodiscard]] float LiveFigure() const;
    [[nodiscard]] float GoalFor(const PWBarChartData& visible) const;

    PageCache mPageCache;
    std::shared_ptr<PWBarChartData> mVisibleData;
    int mPageWidth = 0;
    int mYStep = 5;
    int mYUnit = PWBarChartData::kNoUnit;
    int mXAxisType = kDay;
    int mYAxisType = kTime;
    int mVisibleStart = 0;
    int mVisibleEnd = 0;
    double mScrollOffset = 0;
    int mPageIndex = 0;
    double mChartWidth = 0;
    PWBarChartView::Colors mChartColors;
};

/// Makes and shows the statistics window; there is none without windows.
class PWProductivityDashboardFactory : public PWAbstractSingleton<PWProductivityDashboardFactory> {
public:
    virtual ~PWProductivityDashboardFactory() = default;

    [[nodiscard]] virtual std::shared_ptr<PWProductivityDashboardController> CreateDashboardController() = 0;
};
