#pragma once

#include "core/scheduling/PWClock.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "core/values/PWUUID.h"

#include <deque>
#include <functional>
#include <unordered_set>

/// Remakes many item pictures a little later, a few milliseconds at a time, instead of all at once inside the
/// operation that asked for them. An item is queued once, however often it is asked for; the queue runs on the UI
/// thread, from a timer that exists only while something is queued. A throwing item is reported once and retired.
class PXMassRecacheItemsMgr final : public PWPeriodicAction {
public:
    /// How long one turn of the queue may run.
    static constexpr PWTicks kSliceTicks = 8;
    /// How often a busy queue takes a turn.
    static constexpr double kRate = 60;

    using Action = std::function<void()>;

    PXMassRecacheItemsMgr() = default;
    PXMassRecacheItemsMgr(const PXMassRecacheItemsMgr&) = delete;
    PXMassRecacheItemsMgr& operator=(const PXMassRecacheItemsMgr&) = delete;
    ~PXMassRecacheItemsMgr() override;

    /// An item already queued keeps its first action. An action may queue further items.
    void Enqueue(const PWUUID& id, Action action);
    /// Runs once the queue is empty; at once when it is empty now. A later function replaces an earlier one.
    void RunWhenDone(Action done);
    [[nodiscard]] bool IsIdle() const { return mQueue.empty(); }
    [[nodiscard]] bool IsQueued(const PWUUID& id) const { return mQueued.contains(id); }
    [[nodiscard]] std::size_t GetQueuedCount() const { return mQueue.size(); }

    /// One turn: runs queued actions until the slice is used up.
    void PerformAction() override;
    [[nodiscard]] bool WantsIdleTime() const override { return !mQueue.empty(); }

private:
    struct Entry {
        PWUUID id;
        Action action;
    };

    void Finish();

    std::deque<Entry> mQueue;
    std::unordered_set<PWUUID> mQueued;
    Action mWhenDone;
    PWPeriodicActionFactory::Invoker mInvoker;
};
