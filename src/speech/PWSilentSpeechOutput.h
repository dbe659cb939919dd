#pragma once

#include "core/scheduling/PWClock.h"
#include "core/scheduling/PWPeriodicAction.h"

#include "speech/PWSpeechOutput.h"
#include <optional>

/// Plays a clip without sound, as fast as it would be heard, by the program's clock. A machine with no sound
/// device reads along all the same, and tests drive it with the clock. One timer, set for the clip's end while it
/// plays, tells that it has been heard.
class PWSilentSpeechOutput : public PWSpeechOutput, PWPeriodicAction {
public:
    void Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) override;
    void Stop() override;
    void Suspend() override;
    void Resume() override;
    [[nodiscard]] std::int64_t GetPlayedFrames() const override;

private:
    [[nodiscard]] PWTicks GetPlayedTicks() const;
    /// Sets the timer for the end of the clip, as the clock runs from now.
    void WaitForTheEnd();
    void PerformAction() override;

    std::shared_ptr<const PWSpeechClip> mClip;
    /// Time heard before the last resumption, and when that was; no start while suspended.
    PWTicks mPlayedBefore = 0;
    std::optional<PWTicks> mResumedAt;
    PWPeriodicActionFactory::Invoker mEnd;
};
