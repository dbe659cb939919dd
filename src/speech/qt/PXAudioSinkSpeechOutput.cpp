#include "speech/qt/PXAudioSinkSpeechOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;

} // namespace

/// One clip on its way to the device, on the sound thread. The buffer reads the clip's samples in place.
///
/// The clip has been heard through once it has been let play for as long as it lasts, by the clock, and the sink has
/// handed all of it to the server and gone idle, and either the server says it has played that much or the server
/// has had time to play all that the sink's buffer held then. The clock keeps a server that tells its time in leaps
/// from ending a clip early; the server's time waits for a device's own delay; the buffer keeps a server whose time
/// stands still from holding the read up.
struct PXAudioSinkSpeechOutput::Sink {
    std::shared_ptr<const PWSpeechClip> clip;
    QBuffer buffer;
    std::unique_ptr<QAudioSink> sink;
    /// Runs while the clip is let play.
    QElapsedTimer playing;
    std::int64_t playedBefore = 0;
    /// The time played when the sink was first seen idle with all of the clip handed over.
    std::optional<std::int64_t> handedOverAt;
    /// Set for the next moment at which the clip may be over.
    QTimer check;
    std::function<void()> tellHeard;
    bool told = false;

    Sink() = default;
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    /// The sink goes first, and says nothing more on its way out.
    ~Sink() {
        if (sink) {
            sink->disconnect();
            sink->stop();
            sink.reset();
        }
    }

    [[nodiscard]] std::int64_t GetLength() const {
        return clip->GetFrameCount() * kMicrosecondsPerSecond / clip->sampleRate;
    }
    [[nodiscard]] std::int64_t GetPlayedTime() const {
        return playedBefore + (playing.isValid() ? playing.nsecsElapsed() / 1000 : 0);
    }
    [[nodiscard]] bool HasFailed() const {
        const QAudio::Error error = sink->error();
        return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
    }
    /// The time that the sink's buffer holds.
    [[nodiscard]] std::int64_t GetBufferTime() const {
        return sink->bufferSize() / static_cast<qsizetype>(sizeof(std::int16_t)) * kMicrosecondsPerSecond /
               clip->sampleRate;
    }

    void Play() {
        if (!playing.isValid())
            playing.start();
        Check();
    }
    void Hold() {
        playedBefore = GetPlayedTime();
        playing.invalidate();
        check.stop();
    }

    /// Tells the end once it has come, or sets the timer for when it may have.
    void Check() {
        if (told || !playing.isValid())
            return;
        if (!handedOverAt && sink->state() == QAudio::IdleState && buffer.atEnd())
            handedOverAt = GetPlayedTime();
        std::int64_t wait = GetLength() - GetPlayedTime();
        if (wait <= 0 && !HasFailed()) {
            // Not yet handed over: the sink's turning idle checks again.
            if (!handedOverAt)
                return;
            wait = std::min<std::int64_t>(GetLength() - sink->processedUSecs(),
                                          *handedOverAt + GetBufferTime() - GetPlayedTime());
        }
        if (wait > 0 && !HasFailed()) {
            check.start(static_cast<int>((wait + 999) / 1000));
            return;
        }
        told = true;
        tellHeard();
    }
};

PXAudioSinkSpeechOutput::PXAudioSinkSpeechOutput() {
    mSilent.SetHeardHandler([this] { TellHeard(); });
}

PXAudioSinkSpeechOutput::~PXAudioSinkSpeechOutput() {
    Stop();
    if (mThread) {
        mThread->quit();
        mThread->wait();
    }
}

void PXAudioSinkSpeechOutput::StartThread() {
    if (mThread)
        return;
    mThread = std::make_unique<QThread>();
    mThread->setObjectName("Penwick sound");
    mContext = std::make_unique<QObject>();
    mContext->moveToThread(mThread.get());
    mThread->start();
}

template <typename Work>
void PXAudioSinkSpeechOutput::RunOnSoundThread(Work work) const {
    QMetaObject::invokeMethod(mContext.get(), std::move(work), Qt::BlockingQueuedConnection);
}

void PXAudioSinkSpeechOutput::Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) {
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(clip ? clip->sampleRate : 0);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!clip || clip->samples.empty() || device.isNull() || !format.isValid() || !device.isFormatSupported(format)) {
        mSilent.Start(std::move(clip), suspended);
        return;
    }
    StartThread();
    const std::uint32_t number = ++mClipNumber;
    bool started = false;
    RunOnSoundThread([&] {
        auto sink = std::make_unique<Sink>();
        sink->clip = clip;
        const auto bytes = static_cast<qsizetype>(clip->samples.size() * sizeof(std::int16_t));
        sink->buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(clip->samples.data()), bytes));
        sink->buffer.open(QIODevice::ReadOnly);
        sink->sink = std::make_unique<QAudioSink>(device, format);
        Sink* const self = sink.get();
        sink->check.setSingleShot(true);
        sink->check.setTimerType(Qt::PreciseTimer);
        QObject::connect(&sink->check, &QTimer::timeout, &sink->check, [self] { self->Check(); });
        QObject::connect(sink->sink.get(), &QAudioSink::stateChanged, sink->sink.get(), [self] { self->Check(); });
        sink->tellHeard = [this, number] {
            QMetaObject::invokeMethod(
                &mReceiver, [this, number] { ClipHeard(number); }, Qt::QueuedConnection);
        };
        sink->sink->start(&sink->buffer);
        if (sink->sink->error() != QAudio::NoError)
            return;
        if (suspended)
            sink->sink->suspend();
        mSink = std::move(sink);
        if (!suspended)
            mSink->Play();
        started = true;
    });
    mAudible = started;
    if (!started)
        mSilent.Start(std::move(clip), suspended);
}

void PXAudioSinkSpeechOutput::Stop() {
    if (mAudible) {
        RunOnSoundThread([this] { mSink.reset(); });
        mAudible = false;
    }
    mSilent.Stop();
}

void PXAudioSinkSpeechOutput::Suspend() {
    if (mAudible)
        RunOnSoundThread([this] {
            mSink->sink->suspend();
            mSink->Hold();
        });
    else
        mSilent.Suspend();
}

void PXAudioSinkSpeechOutput::Resume() {
    if (mAudible)
        RunOnSoundThread([this] {
            mSink->sink->resume();
            mSink->Play();
        });
    else
        mSilent.Resume();
}

void PXAudioSinkSpeechOutput::ClipHeard(std::uint32_t clip) {
    if (mAudible && clip == mClipNumber)
        TellHeard();
}

bool PXAudioSinkSpeechOutput::HasOutputDevice() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool PXAudioSinkSpeechOutput::IsAudible() const {
    return mAudible;
}

std::int64_t PXAudioSinkSpeechOutput::GetPlayedFrames() const {
    if (!mAudible)
        return mSilent.GetPlayedFrames();
    std::int64_t frames = 0;
    RunOnSoundThread([&] {
        const Sink& sink = *mSink;
        frames = sink.told ? sink.clip->GetFrameCount()
                           : std::min(sink.GetPlayedTime() * sink.clip->sampleRate / kMicrosecondsPerSecond,
                                      sink.clip->GetFrameCount());
    });
    return frames;
}
