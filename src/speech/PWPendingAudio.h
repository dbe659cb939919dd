#pragma once

#include "platform/files/PWFileUtils.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

/// The audio file of a premium clip, on its way from a background job. It arrives once, as a file or as nothing,
/// and any thread may wait for it. A job that is dropped before it runs still settles it, with nothing, so nobody
/// ever waits for audio that cannot come.
class PWPendingAudio {
public:
    /// The job's side. It settles the audio with nothing if it goes without having done so.
    class Promise {
    public:
        explicit Promise(std::shared_ptr<PWPendingAudio> audio) : mAudio(std::move(audio)) {}
        Promise(Promise&&) = default;
        Promise& operator=(Promise&&) = delete;
        ~Promise() {
            if (mAudio)
                mAudio->Settle(nullptr);
        }
        /// The failure, for a missing file, is what the writer is to be told of it; empty says nothing.
        void Fulfil(pw::fs::TemporaryFileSpec file, std::string failure = {}) {
            if (mAudio)
                std::exchange(mAudio, nullptr)->Settle(std::move(file), std::move(failure));
        }

    private:
        std::shared_ptr<PWPendingAudio> mAudio;
    };

    [[nodiscard]] bool IsSettled() const;
    /// Posted to the UI thread once the audio has arrived, or at once when it has; replaces an earlier one.
    void WhenSettled(std::function<void()> action);
    /// Blocks until the audio has arrived, and takes it; null when there is none.
    [[nodiscard]] pw::fs::TemporaryFileSpec Wait();
    /// Only once settled; null before.
    [[nodiscard]] pw::fs::TemporaryFileSpec Take();
    /// Why no file came, once settled; empty when one did, or when nobody said.
    [[nodiscard]] std::string GetFailure() const;

private:
    void Settle(pw::fs::TemporaryFileSpec file, std::string failure = {});

    mutable std::mutex mMutex;
    std::condition_variable mSettledChanged;
    bool mSettled = false;
    pw::fs::TemporaryFileSpec mFile;
    std::string mFailure;
    std::function<void()> mWhenSettled;
};
