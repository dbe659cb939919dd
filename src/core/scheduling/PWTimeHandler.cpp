#include "core/scheduling/PWTimeHandler.h"

#include "core/PWImmortal.h"
#include "core/PWScopedHandler.h"
#include "core/PWVisitList.h"
#include "core/errors/PWErrors.h"
#include "core/input/PWEvent.h"

#include <algorithm>

namespace {

struct Registry {
    PWVisitList<PWTimeHandler> scheduled;
    bool running = false;
};

Registry& GetRegistry() {
    return pw::Immortal<Registry>();
}

} // namespace

PWTimeHandler::~PWTimeHandler() {
    Unschedule(this);
}

void PWTimeHandler::SetEntry(PWTimeHandler* handler, PWTicks due, PWTicks period, PWTicks minimumIdle) {
    handler->mDue = due;
    handler->mPeriod = period;
    handler->mMinimumIdle = minimumIdle;
    if (auto& scheduled = GetRegistry().scheduled; !scheduled.Contains(handler->mTicket))
        handler->mTicket = scheduled.Add(*handler);
}

void PWTimeHandler::Unschedule(PWTimeHandler* handler) {
    GetRegistry().scheduled.Remove(handler->mTicket);
}

void PWTimeHandler::RestartPeriods() {
    GetRegistry().scheduled.Visit([now = PWClock::Now()](PWTimeHandler& handler) {
        if (handler.mPeriod > 0)
            handler.mDue = now + handler.mPeriod;
    });
}

bool PWTimeHandler::RunDueHandlers() {
    Registry& registry = GetRegistry();
    if (registry.running)
        return true;
    const PWScopedHandler running([&] { registry.running = true; }, [&] { registry.running = false; });
    try {
        registry.scheduled.Visit([now = PWClock::Now()](PWTimeHandler& handler) { handler.RunIfDue(now); });
    } catch (...) {
        pw::RethrowLabelled("Time handler", kFailureCode);
    }
    return !registry.scheduled.IsEmpty();
}

PWDeadline PWTimeHandler::GetDeadline() {
    PWDeadline deadline;
    if (const Registry& registry = GetRegistry(); !registry.running)
        registry.scheduled.Visit(
            [&](const PWTimeHandler& handler) { deadline = Earliest(deadline, handler.GetEarliestRun()); });
    return deadline;
}

PWTicks PWTimeHandler::GetEarliestRun() const {
    return std::max(mDue, PWEvent::GetLastInputTicks() + mMinimumIdle);
}

void PWTimeHandler::RunIfDue(PWTicks now) {
    if (now < GetEarliestRun())
        return;
    // Settled before the call, so that the handler is free to schedule itself again.
    if (mPeriod > 0)
        mDue = NextDue(mDue, mPeriod, now);
    else
        Unschedule(this);
    HandleTime();
}
