#include "boards/qt/PXMassRecacheItemsMgr.h"

#include "core/errors/PWErrors.h"

PXMassRecacheItemsMgr::~PXMassRecacheItemsMgr() = default;

void PXMassRecacheItemsMgr::Enqueue(const PWUUID& id, Action action) {
    if (!action || !mQueued.insert(id).second)
        return;
    mQueue.push_back({id, std::move(action)});
    if (!mInvoker)
        mInvoker = PWPeriodicActionFactory::GetInstance()->CreateTimerInvoker(this, kRate);
}

void PXMassRecacheItemsMgr::RunWhenDone(Action done) {
    if (mQueue.empty()) {
        if (done)
            done();
        return;
    }
    mWhenDone = std::move(done);
}

void PXMassRecacheItemsMgr::PerformAction() {
    const PWTicks end = PWClock::Now() + kSliceTicks;
    // Run at least one item a turn, so that a slow item cannot stall the queue.
    do {
        if (mQueue.empty())
            break;
        Entry entry = std::move(mQueue.front());
        mQueue.pop_front();
        mQueued.erase(entry.id);
        pw::RunGuarded(entry.action);
    } while (PWClock::Now() < end);
    if (mQueue.empty())
        Finish();
}

void PXMassRecacheItemsMgr::Finish() {
    mInvoker.reset();
    if (Action done = std::exchange(mWhenDone, nullptr))
        pw::RunGuarded(done);
}
