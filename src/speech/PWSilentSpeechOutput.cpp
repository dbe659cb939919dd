#include "speech/PWSilentSpeechOutput.h"

#include <algorithm>

void PWSilentSpeechOutput::Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) {
    mClip = std::move(clip);
    mPlayedBefore = 0;
    mResumedAt.reset();
    mEnd.reset();
    if (!suspended)
        Resume();
}

void PWSilentSpeechOutput::Stop() {
    mClip.reset();
    mPlayedBefore = 0;
    mResumedAt.reset();
    mEnd.reset();
}

void PWSilentSpeechOutput::Suspend() {
    mPlayedBefore = GetPlayedTicks();
    mResumedAt.reset();
    mEnd.reset();
}

void PWSilentSpeechOutput::Resume() {
    if (mResumedAt)
        return;
    mResumedAt = PWClock::Now();
    WaitForTheEnd();
}

PWTicks PWSilentSpeechOutput::GetPlayedTicks() const {
    return mPlayedBefore + (mResumedAt ? PWClock::Now() - *mResumedAt : 0);
}

std::int64_t PWSilentSpeechOutput::GetPlayedFrames() const {
    if (!mClip || mClip->sampleRate <= 0)
        return 0;
    const std::int64_t frames = GetPlayedTicks() * mClip->sampleRate / PWClock::kTicksPerSecond;
    return std::min(frames, mClip->GetFrameCount());
}

void PWSilentSpeechOutput::WaitForTheEnd() {
    if (!mClip)
        return;
    // The first tick at which every frame counts as played; a clip without a rate has nothing to play.
    const std::int64_t rate = mClip->sampleRate;
    const PWTicks length =
        rate > 0 ? (mClip->GetFrameCount() * PWClock::kTicksPerSecond + rate - 1) / rate : PWTicks{0};
    const auto delay = static_cast<int>(std::max<PWTicks>(length - GetPlayedTicks(), 0));
    mEnd = PWPeriodicActionFactory::GetInstance()->CreateOneShotTimerInvoker(this, delay);
}

void PWSilentSpeechOutput::PerformAction() {
    mEnd.reset();
    TellHeard();
}
