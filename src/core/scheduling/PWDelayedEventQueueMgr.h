#pragma once

#include "core/scheduling/PWDelayedEvent.h"
#include "core/scheduling/PWPeriodicAction.h"

#include <map>
#include <mutex>

/// Keeps delayed events in named queues and fires them, from one timer on the UI thread, when they fall due.
class PWDelayedEventQueueMgr : public PWAbstractSingleton<PWDelayedEventQueueMgr>, public PWPeriodicAction {
public:
    /// An event that is due already fires at once. It stays with the caller then, and when its queue declines it.
    void AddEvent(std::unique_ptr<PWDelayedEvent>& event);
    /// The queue's events never fire.
    void RemoveQueue(const std::string& name);

    void PerformAction() override;

private:
    void RunQueues();
    void Rearm();

    std::mutex mMutex;
    std::map<std::string, std::unique_ptr<PWDelayedEventQueue>> mQueues;
    std::unique_ptr<PWPeriodicActionInvoker> mInvoker;
};
