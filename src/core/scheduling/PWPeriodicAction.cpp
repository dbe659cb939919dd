#include "core/scheduling/PWPeriodicAction.h"

#include "core/scheduling/PWScheduledInvoker.h"

#include <algorithm>
#include <climits>

namespace {

using Queue = PWScheduledInvoker::Queue;

PWTicks PeriodOf(double rate) {
    constexpr double kLongest = INT_MAX;
    return static_cast<PWTicks>(rate > 0 ? std::clamp(PWClock::kTicksPerSecond / rate, 1.0, kLongest) : kLongest);
}

class RepeatingTimer final : public PWScheduledInvoker {
public:
    RepeatingTimer(PWPeriodicAction& action, double rate)
        : PWScheduledInvoker(Queue::Timers, action), mPeriod(PeriodOf(rate)), mDue(PWClock::Now() + mPeriod) {}

private:
    [[nodiscard]] PWDeadline GetDue() const override { return mDue; }
    void Advance(PWTicks now) override { mDue = NextDue(mDue, mPeriod, now); }

    PWTicks mPeriod;
    PWTicks mDue;
};

class RepeatingIdle final : public PWScheduledInvoker {
public:
    RepeatingIdle(PWPeriodicAction& action, double rate, PWTicks idleStart)
        : PWScheduledInvoker(Queue::Idle, action), mPeriod(PeriodOf(rate)), mDue(idleStart + mPeriod) {}

    void Reset(PWTicks idleStart) override { mDue = idleStart + mPeriod; }

private:
    [[nodiscard]] PWDeadline GetDue() const override { return mDue; }
    [[nodiscard]] bool IsWanted() const override { return GetAction().WantsIdleTime(); }
    void Advance(PWTicks now) override { mDue = NextDue(mDue, mPeriod, now); }

    PWTicks mPeriod;
    PWTicks mDue;
};

/// A timer counts from its making. In the idle queue the delay is idleness, counted from the start of the idle
/// period, and every new idle period arms it again.
class OneShot final : public PWScheduledInvoker {
public:
    OneShot(Queue queue, PWPeriodicAction& action, int delay, PWTicks start)
        : PWScheduledInvoker(queue, action), mDelay(delay), mDue(start + delay) {}

    void Reset(PWTicks idleStart) override { mDue = idleStart + mDelay; }

private:
    [[nodiscard]] PWDeadline GetDue() const override { return mDue; }
    void Advance(PWTicks /*now*/) override { mDue.reset(); }

    int mDelay;
    PWDeadline mDue;
};

} // namespace

PWPeriodicActionFactory::Invoker PWPeriodicActionFactory::CreateTimerInvoker(PWPeriodicAction* action, double rate) {
    return std::make_unique<RepeatingTimer>(*action, rate);
}

PWPeriodicActionFactory::Invoker PWPeriodicActionFactory::CreateOneShotTimerInvoker(PWPeriodicAction* action,
                                                                                    int delay) {
    return std::make_unique<OneShot>(Queue::Timers, *action, delay, PWClock::Now());
}

PWPeriodicActionFactory::Invoker PWPeriodicActionFactory::CreatePeriodicIdleInvoker(PWPeriodicAction* action,
                                                                                    double rate) {
    return std::make_unique<RepeatingIdle>(*action, rate, PWScheduler::Get().GetIdleStart());
}

PWPeriodicActionFactory::Invoker PWPeriodicActionFactory::CreateOneShotIdleInvoker(PWPeriodicAction* action,
                                                                                   int delay) {
    return std::make_unique<OneShot>(Queue::Idle, *action, delay, PWScheduler::Get().GetIdleStart());
}
