#pragma once

#include "speech/PWSpeechClip.h"

#include <cstdint>
#include <memory>

/// Where the speech engine sends its sound. It plays one clip at a time and says how much of it has been heard,
/// which is what paces the engine's word and end events. Used on the UI thread only.
class PWSpeechOutput {
public:
    virtual ~PWSpeechOutput() = default;

    /// Drops whatever was playing and starts the clip, or holds it at its start while suspended.
    virtual void Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) = 0;
    /// Drops the clip.
    virtual void Stop() = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    /// Frames of the current clip heard so far; 0 without a clip.
    [[nodiscard]] virtual std::int64_t GetPlayedFrames() const = 0;
};
