#pragma once

#include "script/cast/PWVoiceSpec.h"
#include "speech/PWSpeechCallbackObject.h"
#include "speech/PWSpeechOutput.h"

#include <memory>
#include <string>
#include <vector>

class PXTextToSpeechEngineImp;

/// The process's one speech engine, over the system's voices. The application makes it at start-up and deletes
/// it at shut-down; everything else finds it with GetTextToSpeechEngine(). Voice ids and names are the platform's,
/// texts to speak UTF-8. Used on the UI thread, where its callbacks arrive too.
class PWTextToSpeechEngine {
public:
    /// Throws the string "More than one text-to-speech object cannot be created." while another engine lives, and
    /// PWTextToSpeechException when the platform has no speech. Without an output the sound goes nowhere.
    explicit PWTextToSpeechEngine(std::unique_ptr<PWSpeechOutput> output = nullptr);
    virtual ~PWTextToSpeechEngine();
    PWTextToSpeechEngine(const PWTextToSpeechEngine&) = delete;
    PWTextToSpeechEngine& operator=(const PWTextToSpeechEngine&) = delete;

    /// The live engine, if there is one.
    [[nodiscard]] static PWTextToSpeechEngine* GetTextToSpeechEngine();
    /// Whether an engine has ever been made with the platform's speech; the table-read commands depend on it.
    [[nodiscard]] static bool IsTextToSpeechAvailable();

    /// Neutral and All match any gender, All any age.
    [[nodiscard]] std::vector<std::string> GetVoices(PWVoiceSpec::Gender gender, PWVoiceSpec::Age age) const;
    /// Empty when no installed voice has the id.
    [[nodiscard]] std::string GetVoiceName(const std::string& id) const;
    [[nodiscard]] std::string GetVoiceIDFromName(const std::string& name) const;
    /// How a file stores a voice: by its name where it is installed, else by the id as it came.
    [[nodiscard]] std::string GetVoiceNameOrID(const std::string& id) const;
    [[nodiscard]] std::string GetVoiceIDOrName(const std::string& text) const;
    [[nodiscard]] PWVoiceSpec::Age GetVoiceAge(const std::string& id) const;
    [[nodiscard]] PWVoiceSpec::Gender GetVoiceGender(const std::string& id) const;

    /// The spec itself when its voice is installed; otherwise the substitute voice at medium speed and normal pitch.
    /// Throws PWTextToSpeechException when there is no voice at all.
    [[nodiscard]] PWVoiceSpec ResolveVoiceSpec(const PWVoiceSpec& spec) const;
    /// The spec's voice when it is installed, else the first of its gender and age, of its gender, or at all.
    [[nodiscard]] std::string FindVoiceID(const PWVoiceSpec& spec) const;

    /// Starts speaking and returns at once; the callback object, held weakly, hears the words and the end.
    /// With no voice at all nothing is spoken and nothing heard.
    void SpeakText(const std::string& text, const PWVoiceSpec& spec,
                   const std::shared_ptr<PWSpeechCallbackObject>& callback);
    /// Plays an MP3 file, read whole before this returns, and tells the callback object when it has been heard.
    /// A file that does not decode is over at once.
    void SpeakPremiumText(const std::string& path, const std::shared_ptr<PWSpeechCallbackObject>& callback);
    void StopSpeaking();
    void Pause();
    void Resume();
    [[nodiscard]] bool IsPaused() const;
    [[nodiscard]] bool IsSpeaking() const;
    /// Why nothing that it speaks would be heard, for the writer; empty when it would.
    [[nodiscard]] std::string GetSilenceReason() const;

private:
    std::unique_ptr<PXTextToSpeechEngineImp> mImp;
};
