#include "tests/speech/support/SpeechTest.h"

#include "core/strings/PWStringUtils.h"

#include <chrono>
#include <cstdlib>
#include <thread>

std::shared_ptr<const PWSpeechClip> MakeSpeechClip(int milliseconds, std::int16_t level) {
    constexpr int kRate = 22050;
    auto clip = std::make_shared<PWSpeechClip>();
    clip->sampleRate = kRate;
    clip->samples.assign(static_cast<std::size_t>(kRate * milliseconds / 1000), level);
    return clip;
}

void SpeechListener::WordBoundary(PWGenericRange<int> word) {
    const auto start = static_cast<std::size_t>(word.start);
    mHeard.push_back(start <= mText.size() && word.end >= word.start
                         ? PWStringUtils::GetUTF8FromWideChars(mText.substr(start, word.GetLength()))
                         : "?");
}

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : mName(name) {
    if (const char* saved = std::getenv(name))
        mSaved = saved;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (mSaved)
        setenv(mName.c_str(), mSaved->c_str(), 1);
    else
        unsetenv(mName.c_str());
}

SpeechTest::SpeechTest() {
    const ScopedEnvironment all("LC_ALL", "en_US.UTF-8");
    auto output = std::make_unique<RecordingSpeechOutput>();
    mLastClip = output->mLastClip;
    mOutput = output.get();
    mEngine = std::make_unique<PWTextToSpeechEngine>(std::move(output));
}

SpeechTest::~SpeechTest() = default;

std::shared_ptr<SpeechListener> SpeechTest::Speak(const std::string& text, const PWVoiceSpec& voice) {
    auto listener = std::make_shared<SpeechListener>(PWStringUtils::GetWStringFromUTF8(text));
    mLastClip->reset();
    mEngine->SpeakText(text, voice, listener);
    return listener;
}

void SpeechTest::WaitForClip() {
    constexpr int kTries = 2000;
    for (int i = 0; i < kTries && !*mLastClip; ++i) {
        mScheduler.Advance(0);
        if (!*mLastClip)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(*mLastClip) << "the synthesiser made no clip";
}

void SpeechTest::RunUntil(const std::function<bool()>& condition) {
    constexpr int kTries = 2000;
    constexpr PWTicks kStep = 1000;
    for (int i = 0; i < kTries && !condition(); ++i) {
        mScheduler.Advance(kStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

PWTicks SpeechTest::ClipLength() const {
    const PWSpeechClip& clip = **mLastClip;
    return (clip.GetFrameCount() * PWClock::kTicksPerSecond + clip.sampleRate - 1) / clip.sampleRate;
}
