#pragma once

// The rows of the writing statistics.

#include "platform/db/DateTime.h"

/// Something with a start and an end, in the stored times of PWSQLite::DateTime.
class PWDBTimeStampedColumn {
public:
    static constexpr int kUnset = -1;

    /// Starts now, and has not ended.
    PWDBTimeStampedColumn() { PWSQLite::DateTime::GetCurrentUnixTime(mStart, mGMTOffset); }
    PWDBTimeStampedColumn(int start, int gmtOffset, int end) : mStart(start), mEnd(end), mGMTOffset(gmtOffset) {}

    [[nodiscard]] int GetStartDate() const { return mStart; }
    [[nodiscard]] int GetEndDate() const { return mEnd; }
    void SetEndDate(int end) { mEnd = end; }
    [[nodiscard]] int GetGMTOffset() const { return mGMTOffset; }

private:
    int mStart = 0;
    int mEnd = kUnset;
    int mGMTOffset = 0;
};

/// One run of the program.
class PWDBAppSession final : public PWDBTimeStampedColumn {
public:
    PWDBAppSession() = default;
    PWDBAppSession(int start, int gmtOffset, int end, int sessionId)
        : PWDBTimeStampedColumn(start, gmtOffset, end), mSessionId(sessionId) {}

    [[nodiscard]] int GetSessionId() const { return mSessionId; }

private:
    int mSessionId = kUnset;
};

/// A timed stretch of writing within a session.
class PWDBWritingSprint final : public PWDBTimeStampedColumn {
public:
    PWDBWritingSprint() = default;
    PWDBWritingSprint(int start, int gmtOffset, int end, int sessionId)
        : PWDBTimeStampedColumn(start, gmtOffset, end), mSessionId(sessionId) {}

    [[nodiscard]] int GetSessionId() const { return mSessionId; }
    void SetSessionId(int sessionId) { mSessionId = sessionId; }
    [[nodiscard]] int GetSecondsGoal() const { return mSecondsGoal; }
    void SetSecondsGoal(int seconds) { mSecondsGoal = seconds; }
    [[nodiscard]] int GetActualSeconds() const { return mActualSeconds; }
    void SetActualSeconds(int seconds) { mActualSeconds = seconds; }

private:
    int mSessionId = kUnset;
    int mSecondsGoal = kUnset;
    int mActualSeconds = kUnset;
};
