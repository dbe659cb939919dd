#include "speech/PWPendingAudio.h"

#include "core/async/PWAsync.h"

bool PWPendingAudio::IsSettled() const {
    const std::lock_guard lock(mMutex);
    return mSettled;
}

void PWPendingAudio::WhenSettled(std::function<void()> action) {
    std::unique_lock lock(mMutex);
    if (!mSettled) {
        mWhenSettled = std::move(action);
        return;
    }
    lock.unlock();
    pw::async::RunOnMainThreadAsync(std::move(action));
}

pw::fs::TemporaryFileSpec PWPendingAudio::Wait() {
    std::unique_lock lock(mMutex);
    mSettledChanged.wait(lock, [this] { return mSettled; });
    return std::move(mFile);
}

pw::fs::TemporaryFileSpec PWPendingAudio::Take() {
    const std::lock_guard lock(mMutex);
    return mSettled ? std::move(mFile) : nullptr;
}

std::string PWPendingAudio::GetFailure() const {
    const std::lock_guard lock(mMutex);
    return mSettled ? mFailure : std::string();
}

void PWPendingAudio::Settle(pw::fs::TemporaryFileSpec file, std::string failure) {
    std::function<void()> action;
    {
        const std::lock_guard lock(mMutex);
        if (mSettled)
            return;
        mSettled = true;
        mFile = std::move(file);
        mFailure = mFile ? std::string() : std::move(failure);
        action = std::exchange(mWhenSettled, nullptr);
    }
    mSettledChanged.notify_all();
    if (action)
        pw::async::RunOnMainThreadAsync(std::move(action));
}
