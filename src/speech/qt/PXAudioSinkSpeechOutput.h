#pragma once

#include "speech/PWSilentSpeechOutput.h"

#include <memory>

/// Plays clips on the desktop's default sound output. Where there is none, or it will not take a clip's format,
/// that clip plays silently by the clock instead, so that a read goes on and ends all the same.
class PXAudioSinkSpeechOutput : public PWSpeechOutput {
public:
    PXAudioSinkSpeechOutput();
    ~PXAudioSinkSpeechOutput() override;

    void Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) override;
    void Stop() override;
    void Suspend() override;
    void Resume() override;
    [[nodiscard]] std::int64_t GetPlayedFrames() const override;

    /// Whether the desktop has a sound output at all.
    [[nodiscard]] static bool HasOutputDevice();
    /// Whether the clip under way is being heard, as against played silently.
    [[nodiscard]] bool IsAudible() const;

private:
    struct Sink;

    std::unique_ptr<Sink> mSink;
    std::shared_ptr<const PWSpeechClip> mClip;
    PWSilentSpeechOutput mSilent;
};
