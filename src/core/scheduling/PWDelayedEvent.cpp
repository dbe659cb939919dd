#include "core/scheduling/PWDelayedEvent.h"

#include <utility>

PWDelayedEvent::PWDelayedEvent(std::string queueName, double delaySeconds)
    : mDue(PWClock::Now() + static_cast<PWTicks>(delaySeconds * PWClock::kTicksPerSecond)),
      mName(std::move(queueName)) {}

std::unique_ptr<PWDelayedEventQueue> PWDelayedEvent::CreateQueue() const {
    return std::make_unique<PWDelayedEventQueue>();
}

void PWDelayedEventQueue::Add(std::unique_ptr<PWDelayedEvent>& event) {
    if (event)
        mEvents.push_back(std::move(event));
}

PWDeadline PWDelayedEventQueue::Run(PWTicks now) {
    while (IsDue(GetDeadline(), now)) {
        mEvents.front()->Fire();
        mEvents.pop_front();
    }
    return GetDeadline();
}

PWDeadline PWDelayedEventQueue::GetDeadline() const {
    return mEvents.empty() ? std::nullopt : PWDeadline(mEvents.front()->GetDue());
}

void PWDelayedOneEventQueue::Add(std::unique_ptr<PWDelayedEvent>& event) {
    if (!GetDeadline())
        PWDelayedEventQueue::Add(event);
}

void PWDelayedOneAndReplaceEventQueue::Add(std::unique_ptr<PWDelayedEvent>& event) {
    Clear();
    PWDelayedEventQueue::Add(event);
}
