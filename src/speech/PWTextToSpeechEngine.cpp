#include "speech/PWTextToSpeechEngine.h"

#include "speech/PWTextToSpeechException.h"
#include "speech/PXTextToSpeechEngineImp.h"

namespace {

PWTextToSpeechEngine* gEngine = nullptr;
bool gAvailable = false;

} // namespace

PWTextToSpeechEngine::PWTextToSpeechEngine(std::unique_ptr<PWSpeechOutput> output) {
    if (gEngine)
        throw std::string("More than one text-to-speech object cannot be created.");
    gAvailable = true;
    try {
        mImp = std::make_unique<PXTextToSpeechEngineImp>(std::move(output));
    } catch (const PWTextToSpeechException&) {
        gAvailable = false;
        throw;
    }
    gEngine = this;
}

PWTextToSpeechEngine::~PWTextToSpeechEngine() {
    mImp.reset();
    gEngine = nullptr;
}

PWTextToSpeechEngine* PWTextToSpeechEngine::GetTextToSpeechEngine() {
    return gEngine;
}

bool PWTextToSpeechEngine::IsTextToSpeechAvailable() {
    return gAvailable;
}

std::vector<std::string> PWTextToSpeechEngine::GetVoices(PWVoiceSpec::Gender gender, PWVoiceSpec::Age age) const {
    return mImp->GetVoices(gender, age);
}

std::string PWTextToSpeechEngine::GetVoiceName(const std::string& id) const {
    return mImp->GetVoiceName(id);
}

std::string PWTextToSpeechEngine::GetVoiceIDFromName(const std::string& name) const {
    return mImp->GetVoiceIDFromName(name);
}

std::string PWTextToSpeechEngine::GetVoiceNameOrID(const std::string& id) const {
    if (id.empty())
        return {};
    std::string name = GetVoiceName(id);
    return name.empty() ? id : name;
}

std::string PWTextToSpeechEngine::GetVoiceIDOrName(const std::string& text) const {
    std::string id = GetVoiceIDFromName(text);
    return id.empty() ? text : id;
}

PWVoiceSpec::Age PWTextToSpeechEngine::GetVoiceAge(const std::string& id) const {
    return mImp->GetVoiceAge(id);
}

PWVoiceSpec::Gender PWTextToSpeechEngine::GetVoiceGender(const std::string& id) const {
    return mImp->GetVoiceGender(id);
}

PWVoiceSpec PWTextToSpeechEngine::ResolveVoiceSpec(const PWVoiceSpec& spec) const {
    // The substitute is looked for as a male adult voice, whatever the spec records.
    const PWVoiceSpec probe(spec.GetID(), PWVoiceSpec::Speed::Medium, PWVoiceSpec::Pitch::Normal,
                            PWVoiceSpec::Gender::Male, PWVoiceSpec::Age::Adult);
    std::string candidate = FindVoiceID(probe);
    if (candidate == spec.GetID())
        return spec;
    PWVoiceSpec resolved = spec;
    resolved.SetID(std::move(candidate));
    resolved.SetSpeed(PWVoiceSpec::Speed::Medium);
    resolved.SetPitch(PWVoiceSpec::Pitch::Normal);
    return resolved;
}

std::string PWTextToSpeechEngine::FindVoiceID(const PWVoiceSpec& spec) const {
    if (!GetVoiceName(spec.GetID()).empty())
        return spec.GetID();
    std::vector<std::string> voices = GetVoices(spec.GetGender(), spec.GetAge());
    if (voices.empty())
        voices = GetVoices(spec.GetGender(), PWVoiceSpec::Age::All);
    if (voices.empty())
        voices = GetVoices(PWVoiceSpec::Gender::All, PWVoiceSpec::Age::All);
    if (voices.empty())
        throw PWTextToSpeechException();
    return voices.front();
}

void PWTextToSpeechEngine::SpeakText(const std::string& text, const PWVoiceSpec& spec,
                                     const std::shared_ptr<PWSpeechCallbackObject>& callback) {
    try {
        const PWVoiceSpec resolved = ResolveVoiceSpec(spec);
        mImp->SpeakText(mImp->PrepareText(text), resolved, callback);
    } catch (const PWTextToSpeechException&) {
        // No voice to speak with: nothing is said, and nobody is told.
    }
}

void PWTextToSpeechEngine::SpeakPremiumText(const std::string& path,
                                            const std::shared_ptr<PWSpeechCallbackObject>& callback) {
    try {
        mImp->SpeakPremiumText(path, callback);
    } catch (const PWTextToSpeechException&) {
    }
}

void PWTextToSpeechEngine::StopSpeaking() {
    mImp->StopSpeaking();
}

void PWTextToSpeechEngine::Pause() {
    mImp->Pause();
}

void PWTextToSpeechEngine::Resume() {
    mImp->Resume();
}

bool PWTextToSpeechEngine::IsPaused() const {
    return mImp->IsPaused();
}

bool PWTextToSpeechEngine::IsSpeaking() const {
    return mImp->IsSpeaking();
}

std::string PWTextToSpeechEngine::GetSilenceReason() const {
    return mImp->GetSilenceReason();
}
