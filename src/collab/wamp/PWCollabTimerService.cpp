#include "collab/wamp/PWCollabTimerService.h"

#include "collab/PWCollabLog.h"
#include "core/async/JoinOrDetach.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace pw::io_service {

namespace {

// How often the thread looks at a driven clock, which moves without waking it.
constexpr auto kPollInterval = std::chrono::milliseconds(5);
// The longest the thread sleeps on a running clock, so that a clock that a test begins to drive is soon looked at.
constexpr auto kLongestSleep = std::chrono::seconds(1);

class ServiceTimer : public PWCollabTimer {
public:
    explicit ServiceTimer(std::shared_ptr<PWCollabTimerService> service)
        : mService(std::move(service)), mTimer(mService->NewTimer()) {}
    ~ServiceTimer() override { mService->Cancel(mTimer); }
    void Wait(PWTicks delay, std::function<void(bool)> done) override { mService->Wait(mTimer, delay, std::move(done)); }
    void Cancel() override { mService->Cancel(mTimer); }

private:
    std::shared_ptr<PWCollabTimerService> mService;
    std::uint64_t mTimer;
};

void RunCallback(const PWCollabTimerService::Callback& callback, bool expired) {
    try {
        callback(expired);
    } catch (const std::exception& error) {
        collab::LogLine(std::string("A collaboration timer failed: ") + error.what());
    }
}

} // namespace

PWCollabTimerService::PWCollabTimerService() : mThread([this, gone = mGone] { Loop(gone); }) {}

PWCollabTimerService::~PWCollabTimerService() {
    Stop();
}

std::uint64_t PWCollabTimerService::NewTimer() {
    const std::lock_guard lock(mMutex);
    return mNextTimer++;
}

void PWCollabTimerService::Wait(std::uint64_t timer, PWTicks delay, Callback done) {
    const std::lock_guard lock(mMutex);
    if (auto found = mPending.find(timer); found != mPending.end()) {
        mCancelled.push_back(std::move(found->second.done));
        mPending.erase(found);
    }
    if (mStopping) {
        mCancelled.push_back(std::move(done));
        return;
    }
    mPending[timer] = Pending{PWClock::Now() + delay, std::move(done)};
    mWake.notify_one();
}

void PWCollabTimerService::Cancel(std::uint64_t timer) {
    const std::lock_guard lock(mMutex);
    if (auto found = mPending.find(timer); found != mPending.end()) {
        mCancelled.push_back(std::move(found->second.done));
        mPending.erase(found);
        mWake.notify_one();
    }
}

bool PWCollabTimerService::IsWaiting(std::uint64_t timer) const {
    const std::lock_guard lock(mMutex);
    return mPending.contains(timer);
}

std::unique_ptr<PWCollabTimer> PWCollabTimerService::MakeTimer() {
    return std::make_unique<ServiceTimer>(shared_from_this());
}

void PWCollabTimerService::Stop() {
    {
        const std::lock_guard lock(mMutex);
        mStopping = true;
        mWake.notify_one();
    }
    // Stopped from one of its own callbacks, the loop learns once that returns that the service may be gone.
    if (pw::async::JoinOrDetach(mThread))
        *mGone = true;
}

void PWCollabTimerService::Loop(const std::shared_ptr<const std::atomic<bool>>& gone) {
    std::unique_lock lock(mMutex);
    // What a callback holds goes with it, outside the lock: it may be the service's last holder.
    const auto run = [&](Callback callback, bool expired) {
        lock.unlock();
        if (callback)
            RunCallback(callback, expired);
        callback = nullptr;
        if (*gone)
            return false;
        lock.lock();
        return true;
    };
    while (true) {
        while (!mCancelled.empty()) {
            Callback cancelled = std::move(mCancelled.front());
            mCancelled.pop_front();
            if (!run(std::move(cancelled), false))
                return;
        }
        if (mStopping) {
            std::map<std::uint64_t, Pending> left = std::move(mPending);
            mPending.clear();
            lock.unlock();
            for (auto& [timer, pending] : left)
                RunCallback(pending.done, false);
            return;
        }
        const PWTicks now = PWClock::Now();
        auto due = mPending.end();
        for (auto entry = mPending.begin(); entry != mPending.end(); ++entry)
            if (entry->second.due <= now && (due == mPending.end() || entry->second.due < due->second.due))
                due = entry;
        if (due != mPending.end()) {
            Callback done = std::move(due->second.done);
            mPending.erase(due);
            if (!run(std::move(done), true))
                return;
            continue;
        }
        // On a running clock the thread sleeps until the first wait is due, or a change wakes it.
        std::chrono::milliseconds sleep = kLongestSleep;
        if (PWClock::IsDriven())
            sleep = kPollInterval;
        for (const auto& [timer, pending] : mPending)
            sleep = std::min(sleep, std::chrono::milliseconds(pending.due - now));
        mWake.wait_for(lock, sleep);
    }
}

} // namespace pw::io_service
