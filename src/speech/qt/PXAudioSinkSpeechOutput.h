#pragma once

#include "speech/PWSilentSpeechOutput.h"

#include <QObject>

#include <cstdint>
#include <memory>

class QThread;
class QTimer;

/// Plays clips on the desktop's default sound output. Where there is none, or it will not take a clip's format,
/// that clip plays silently by the clock instead, so that a read goes on and ends all the same.
///
/// The sound output lives on a thread of its own, which it wakes as often as it feeds the sound server; the UI
/// thread hears of it once a clip, when its end has been heard, and otherwise only when it asks. Every call waits for
/// that thread to have done it, so that a stopped clip is let go of, and a suspended one holds still, by the time
/// the call returns.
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

    /// Whether the desktop has a sound output at all.
    [[nodiscard]] static bool HasOutputDevice();
    /// Whether the clip under way is being heard, as against played silently.
    [[nodiscard]] bool IsAudible() const;

private:
    struct Stream;
    struct Sink;

    /// Starts the sound thread the first time a clip is heard.
    void StartThread();
    /// Runs the work on the sound thread and waits for it.
    template <typename Work>
    void RunOnSoundThread(Work work) const;
    /// On the UI thread: the sound thread has seen the end of that clip.
    void ClipHeard(std::uint32_t clip);

    std::unique_ptr<QThread> mThread;
    /// Lives on the sound thread; the work for it is sent there.
    std::unique_ptr<QObject> mContext;
    /// Lives on the UI thread; the sound thread tells it of ends, which go with it when the output goes.
    QObject mReceiver;
    /// Made, used and destroyed on the sound thread only, while the UI thread waits.
    std::unique_ptr<Stream> mStream;
    std::unique_ptr<Sink> mSink;
    /// Closes a stream that has been left with nothing to play.
    std::unique_ptr<QTimer> mIdleStream;
    /// Whether mSink holds a clip, and which one: an end told of another is stale. The UI thread's own.
    bool mAudible = false;
    std::uint32_t mClipNumber = 0;
    PWSilentSpeechOutput mSilent;
};
