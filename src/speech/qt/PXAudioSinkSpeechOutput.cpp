#include "speech/qt/PXAudioSinkSpeechOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>

/// One clip on its way to the device. The buffer reads the clip's samples in place.
struct PXAudioSinkSpeechOutput::Sink {
    std::shared_ptr<const PWSpeechClip> clip;
    QBuffer buffer;
    std::unique_ptr<QAudioSink> sink;

    /// Frames heard so far.
    [[nodiscard]] std::int64_t GetPlayedFrames() const {
        if (clip->sampleRate <= 0)
            return 0;
        // A sink that has run dry, or failed on the way, has done all it will.
        if ((sink->state() == QAudio::IdleState && buffer.atEnd()) || sink->error() != QAudio::NoError)
            return clip->GetFrameCount();
        const std::int64_t frames = sink->processedUSecs() * clip->sampleRate / 1'000'000;
        return std::clamp<std::int64_t>(frames, 0, clip->GetFrameCount());
    }
};

PXAudioSinkSpeechOutput::PXAudioSinkSpeechOutput() = default;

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
    bool started = false;
    RunOnSoundThread([&] {
        auto sink = std::make_unique<Sink>();
        sink->clip = clip;
        sink->buffer.setData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(clip->samples.data()),
                                    static_cast<qsizetype>(clip->samples.size() * sizeof(std::int16_t))));
        sink->buffer.open(QIODevice::ReadOnly);
        sink->sink = std::make_unique<QAudioSink>(device, format);
        sink->sink->start(&sink->buffer);
        if (sink->sink->error() != QAudio::NoError)
            return;
        if (suspended)
            sink->sink->suspend();
        mSink = std::move(sink);
        started = true;
    });
    mAudible = started;
    if (!started)
        mSilent.Start(std::move(clip), suspended);
}

void PXAudioSinkSpeechOutput::Stop() {
    if (mAudible) {
        RunOnSoundThread([this] {
            mSink->sink->stop();
            mSink.reset();
        });
        mAudible = false;
    }
    mSilent.Stop();
}

void PXAudioSinkSpeechOutput::Suspend() {
    if (mAudible)
        RunOnSoundThread([this] { mSink->sink->suspend(); });
    else
        mSilent.Suspend();
}

void PXAudioSinkSpeechOutput::Resume() {
    if (mAudible)
        RunOnSoundThread([this] { mSink->sink->resume(); });
    else
        mSilent.Resume();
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
    RunOnSoundThread([&] { frames = mSink->GetPlayedFrames(); });
    return frames;
}
