#pragma once

#include "speech/PWSilentSpeechOutput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class PWAudibleOutput;

/// Plays clips on the desktop's default sound output. Where there is none, or it will not take a clip's format, or
/// the program's sound module cannot be loaded, that clip plays silently by the clock instead, so that a read goes
/// on and ends all the same.
///
/// The sound itself is the sound module's, loaded when the first clip is to be heard, with the sound libraries that
/// it brings; see PWAudibleOutput for how it plays.
class PXAudioSinkSpeechOutput : public PWSpeechOutput {
public:
    PXAudioSinkSpeechOutput();
    ~PXAudioSinkSpeechOutput() override;
    PXAudioSinkSpeechOutput(const PXAudioSinkSpeechOutput&) = delete;
    PXAudioSinkSpeechOutput& operator=(const PXAudioSinkSpeechOutput&) = delete;

    void Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) override;
    void Stop() override;
    void Suspend() override;
    void Resume() override;
    /// By the time the clip has been let play, up to its end.
    [[nodiscard]] std::int64_t GetPlayedFrames() const override;
    /// Without a sound output, or without the sound module, says which is missing.
    [[nodiscard]] std::string GetSilenceReason() const override;

    /// Whether the desktop has a sound output at all; false, too, where the sound module cannot be loaded.
    [[nodiscard]] static bool HasOutputDevice();
    /// Tests of the program on machines with and without sound answer for the desktop; an empty check asks it.
    static void SetDeviceCheck(std::function<bool()> check);
    /// Whether the clip under way is being heard, as against played silently.
    [[nodiscard]] bool IsAudible() const;

    using RefusedHandler = std::function<void(const std::string& reason)>;
    /// Called on the UI thread, never inside a call to the output, when the sound output will not take a clip that
    /// was to be heard, which then plays silently: once, with the reason for the writer, until a clip is heard again.
    void SetRefusedHandler(RefusedHandler handler) { mRefused = std::move(handler); }

private:
    /// The sound module's output, made at the first clip that has sound; null where the module cannot be had.
    PWAudibleOutput* GetAudible();

    std::unique_ptr<PWAudibleOutput> mAudible;
    bool mAudibleTried = false;
    /// Whether mAudible plays the clip under way. The UI thread's own.
    bool mPlaysAudibly = false;
    PWSilentSpeechOutput mSilent;
    RefusedHandler mRefused;
    /// Whether a refusal has been told since a clip was last heard.
    bool mRefusalTold = false;
};
