#pragma once

#include "core/PWNoncopyable.h"
#include "core/PWScopedHandler.h"
#include "core/PWVisitList.h"
#include "core/scheduling/PWClock.h"

#include <functional>

class PWScheduledInvoker;

/// Knows what is due on the UI thread and when, so that whoever runs the event loop (or a test) can sleep until
/// then. Timers run whenever they are due. Idle work is the idle invokers, time handlers and idle handlers.
/// An action's exception ends the pass and reaches the caller; what was left runs in the next pass.
class PWScheduler : pw::noncopyable {
public:
    [[nodiscard]] static PWScheduler& Get();

    [[nodiscard]] PWDeadline GetTimerDeadline() const;
    void RunTimers();

    /// The user did something: a new idle period begins now.
    void ResetIdleInvokers();
    [[nodiscard]] PWTicks GetIdleStart() const { return mIdleStart; }
    [[nodiscard]] PWDeadline GetIdleDeadline() const;
    void RunIdleInvokers();
    /// While a hold lasts no idle work falls due, and the idle period goes on: what became due meanwhile runs at
    /// the first turn of the loop after the last hold ends.
    [[nodiscard]] PWScopedHandler HoldIdleWork();

    /// Runs the due time handlers, then the idle handlers. True while a time handler is scheduled.
    static bool RunHandlers();
    /// Puts the application's own idle work, which includes RunHandlers(), in its place; empty to undo that.
    void SetIdleWork(std::function<void()> work) { mIdleWork = std::move(work); }

private:
    friend class PWScheduledInvoker;

    PWVisitList<PWScheduledInvoker> mTimers;
    PWVisitList<PWScheduledInvoker> mIdleInvokers;
    std::function<void()> mIdleWork;
    PWTicks mIdleStart = PWClock::Now();
    bool mIdlePeriodIsNew = true;
    int mIdleHolds = 0;
};
