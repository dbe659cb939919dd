#pragma once

#include <utility>
#include <vector>

/// One bar of the dashboard's chart.
struct PWBarChartEntry {
    static constexpr float kUnsetDisplayValue = -1;

    /// The hour (day pages), the bar's date (week and month pages) or the month 1 to 12 (year pages).
    float x = 0;
    /// The amount, in the page's unit.
    float value = 0;
    /// The local-epoch time of the hour, the day or the first of the month.
    int date = 0;
    /// The height to draw, when it differs from the value: hours for a time page that holds minutes.
    float displayValue = kUnsetDisplayValue;

    [[nodiscard]] float GetDrawnValue() const { return displayValue == kUnsetDisplayValue ? value : displayValue; }
};

/// The bars of one page of the chart: a day, a week, a month or a year, oldest first.
class PWBarChartData {
public:
    enum XAxisKind : int { kHourBars = 0, kWeekdays = 1, kDaysOfMonth = 2, kMonths = 3 };
    enum Unit : int { kNoUnit = 0, kWords = 1, kPages = 2, kMinutes = 3, kHours = 4 };

    virtual ~PWBarChartData() = default;

    void SetEntries(const std::vector<PWBarChartEntry>& entries) {
        mEntries.insert(mEntries.end(), entries.begin(), entries.end());
    }
    [[nodiscard]] const std::vector<PWBarChartEntry>& GetEntries() const { return mEntries; }
    void AddEntry(const PWBarChartEntry& entry) { mEntries.push_back(entry); }
    [[nodiscard]] float GetMaxValue() const { return mMaxValue; }
    void SetMaxValue(float value) { mMaxValue = value; }
    [[nodiscard]] int GetXAxisKind() const { return mXAxisKind; }
    void SetXAxisKind(int kind) { mXAxisKind = kind; }
    [[nodiscard]] int GetUnit() const { return mUnit; }
    void SetUnit(int unit) { mUnit = unit; }

    /// The sum of the values as it is, to be held against a goal.
    [[nodiscard]] double GetSum() const;
    /// The sum of the values, to the nearest half, to be shown.
    [[nodiscard]] float GetTotal() const;
    /// The rounded sum over the number of bars, to the nearest half.
    [[nodiscard]] float GetAverage() const;
    /// The earliest and the latest bar's date; (0, 0) without bars.
    [[nodiscard]] std::pair<int, int> GetDateRange() const;

private:
    std::vector<PWBarChartEntry> mEntries;
    float mMaxValue = 0;
    int mXAxisKind = kHourBars;
    int mUnit = kNoUnit;
};
