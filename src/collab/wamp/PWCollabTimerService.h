#pragma once

#include "collab/PWCollabClientBase.h"
#include "core/scheduling/PWClock.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace pw::io_service {

/// The thread on which a collaboration connection's waits end: keep-alive, silences, admission and inactivity.
/// Waits run on PWClock, so a test that drives the clock drives them. Every call may come from any thread; each
/// callback runs once, on the service's own thread: true when its time ran out, false when it was cancelled.
class PWCollabTimerService : public std::enable_shared_from_this<PWCollabTimerService> {
public:
    using Callback = std::function<void(bool expired)>;

    PWCollabTimerService();
    ~PWCollabTimerService();
    PWCollabTimerService(const PWCollabTimerService&) = delete;
    PWCollabTimerService& operator=(const PWCollabTimerService&) = delete;

    /// A new timer's number.
    std::uint64_t NewTimer();
    /// Replaces the timer's wait, cancelling the one it had.
    void Wait(std::uint64_t timer, PWTicks delay, Callback done);
    void Cancel(std::uint64_t timer);
    /// Whether the timer waits now.
    [[nodiscard]] bool IsWaiting(std::uint64_t timer) const;
    /// Ends the thread; what still waits is cancelled first.
    void Stop();

    /// A timer for the controller's own waits.
    [[nodiscard]] std::unique_ptr<PWCollabTimer> MakeTimer();

private:
    struct Pending {
        PWTicks due;
        Callback done;
    };
    /// `gone` is set when the service is destroyed on its own thread, by what a callback let go of: the loop then
    /// ends without touching it again.
    void Loop(const std::shared_ptr<const std::atomic<bool>>& gone);

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::map<std::uint64_t, Pending> mPending;
    std::deque<Callback> mCancelled;
    std::uint64_t mNextTimer = 1;
    bool mStopping = false;
    std::shared_ptr<std::atomic<bool>> mGone = std::make_shared<std::atomic<bool>>(false);
    std::thread mThread;
};

} // namespace pw::io_service
