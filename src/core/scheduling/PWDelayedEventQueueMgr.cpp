#include "core/scheduling/PWDelayedEventQueueMgr.h"

void PWDelayedEventQueueMgr::AddEvent(std::unique_ptr<PWDelayedEvent>& event) {
    if (!event)
        return;
    const std::lock_guard lock(mMutex);
    RunQueues();
    if (event->GetDue() <= PWClock::Now()) {
        event->Fire();
    } else {
        auto& queue = mQueues[event->GetName()];
        if (!queue)
            queue = event->CreateQueue();
        queue->Add(event);
    }
    Rearm();
}

void PWDelayedEventQueueMgr::RemoveQueue(const std::string& name) {
    const std::lock_guard lock(mMutex);
    if (mQueues.erase(name) > 0)
        Rearm();
}

void PWDelayedEventQueueMgr::PerformAction() {
    const std::lock_guard lock(mMutex);
    RunQueues();
    Rearm();
}

void PWDelayedEventQueueMgr::RunQueues() {
    const PWTicks now = PWClock::Now();
    for (const auto& [name, queue] : mQueues)
        queue->Run(now);
}

void PWDelayedEventQueueMgr::Rearm() {
    PWDeadline deadline;
    for (const auto& [name, queue] : mQueues)
        deadline = Earliest(deadline, queue->GetDeadline());
    mInvoker.reset();
    if (deadline) {
        const auto delay = static_cast<int>(*deadline - PWClock::Now());
        mInvoker = PWPeriodicActionFactory::GetInstance()->CreateOneShotTimerInvoker(this, delay);
    }
}
