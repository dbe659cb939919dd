#include "speech/qt/PXAudioSinkSpeechOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <algorithm>

/// One clip on its way to the device. The buffer reads the clip's samples in place.
struct PXAudioSinkSpeechOutput::Sink {
    QBuffer buffer;
    std::unique_ptr<QAudioSink> sink;
};

PXAudioSinkSpeechOutput::PXAudioSinkSpeechOutput() = default;

PXAudioSinkSpeechOutput::~PXAudioSinkSpeechOutput() {
    Stop();
}

void PXAudioSinkSpeechOutput::Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) {
    Stop();
    mClip = clip;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(clip ? clip->sampleRate : 0);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!clip || clip->samples.empty() || device.isNull() || !format.isValid() || !device.isFormatSupported(format)) {
        mSilent.Start(std::move(clip), suspended);
        return;
    }
    auto sink = std::make_unique<Sink>();
    sink->buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(clip->samples.data()),
                                                 static_cast<qsizetype>(clip->samples.size() * sizeof(std::int16_t))));
    sink->buffer.open(QIODevice::ReadOnly);
    sink->sink = std::make_unique<QAudioSink>(device, format);
    sink->sink->start(&sink->buffer);
    if (sink->sink->error() != QAudio::NoError) {
        mSilent.Start(std::move(clip), suspended);
        return;
    }
    if (suspended)
        sink->sink->suspend();
    mSink = std::move(sink);
}

void PXAudioSinkSpeechOutput::Stop() {
    if (mSink) {
        mSink->sink->stop();
        mSink.reset();
    }
    mSilent.Stop();
    mClip.reset();
}

void PXAudioSinkSpeechOutput::Suspend() {
    if (mSink)
        mSink->sink->suspend();
    else
        mSilent.Suspend();
}

void PXAudioSinkSpeechOutput::Resume() {
    if (mSink)
        mSink->sink->resume();
    else
        mSilent.Resume();
}

bool PXAudioSinkSpeechOutput::HasOutputDevice() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool PXAudioSinkSpeechOutput::IsAudible() const {
    return mSink != nullptr;
}

std::int64_t PXAudioSinkSpeechOutput::GetPlayedFrames() const {
    if (!mSink)
        return mSilent.GetPlayedFrames();
    if (!mClip || mClip->sampleRate <= 0)
        return 0;
    // A sink that has run dry, or failed on the way, has done all it will.
    if ((mSink->sink->state() == QAudio::IdleState && mSink->buffer.atEnd()) || mSink->sink->error() != QAudio::NoError)
        return mClip->GetFrameCount();
    const std::int64_t frames = mSink->sink->processedUSecs() * mClip->sampleRate / 1'000'000;
    return std::clamp<std::int64_t>(frames, 0, mClip->GetFrameCount());
}
