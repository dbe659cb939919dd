#pragma once

/// A target the writer has set: so many words, pages or minutes a day, week, month or year.
/// A goal is open (end date kUnset) until a newer one of its type replaces it.
class PWProductivityGoal {
public:
    /// The stored ids of the goal types.
    enum PWGoalType : int { kWords = 0, kPages = 1, kTime = 2 };
    /// The stored ids of the frequencies.
    enum Frequency : int { kDaily = 0, kWeekly = 1, kMonthly = 2, kYearly = 3 };
    static constexpr int kUnset = -1;

    PWProductivityGoal(PWGoalType type, float value, int frequency, int startDate, int gmtOffset, int goalId = kUnset)
        : mGoalId(goalId), mGoalType(type), mGoalValue(value), mGoalFrequency(frequency), mStartDate(startDate),
          mGMTOffset(gmtOffset) {}
    virtual ~PWProductivityGoal() = default;

    [[nodiscard]] int GetGoalId() const { return mGoalId; }
    void SetGoalId(int goalId) { mGoalId = goalId; }
    [[nodiscard]] PWGoalType GetGoalType() const { return mGoalType; }
    [[nodiscard]] float GetGoalValue() const { return mGoalValue; }
    [[nodiscard]] int GetGoalFrequency() const { return mGoalFrequency; }
    [[nodiscard]] int GetStartDate() const { return mStartDate; }
    [[nodiscard]] int GetGMTOffset() const { return mGMTOffset; }
    [[nodiscard]] int GetEndDate() const { return mEndDate; }
    void SetEndDate(int endDate) { mEndDate = endDate; }

private:
    int mGoalId;
    PWGoalType mGoalType;
    float mGoalValue;
    int mGoalFrequency;
    int mStartDate;
    int mEndDate = kUnset;
    int mGMTOffset;
};
