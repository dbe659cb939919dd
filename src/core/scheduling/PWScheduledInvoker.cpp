#include "core/scheduling/PWScheduledInvoker.h"

#include "core/PWScopedHandler.h"

PWScheduledInvoker::PWScheduledInvoker(Queue queue, PWPeriodicAction& action)
    : mAction(action), mList(queue == Queue::Timers ? PWScheduler::Get().mTimers : PWScheduler::Get().mIdleInvokers),
      mTicket(mList.Add(*this)) {}

PWScheduledInvoker::~PWScheduledInvoker() {
    mList.Remove(mTicket);
}

PWDeadline PWScheduledInvoker::GetDeadline() const {
    if (mRunning)
        return std::nullopt;
    const PWDeadline due = GetDue();
    return due && IsWanted() ? due : std::nullopt;
}

void PWScheduledInvoker::RunIfDue(PWTicks now) {
    if (mRunning || !IsDue(GetDue(), now))
        return;
    // A due time that the action lets pass is gone: wanting time again later does not bring it back.
    Advance(now);
    if (!IsWanted())
        return;
    mRunning = true;
    const PWScopedHandler finished([this, &list = mList, ticket = mTicket] {
        if (list.Contains(ticket))
            mRunning = false;
    });
    mAction.PerformAction();
}
