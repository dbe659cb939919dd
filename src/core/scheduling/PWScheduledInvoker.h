#pragma once

#include "core/scheduling/PWPeriodicAction.h"
#include "core/scheduling/PWScheduler.h"

/// An invoker that stands in one of PWScheduler's queues. Subclasses only say when it is due.
class PWScheduledInvoker : public PWPeriodicActionInvoker, pw::noncopyable {
public:
    enum class Queue { Timers, Idle };

    ~PWScheduledInvoker() override;

    /// None while the action runs, so that a dialog which it opens does not enter it again.
    [[nodiscard]] PWDeadline GetDeadline() const;
    void RunIfDue(PWTicks now);
    /// A new idle period has begun.
    virtual void Reset(PWTicks /*idleStart*/) {}

protected:
    PWScheduledInvoker(Queue queue, PWPeriodicAction& action);

    [[nodiscard]] const PWPeriodicAction& GetAction() const { return mAction; }

private:
    using List = PWVisitList<PWScheduledInvoker>;

    [[nodiscard]] virtual PWDeadline GetDue() const = 0;
    /// Whether the action has work for its due time. An action may take some work to answer, so running asks only
    /// once that time has come.
    [[nodiscard]] virtual bool IsWanted() const { return true; }
    /// Moves the due time on. It precedes the action, which may throw or destroy the invoker.
    virtual void Advance(PWTicks now) = 0;

    PWPeriodicAction& mAction;
    List& mList;
    List::Ticket mTicket;
    bool mRunning = false;
};
