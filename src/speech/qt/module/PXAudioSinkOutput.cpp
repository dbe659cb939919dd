// The desktop's sound output through Qt Multimedia, in a module of its own: Qt Multimedia brings the sound server's
// libraries, which only a table read needs, and the program loads this when it first plays a clip aloud.
#include "speech/PWSoundLibrary.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
/// How often the sound thread hands samples over and looks at the server's time while a clip plays.
constexpr int kFeedMilliseconds = 20;
/// How long a stream that plays nothing is kept for the next clip of a read.
constexpr int kIdleStreamMilliseconds = 1500;
/// How long past a clip's length, by the clock, a server whose time stands still may hold the read up.
constexpr std::int64_t kStuckServerMicroseconds = 3 * kMicrosecondsPerSecond;

/// The one stream to the sound server that the clips of a read are appended to, on the sound thread. A new stream
/// can wait a long while before the server takes more than its first part, so it is kept from one clip to the next;
/// it goes when a clip is dropped before its end (which silences it at once) or after a while with nothing to play.
struct Stream {
    QAudioFormat format;
    std::unique_ptr<QAudioSink> sink;
    QIODevice* device = nullptr;
    /// The server's time, in frames, at which what has been handed over so far ends. The server's time runs on
    /// while the stream has nothing to play, so a clip handed over after such a gap begins later than that.
    std::int64_t handedFrames = 0;

    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        if (sink) {
            sink->disconnect();
            sink->stop();
        }
    }

    [[nodiscard]] bool HasFailed() const {
        const QAudio::Error error = sink->error();
        return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
    }
    /// Frames that the server has taken from the stream so far.
    [[nodiscard]] std::int64_t GetTakenFrames() const {
        return (sink->processedUSecs() * format.sampleRate() + kMicrosecondsPerSecond / 2) / kMicrosecondsPerSecond;
    }
};

/// One clip on its way to the device, on the sound thread: its samples are appended to the stream as the server
/// makes room for them.
///
/// The clip's sound begins once the server has taken the stream past the clip's first frame, and the clip has been
/// heard through once the server has taken all of it and it has sounded for as long as it lasts, by the clock, from
/// that beginning. The server's time alone will not do: a server may take a stream's samples well ahead of playing
/// them, and the read would then run ahead of what is heard. A server whose time stands still holds the read up for
/// a few seconds at most.
struct Sink {
    std::shared_ptr<const PWSpeechClip> clip;
    Stream* stream = nullptr;
    /// Where the clip begins in the stream, and how much of it has been handed over.
    std::int64_t firstFrame = 0;
    std::int64_t handedFrames = 0;
    /// Runs while the clip is let play.
    QElapsedTimer playing;
    std::int64_t letPlayBefore = 0;
    /// Runs while the clip's sound is heard, from its beginning.
    QElapsedTimer sounding;
    std::int64_t soundedBefore = 0;
    bool begun = false;
    QTimer feed;
    std::function<void()> tellHeard;
    bool told = false;

    Sink() = default;
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    [[nodiscard]] std::int64_t GetLength() const {
        return clip->GetFrameCount() * kMicrosecondsPerSecond / clip->sampleRate;
    }
    [[nodiscard]] static std::int64_t Elapsed(const QElapsedTimer& timer, std::int64_t before) {
        return before + (timer.isValid() ? timer.nsecsElapsed() / 1000 : 0);
    }
    /// The time of the clip heard so far.
    [[nodiscard]] std::int64_t GetPlayedTime() const { return std::min(Elapsed(sounding, soundedBefore), GetLength()); }

    void Play() {
        if (told)
            return;
        if (!playing.isValid())
            playing.start();
        if (begun && !sounding.isValid())
            sounding.start();
        Feed();
        feed.start(kFeedMilliseconds);
    }
    void Hold() {
        letPlayBefore = Elapsed(playing, letPlayBefore);
        playing.invalidate();
        soundedBefore = Elapsed(sounding, soundedBefore);
        sounding.invalidate();
        feed.stop();
    }

    /// Hands over what the server has room for and tells the end once it has been heard.
    void Feed() {
        if (told || !playing.isValid())
            return;
        const std::int64_t frames = clip->GetFrameCount();
        while (handedFrames < frames && !stream->HasFailed()) {
            qsizetype room = stream->sink->bytesFree() / static_cast<qsizetype>(sizeof(std::int16_t));
            // The server ran dry and played silence meanwhile: what is handed over next would go where it has
            // already been, so silence fills that first.
            const std::int64_t behind = stream->GetTakenFrames() - (firstFrame + handedFrames);
            if (behind > 0 && room > 0) {
                const std::int64_t gap = std::min<std::int64_t>(behind, room);
                const QByteArray silence(static_cast<qsizetype>(gap * 2), 0);
                const qint64 padded = stream->device->write(silence);
                if (padded <= 0)
                    break;
                firstFrame += padded / 2;
                stream->handedFrames = firstFrame + handedFrames;
                room -= padded / 2;
            }
            const std::int64_t count = std::min<std::int64_t>(room, frames - handedFrames);
            if (count <= 0)
                break;
            const qint64 written =
                stream->device->write(reinterpret_cast<const char*>(clip->samples.data() + handedFrames),
                                      static_cast<qint64>(count * static_cast<std::int64_t>(sizeof(std::int16_t))));
            if (written <= 0)
                break;
            const std::int64_t writtenFrames = written / static_cast<qint64>(sizeof(std::int16_t));
            handedFrames += writtenFrames;
            stream->handedFrames = firstFrame + handedFrames;
        }
        const std::int64_t taken = stream->GetTakenFrames();
        if (!begun && taken > firstFrame) {
            begun = true;
            sounding.start();
        }
        const bool over = handedFrames == frames && taken >= firstFrame + frames && GetPlayedTime() >= GetLength();
        const bool stuck = Elapsed(playing, letPlayBefore) >= GetLength() + kStuckServerMicroseconds;
        if (over || stuck || stream->HasFailed()) {
            told = true;
            feed.stop();
            tellHeard();
        }
    }
};

/// Plays clips on the desktop's default sound output, appended to one stream, on a thread of its own which it wakes
/// as often as it feeds the sound server; the UI thread hears of it once a clip, when its end has been heard, and
/// otherwise only when it asks. Every call waits for that thread to have done it, so that a stopped clip is let go
/// of, and a suspended one holds still, by the time the call returns.
class AudioSinkOutput final : public PWAudibleOutput {
public:
    AudioSinkOutput() = default;
    AudioSinkOutput(const AudioSinkOutput&) = delete;
    AudioSinkOutput& operator=(const AudioSinkOutput&) = delete;

    ~AudioSinkOutput() override {
        Stop();
        if (mThread) {
            RunOnSoundThread([this] {
                mIdleStream.reset();
                mStream.reset();
            });
            mThread->quit();
            mThread->wait();
        }
    }

    bool Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended, std::function<void()> heard) override;
    void Stop() override;
    void Suspend() override;
    void Resume() override;
    [[nodiscard]] std::int64_t GetPlayedFrames() const override;

private:
    /// Starts the sound thread the first time a clip is heard.
    void StartThread();
    /// Runs the work on the sound thread and waits for it.
    template <typename Work>
    void RunOnSoundThread(Work work) const {
        QMetaObject::invokeMethod(mContext.get(), std::move(work), Qt::BlockingQueuedConnection);
    }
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
    /// Told once, when the clip under way has been heard through.
    std::function<void()> mHeard;
};

void AudioSinkOutput::StartThread() {
    if (mThread)
        return;
    mThread = std::make_unique<QThread>();
    mThread->setObjectName("Penwick sound");
    mContext = std::make_unique<QObject>();
    mContext->moveToThread(mThread.get());
    mThread->start();
    RunOnSoundThread([this] {
        mIdleStream = std::make_unique<QTimer>();
        mIdleStream->setSingleShot(true);
        QObject::connect(mIdleStream.get(), &QTimer::timeout, mContext.get(), [this] {
            if (!mSink)
                mStream.reset();
        });
    });
}

bool AudioSinkOutput::Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended, std::function<void()> heard) {
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(clip ? clip->sampleRate : 0);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!clip || clip->samples.empty() || device.isNull() || !format.isValid() || !device.isFormatSupported(format))
        return false;
    StartThread();
    const std::uint32_t number = ++mClipNumber;
    bool started = false;
    RunOnSoundThread([&] {
        mIdleStream->stop();
        if (mStream && (mStream->format != format || mStream->HasFailed()))
            mStream.reset();
        if (!mStream) {
            auto stream = std::make_unique<Stream>();
            stream->format = format;
            stream->sink = std::make_unique<QAudioSink>(device, format);
            stream->device = stream->sink->start();
            if (!stream->device || stream->sink->error() != QAudio::NoError)
                return;
            mStream = std::move(stream);
        }
        auto sink = std::make_unique<Sink>();
        sink->clip = clip;
        sink->stream = mStream.get();
        sink->firstFrame = std::max(mStream->handedFrames, mStream->GetTakenFrames());
        Sink* const self = sink.get();
        sink->feed.setTimerType(Qt::PreciseTimer);
        QObject::connect(&sink->feed, &QTimer::timeout, &sink->feed, [self] { self->Feed(); });
        sink->tellHeard = [this, number] {
            QMetaObject::invokeMethod(
                &mReceiver, [this, number] { ClipHeard(number); }, Qt::QueuedConnection);
        };
        if (suspended)
            mStream->sink->suspend();
        else if (mStream->sink->state() == QAudio::SuspendedState)
            mStream->sink->resume();
        mSink = std::move(sink);
        if (!suspended)
            mSink->Play();
        started = true;
    });
    mAudible = started;
    if (started)
        mHeard = std::move(heard);
    return started;
}

void AudioSinkOutput::Stop() {
    mHeard = nullptr;
    if (!mAudible)
        return;
    RunOnSoundThread([this] {
        // A clip dropped before its end is silenced with its stream; after it, the stream waits for the next.
        if (!mSink->told)
            mStream.reset();
        mSink.reset();
        if (mStream)
            mIdleStream->start(kIdleStreamMilliseconds);
    });
    mAudible = false;
}

void AudioSinkOutput::Suspend() {
    if (mAudible)
        RunOnSoundThread([this] {
            mStream->sink->suspend();
            mSink->Hold();
        });
}

void AudioSinkOutput::Resume() {
    if (mAudible)
        RunOnSoundThread([this] {
            mStream->sink->resume();
            mSink->Play();
        });
}

void AudioSinkOutput::ClipHeard(std::uint32_t clip) {
    if (!mAudible || clip != mClipNumber || !mHeard)
        return;
    // Told once; what it does may start the next clip, which brings its own.
    const std::function<void()> heard = std::move(mHeard);
    mHeard = nullptr;
    heard();
}

std::int64_t AudioSinkOutput::GetPlayedFrames() const {
    if (!mAudible)
        return 0;
    std::int64_t frames = 0;
    RunOnSoundThread([&] {
        const Sink& sink = *mSink;
        frames = sink.told ? sink.clip->GetFrameCount()
                           : std::min(sink.GetPlayedTime() * sink.clip->sampleRate / kMicrosecondsPerSecond,
                                      sink.clip->GetFrameCount());
    });
    return frames;
}

class SoundLibrary final : public PWSoundLibrary {
public:
    [[nodiscard]] std::unique_ptr<PWAudibleOutput> MakeOutput() const override {
        return std::make_unique<AudioSinkOutput>();
    }
    [[nodiscard]] bool HasOutputDevice() const override { return !QMediaDevices::defaultAudioOutput().isNull(); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) const PWSoundLibrary* PWGetSoundLibrary() {
    static const SoundLibrary library;
    return &library;
}
