#pragma once

#include "core/scheduling/PWClock.h"

#include <QObject>
#include <QTimer>
#include <string>

/// The clock of a writing sprint: a countdown or a stopwatch, read from the program's clock every quarter second
/// while it runs, each tick posted as a "Sprint Progress Updated Message". It sleeps while paused or done.
class PXSprintClock final : public QObject {
public:
    enum Type : int { kCountdown = 0, kStopwatch = 1 };
    static constexpr int kTickInterval = 250;
    static constexpr PWTicks kUnset = -1;

    PXSprintClock();

    void StartTimerWithDuration(int seconds);
    void StartStopwatch();
    void PauseTimer();
    void ResumeTimer();
    /// A stopwatch reports its completion first; then the clock is reset.
    void EndTimer();
    /// At the last tick, the whole seconds gone (stopwatch) or the seconds of the duration still to run (countdown),
    /// so that the duration less them is the whole seconds that ran; -1 when unset.
    [[nodiscard]] int GetLastAccessedTime() const;
    [[nodiscard]] bool IsCompleted();
    /// "25:00" for a countdown, "00:01:05" for a stopwatch.
    [[nodiscard]] std::string GetNewTime(bool useLast);
    [[nodiscard]] static std::string FormatTime(PWTicks time, int type);

private:
    void Start();
    void Tick();
    void Reset();
    PWTicks NewTime();

    QTimer mTimer;
    PWTicks mStart = 0;
    PWTicks mCurDuration = kUnset;
    PWTicks mLastAccessedTime = kUnset;
    int mType = kCountdown;
};
