#pragma once

#include "core/PWPlug.h"
#include "core/scheduling/PWClock.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "script/cast/PWVoiceSpec.h"
#include "speech/PWSpeechCallbackObject.h"
#include "speech/PWSpeechClip.h"
#include "speech/PWSpeechOutput.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// The system's voices, spoken by espeak-ng into memory and handed to an output. The synthesiser keeps global
/// state, so one serial queue owns it; everything else, the callbacks too, happens on the UI thread.
///
/// A speech ends when the output says its clip has been heard through. Its words are timed by their places in the
/// clip from the moment it started or resumed playing, so a speech wakes the program for nothing but its words, and
/// only for a callback that follows them; others hear the words with the end. Events are always posted, never
/// delivered inside the call that started, paused or resumed the speech. A new speech or a stop drops the clip and
/// its events: each speech has a number, and what belongs to an older one is thrown away.
class PXTextToSpeechEngineImp : PWPeriodicAction {
public:
    using Gender = PWVoiceSpec::Gender;
    using Age = PWVoiceSpec::Age;

    struct Voice {
        /// As espeak-ng takes it: a language voice ("en-us"), and maybe a variant ("en-us+f3").
        std::string id;
        std::string name;
        Gender gender = Gender::All;
        Age age = Age::Adult;
    };

    static constexpr const char* kSynthesisQueue = "com.penwick.speech";

    /// Starts the synthesiser and lists its voices; without an output the clips play silently.
    /// Throws PWTextToSpeechException when it does not start or knows no voice.
    explicit PXTextToSpeechEngineImp(std::unique_ptr<PWSpeechOutput> output = nullptr);
    ~PXTextToSpeechEngineImp() override;

    /// Ids of the voices that match; Neutral and All match any gender, All any age, and an age off the scale adults.
    [[nodiscard]] std::vector<std::string> GetVoices(Gender gender, Age age) const;
    /// Empty when no voice has it.
    [[nodiscard]] std::string GetVoiceName(const std::string& id) const;
    [[nodiscard]] std::string GetVoiceIDFromName(const std::string& name) const;
    /// All for a voice that is not installed.
    [[nodiscard]] Age GetVoiceAge(const std::string& id) const;
    /// Male or Female, else All.
    [[nodiscard]] Gender GetVoiceGender(const std::string& id) const;

    /// Drops what was being spoken and starts on the text, which espeak-ng takes as plain text, no markup.
    void SpeakText(const std::string& text, const PWVoiceSpec& voice,
                   const std::shared_ptr<PWSpeechCallbackObject>& callback);
    /// Drops what was being spoken and plays the sound of an MP3 file, which has no words to tell. An empty path
    /// does nothing.
    void SpeakPremiumText(const std::string& path, const std::shared_ptr<PWSpeechCallbackObject>& callback);
    /// The stopped speech's callback object hears nothing more.
    void StopSpeaking();
    /// Only while speaking; what is pending waits until Resume().
    void Pause();
    void Resume();
    [[nodiscard]] bool IsPaused() const { return mPaused; }
    /// From SpeakText() until the end has been heard or the speech was stopped, pauses included.
    [[nodiscard]] bool IsSpeaking() const { return mSynthesising || mClip; }
    [[nodiscard]] std::string GetSilenceReason() const { return mOutput->GetSilenceReason(); }

    /// Nothing to change: no markup goes in front of the text, so word offsets are the caller's own.
    [[nodiscard]] std::string PrepareText(std::string text) const { return text; }

    /// The words a minute of a speed, and espeak-ng's pitch (0-100) of a pitch. Values off the scale count as
    /// the highest.
    [[nodiscard]] static int GetWordsPerMinute(PWVoiceSpec::Speed speed);
    [[nodiscard]] static int GetPitchLevel(PWVoiceSpec::Pitch pitch);
    /// The user's language as espeak-ng names languages ("en-us"), from the locale's settings.
    [[nodiscard]] static std::string GetUserLanguage();

    /// One text on its way through the synthesiser.
    struct Synthesis;

private:
    [[nodiscard]] const Voice* FindVoice(const std::string& id) const;
    void DropSpeech();
    void ClipReady(std::uint32_t speech, std::shared_ptr<const PWSpeechClip> clip);
    /// Starts the words' clock from what the output has played so far, and waits for the next word.
    void StartWordClock();
    void ScheduleNextWord();
    /// Tells the words up to the frame; false when a callback stopped, paused or replaced the speech meanwhile.
    bool TellWordsUpTo(std::int64_t frame);
    void ClipHeard();
    void PerformAction() override;
    void FinishSpeech();

    std::vector<Voice> mVoices;
    std::unique_ptr<PWSpeechOutput> mOutput;
    PWSocket<PWSpeechCallbackObject> mCallback;
    /// The current speech, which the synthesis queue also reads to give up on speeches that were dropped.
    std::shared_ptr<std::atomic<std::uint32_t>> mSpeech = std::make_shared<std::atomic<std::uint32_t>>(0);
    /// What posted results hold to find this engine; reset first on the way out.
    std::shared_ptr<PXTextToSpeechEngineImp*> mSelf;
    bool mSynthesising = false;
    bool mPaused = false;
    std::shared_ptr<const PWSpeechClip> mClip;
    std::size_t mNextWord = 0;
    /// When the clip would have begun had it played without a pause; set while it plays.
    PWTicks mClipClockStart = 0;
    /// The output has told that the clip was heard through, while paused: it ends on Resume().
    bool mClipHeard = false;
    PWPeriodicActionFactory::Invoker mTimer;
};
