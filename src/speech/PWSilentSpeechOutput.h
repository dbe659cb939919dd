#pragma once

#include "core/scheduling/PWClock.h"

#include "speech/PWSpeechOutput.h"
#include <optional>

/// Plays a clip without sound, as fast as it would be heard, by the program's clock. A machine with no sound
/// device reads along all the same, and tests drive it with the clock.
class PWSilentSpeechOutput : public PWSpeechOutput {
public:
    void Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) override;
    void Stop() override;
    void Suspend() override;
    void Resume() override;
    [[nodiscard]] std::int64_t GetPlayedFrames() const override;

protected:
    [[nodiscard]] const std::shared_ptr<const PWSpeechClip>& GetClip() const { return mClip; }

private:
    [[nodiscard]] PWTicks GetPlayedTicks() const;

    std::shared_ptr<const PWSpeechClip> mClip;
    /// Time heard before the last resumption, and when that was; no start while suspended.
    PWTicks mPlayedBefore = 0;
    std::optional<PWTicks> mResumedAt;
};
