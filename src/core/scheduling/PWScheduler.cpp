#include "core/scheduling/PWScheduler.h"

#include "core/PWImmortal.h"
#include "core/scheduling/PWIdleHandler.h"
#include "core/scheduling/PWScheduledInvoker.h"
#include "core/scheduling/PWTimeHandler.h"

namespace {

PWDeadline DeadlineOf(const PWVisitList<PWScheduledInvoker>& invokers) {
    PWDeadline deadline;
    invokers.Visit([&](const PWScheduledInvoker& invoker) { deadline = Earliest(deadline, invoker.GetDeadline()); });
    return deadline;
}

void RunDue(const PWVisitList<PWScheduledInvoker>& invokers) {
    invokers.Visit([now = PWClock::Now()](PWScheduledInvoker& invoker) { invoker.RunIfDue(now); });
}

} // namespace

PWScheduler& PWScheduler::Get() {
    return pw::Immortal<PWScheduler>();
}

PWDeadline PWScheduler::GetTimerDeadline() const {
    return DeadlineOf(mTimers);
}

void PWScheduler::RunTimers() {
    RunDue(mTimers);
}

void PWScheduler::ResetIdleInvokers() {
    mIdleStart = PWClock::Now();
    mIdlePeriodIsNew = true;
    mIdleInvokers.Visit([this](PWScheduledInvoker& invoker) { invoker.Reset(mIdleStart); });
}

PWDeadline PWScheduler::GetIdleDeadline() const {
    if (mIdleHolds > 0)
        return std::nullopt;
    if (mIdlePeriodIsNew)
        return mIdleStart;
    return Earliest(DeadlineOf(mIdleInvokers), PWTimeHandler::GetDeadline());
}

void PWScheduler::RunIdleInvokers() {
    mIdlePeriodIsNew = false;
    // The invokers go first: an idle handler that keeps failing must not keep them due for ever.
    RunDue(mIdleInvokers);
    if (mIdleWork)
        mIdleWork();
    else
        RunHandlers();
}

PWScopedHandler PWScheduler::HoldIdleWork() {
    ++mIdleHolds;
    return PWScopedHandler([this] { --mIdleHolds; });
}

bool PWScheduler::RunHandlers() {
    const bool scheduled = PWTimeHandler::RunDueHandlers();
    return PWIdleHandler::RunIdleHandlers() || scheduled;
}
