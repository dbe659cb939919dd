#pragma once

#include "core/scheduling/PWClock.h"

/// Work that runs in idle time once PWClock has reached a given tick. Handlers may schedule, unschedule and
/// destroy any handler, themselves included, while they run. A copy starts unscheduled.
class PWTimeHandler {
public:
    static constexpr int kFailureCode = 5001;

    virtual ~PWTimeHandler();

    virtual void HandleTime() = 0;

    /// Runs the handler once. Scheduling it again moves the time.
    static void Schedule(PWTimeHandler* handler, PWTicks due) { SetEntry(handler, due, 0, 0); }
    /// With a period it repeats; it also waits until there has been no input for `minimumIdle`.
    static void SetEntry(PWTimeHandler* handler, PWTicks due, PWTicks period, PWTicks minimumIdle);
    static void Unschedule(PWTimeHandler* handler);
    /// Every repeating handler becomes due one period from now.
    static void RestartPeriods();

    /// True while any handler is scheduled. A failure becomes a PWException with kFailureCode; that run is not retried.
    static bool RunDueHandlers();
    [[nodiscard]] static PWDeadline GetDeadline();

protected:
    PWTimeHandler() = default;
    PWTimeHandler(const PWTimeHandler&) {}
    PWTimeHandler& operator=(const PWTimeHandler&) { return *this; }

private:
    [[nodiscard]] PWTicks GetEarliestRun() const;
    void RunIfDue(PWTicks now);

    std::uint64_t mTicket = 0;
    PWTicks mDue = 0;
    PWTicks mPeriod = 0;
    PWTicks mMinimumIdle = 0;
};
