#include "speech/PWEngineVoiceNames.h"

#include "speech/PWTextToSpeechEngine.h"

std::string PWEngineVoiceNames::GetVoiceNameOrID(const std::string& id) const {
    const PWTextToSpeechEngine* engine = PWTextToSpeechEngine::GetTextToSpeechEngine();
    return engine ? engine->GetVoiceNameOrID(id) : id;
}

std::string PWEngineVoiceNames::GetVoiceIDOrName(const std::string& text) const {
    const PWTextToSpeechEngine* engine = PWTextToSpeechEngine::GetTextToSpeechEngine();
    return engine ? engine->GetVoiceIDOrName(text) : text;
}
