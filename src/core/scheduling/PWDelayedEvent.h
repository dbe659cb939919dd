#pragma once

#include "core/scheduling/PWClock.h"

#include <deque>
#include <memory>
#include <string>

class PWDelayedEventQueue;

/// Work to be done after a delay, filed under the name of a queue of PWDelayedEventQueueMgr.
class PWDelayedEvent {
public:
    PWDelayedEvent(std::string queueName, double delaySeconds);
    virtual ~PWDelayedEvent() = default;

    [[nodiscard]] const std::string& GetName() const { return mName; }
    [[nodiscard]] PWTicks GetDue() const { return mDue; }

    /// Runs under the manager's lock, and so must not call the manager.
    virtual void Fire() {}
    /// The kind of queue to make when there is none of this name yet.
    [[nodiscard]] virtual std::unique_ptr<PWDelayedEventQueue> CreateQueue() const;

private:
    PWTicks mDue;
    std::string mName;
};

/// Keeps every event, strictly first in, first out: one that is due waits behind an earlier one that is not.
class PWDelayedEventQueue {
public:
    virtual ~PWDelayedEventQueue() = default;

    /// Takes the event, or leaves it with the caller.
    virtual void Add(std::unique_ptr<PWDelayedEvent>& event);
    /// Fires what is due and tells when the next event is.
    virtual PWDeadline Run(PWTicks now);
    [[nodiscard]] PWDeadline GetDeadline() const;

protected:
    void Clear() { mEvents.clear(); }

private:
    std::deque<std::unique_ptr<PWDelayedEvent>> mEvents;
};

/// Keeps only the first event.
class PWDelayedOneEventQueue : public PWDelayedEventQueue {
public:
    void Add(std::unique_ptr<PWDelayedEvent>& event) override;
};

/// Keeps only the newest event.
class PWDelayedOneAndReplaceEventQueue : public PWDelayedEventQueue {
public:
    void Add(std::unique_ptr<PWDelayedEvent>& event) override;
};
