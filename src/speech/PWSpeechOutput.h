#pragma once

#include "speech/PWSpeechClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

/// What the writer is told, with the reason, where a table read would not be heard.
inline constexpr char kSpeechCannotBeHeard[] = "The table read cannot be heard.";
/// The same, where a voice was to be tried.
inline constexpr char kPreviewCannotBeHeard[] = "The voice cannot be heard.";

/// Where the speech engine sends its sound. It plays one clip at a time, says how much of it has been heard, and
/// tells once when the whole clip has been heard, which is what ends a speech. Used on the UI thread only.
class PWSpeechOutput {
public:
    using HeardHandler = std::function<void()>;

    virtual ~PWSpeechOutput() = default;

    /// Called on the UI thread, never inside a call to the output, once the current clip's last sample has been
    /// heard. Never for a clip that was stopped or replaced first; for a suspended one only when its end was heard
    /// just before it was suspended.
    void SetHeardHandler(HeardHandler handler) { mHeard = std::move(handler); }

    /// Drops whatever was playing and starts the clip, or holds it at its start while suspended.
    virtual void Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) = 0;
    /// Drops the clip.
    virtual void Stop() = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    /// Frames of the current clip heard so far; 0 without a clip.
    [[nodiscard]] virtual std::int64_t GetPlayedFrames() const = 0;
    /// Why what it plays cannot be heard, in a sentence or two for the writer; empty when it can, as far as it knows
    /// before it plays.
    [[nodiscard]] virtual std::string GetSilenceReason() const { return {}; }

protected:
    void TellHeard() const {
        if (mHeard)
            mHeard();
    }

private:
    HeardHandler mHeard;
};
