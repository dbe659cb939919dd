#pragma once

#include "speech/PWSilentSpeechOutput.h"
#include "speech/PWSpeechCallbackObject.h"
#include "speech/PWTextToSpeechEngine.h"
#include "tests/core/support/DrivenScheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A clip of the given length at the engine's rate, every sample at one level (0 is silence).
[[nodiscard]] std::shared_ptr<const PWSpeechClip> MakeSpeechClip(int milliseconds, std::int16_t level);

/// Plays silently, and keeps the clip it was last given for the test to look at.
class RecordingSpeechOutput : public PWSilentSpeechOutput {
public:
    void Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) override {
        *mLastClip = clip;
        PWSilentSpeechOutput::Start(std::move(clip), suspended);
    }

    /// Tells the engine that the clip has been heard, as an output whose end crossed a pause on its way would.
    void TellHeardNow() const { TellHeard(); }

    /// Shared, since the engine owns the output.
    std::shared_ptr<std::shared_ptr<const PWSpeechClip>> mLastClip =
        std::make_shared<std::shared_ptr<const PWSpeechClip>>();
};

/// Writes down what it hears: each word as the text it covers, and "end".
class SpeechListener : public PWSpeechCallbackObject {
public:
    explicit SpeechListener(std::u16string text) : mText(std::move(text)) {}

    bool FinishedSpeaking() override {
        mHeard.push_back("end");
        return false;
    }
    void WordBoundary(PWGenericRange<int> word) override;

    std::vector<std::string> mHeard;

private:
    std::u16string mText;
};

/// A speech engine on the clock that the test drives, its language American English.
class SpeechTest : public testing::Test {
protected:
    SpeechTest();
    ~SpeechTest() override;

    [[nodiscard]] PWTextToSpeechEngine& Engine() { return *mEngine; }
    [[nodiscard]] const std::shared_ptr<const PWSpeechClip>& LastClip() const { return *mLastClip; }
    /// The engine's, which owns it.
    [[nodiscard]] RecordingSpeechOutput& Output() const { return *mOutput; }

    /// Speaks the text with the voice, and hands back who listens.
    std::shared_ptr<SpeechListener> Speak(const std::string& text, const PWVoiceSpec& voice = {});
    /// Lets the synthesis queue work until the clip of the speech under way reaches the output.
    void WaitForClip();
    /// Lets the clock and the synthesis queue run until the condition holds, for a few seconds at most.
    void RunUntil(const std::function<bool()>& condition);
    /// Milliseconds that the last clip lasts, rounded up.
    [[nodiscard]] PWTicks ClipLength() const;

    DrivenScheduler mScheduler;

private:
    std::optional<std::string> mSavedLanguage;
    std::shared_ptr<std::shared_ptr<const PWSpeechClip>> mLastClip;
    RecordingSpeechOutput* mOutput = nullptr;
    std::unique_ptr<PWTextToSpeechEngine> mEngine;
};

/// Sets an environment variable for as long as it lives.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string mName;
    std::optional<std::string> mSaved;
};
