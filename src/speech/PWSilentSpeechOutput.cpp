#include "speech/PWSilentSpeechOutput.h"

#include <algorithm>

void PWSilentSpeechOutput::Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) {
    mClip = std::move(clip);
    mPlayedBefore = 0;
    mResumedAt.reset();
    if (!suspended)
        mResumedAt = PWClock::Now();
}

void PWSilentSpeechOutput::Stop() {
    mClip.reset();
    mPlayedBefore = 0;
    mResumedAt.reset();
}

void PWSilentSpeechOutput::Suspend() {
    mPlayedBefore = GetPlayedTicks();
    mResumedAt.reset();
}

void PWSilentSpeechOutput::Resume() {
    if (!mResumedAt)
        mResumedAt = PWClock::Now();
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
