#pragma once

#include "core/PWNoncopyable.h"

#include <chrono>
#include <mutex>

/// An object that one thread at a time can claim, as often as it likes.
class PWLockable {
public:
    static constexpr int kWaitForever = -1;

    /// Holds the lock, if it could be had, for the length of a scope.
    class [[nodiscard]] ScopedLock : pw::noncopyable {
    public:
        /// Waits up to `timeout` milliseconds, and then as long again for each retry.
        explicit ScopedLock(const PWLockable& lockable, int timeout = kWaitForever, int retries = 0)
            : mLock(lockable.mMutex, std::defer_lock) {
            if (timeout == kWaitForever)
                mLock.lock();
            for (int attempt = 0; attempt <= retries && !IsLocked(); ++attempt)
                static_cast<void>(mLock.try_lock_for(std::chrono::milliseconds(timeout)));
        }

        [[nodiscard]] bool IsLocked() const { return mLock.owns_lock(); }

    private:
        std::unique_lock<std::recursive_timed_mutex> mLock;
    };

protected:
    ~PWLockable() = default;

private:
    mutable std::recursive_timed_mutex mMutex;
};
