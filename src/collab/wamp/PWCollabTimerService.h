#pragma once

#include "collab/PWCollabClientBase.h"
#include "core/scheduling/PWClock.h"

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
    void Loop();

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::map<std::uint64_t, Pending> mPending;
    std::deque<Callback> mCancelled;
    std::uint64_t mNextTimer = 1;
    bool mStopping = false;
    std::thread mThread;
};

} // namespace pw::io_service
