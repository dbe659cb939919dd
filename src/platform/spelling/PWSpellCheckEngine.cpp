#include "platform/spelling/PWSpellCheckEngine.h"

#include "core/strings/PWStringUtils.h"

namespace {

/// The engine, initialised; null when none is installed.
PWSpellCheckEngineImp* Engine() {
    PWSpellCheckEngine::EnsureInitialized();
    return PWSpellCheckEngineImp::GetInstance();
}

template <typename Result, typename Call>
Result Forward(Call call, Result absent = {}) {
    PWSpellCheckEngineImp* engine = Engine();
    return engine ? call(*engine) : absent;
}

} // namespace

namespace PWSpellCheckEngine {

void EnsureInitialized() {
    if (PWSpellCheckEngineImp* engine = PWSpellCheckEngineImp::GetInstance(); engine && engine->TakeFirstUse())
        engine->Initialize();
}

void Initialize() {
    if (PWSpellCheckEngineImp* engine = Engine())
        engine->Initialize();
}

void Reload(int reason) {
    if (PWSpellCheckEngineImp* engine = Engine())
        engine->Reload(reason);
}

bool IsEngineAvailable() {
    return Forward<bool>([](auto& engine) { return engine.IsEngineAvailable(); });
}

bool IsThesaurusAvailable() {
    return Forward<bool>([](auto& engine) { return engine.IsThesaurusAvailable(); });
}

bool IgnoreWord(const std::string& word, int engineTag) {
    return Forward<bool>([&](auto& engine) { return engine.IgnoreWord(word, engineTag); });
}

bool LearnWord(const std::string& word) {
    return Forward<bool>([&](auto& engine) { return engine.LearnWord(word); });
}

bool UnlearnWord(const std::string& word) {
    return Forward<bool>([&](auto& engine) { return engine.UnlearnWord(word); });
}

void StartFromBeginning(int reason, SpellCheckMode mode) {
    if (PWSpellCheckEngineImp* engine = Engine())
        engine->StartFromBeginning(reason, mode);
}

void FinishChecking(int reason) {
    if (PWSpellCheckEngineImp* engine = Engine())
        engine->FinishChecking(reason);
}

std::vector<std::string> GetSpellingLanguages() {
    return Forward<std::vector<std::string>>([](auto& engine) { return engine.GetSpellingLanguages(); });
}

std::vector<std::string> GetSuggestions(const std::string& word) {
    return Forward<std::vector<std::string>>([&](auto& engine) { return engine.GetSuggestions(word); });
}

SpellFinding CheckWord(const std::string& word, SpellCheckMode mode, int engineTag) {
    return Forward<SpellFinding>([&](auto& engine) { return engine.CheckWord(word, mode, engineTag); },
                                 SpellFinding::None);
}

std::set<std::string> GetThesaurusLanguages() {
    return Forward<std::set<std::string>>([](auto& engine) { return engine.GetThesaurusLanguages(); });
}

PWSpellCheckEngineImp::Meanings LookUpMeanings(const std::string& word) {
    return Forward<PWSpellCheckEngineImp::Meanings>([&](auto& engine) { return engine.LookUpMeanings(word); });
}

std::set<std::string> LookUpRelatedWords(const std::string& word) {
    return Forward<std::set<std::string>>([&](auto& engine) { return engine.LookUpRelatedWords(word); });
}

std::vector<PWSpellResult> CheckTextForDocument(const std::string& text, SpellCheckMode mode,
                                                const std::set<std::string>* ignoreAllWords, int engineTag) {
    return Forward<std::vector<PWSpellResult>>(
        [&](auto& engine) { return engine.CheckTextForDocument(text, mode, ignoreAllWords, engineTag); });
}

std::vector<PWSpellResult> CheckText(const std::string& text, SpellCheckMode mode, int engineTag) {
    return Forward<std::vector<PWSpellResult>>([&](auto& engine) { return engine.CheckText(text, mode, engineTag); });
}

// Each form is made from the one before it, as the title case of the capitals and the small letters of that.
bool IgnoreWordInAllCases(std::string word, int engineTag) {
    bool accepted = IgnoreWord(word, engineTag);
    PWStringUtils::ToUpper(word);
    accepted |= IgnoreWord(word, engineTag);
    PWStringUtils::ToTitle(word, PWStringUtils::TitleBreak::Word);
    accepted |= IgnoreWord(word, engineTag);
    PWStringUtils::ToLower(word);
    accepted |= IgnoreWord(word, engineTag);
    return accepted;
}

bool IsAutoSpellCheckEnabled() {
    return Forward<bool>([](auto& engine) { return engine.IsAutoSpellCheckEnabled(); });
}

void SetAutoSpellCheckEnabled(bool enabled) {
    if (PWSpellCheckEngineImp* engine = Engine())
        engine->SetAutoSpellCheckEnabled(enabled);
}

bool GetCheckCapitalization() {
    return Forward<bool>([](auto& engine) { return engine.GetCheckCapitalization(); });
}

void SetCheckCapitalization(bool check) {
    if (PWSpellCheckEngineImp* engine = Engine())
        engine->SetCheckCapitalization(check);
}

bool GetCheckRepeatedWords() {
    return Forward<bool>([](auto& engine) { return engine.GetCheckRepeatedWords(); });
}

void SetCheckRepeatedWords(bool check) {
    if (PWSpellCheckEngineImp* engine = Engine())
        engine->SetCheckRepeatedWords(check);
}

std::string GetSpellingLanguage() {
    return Forward<std::string>([](auto& engine) { return engine.GetSpellingLanguage(); });
}

void SetSpellingLanguage(const std::string& language) {
    if (PWSpellCheckEngineImp* engine = Engine())
        engine->SetSpellingLanguage(language);
}

std::string GetThesaurusLanguage() {
    return Forward<std::string>([](auto& engine) { return engine.GetThesaurusLanguage(); });
}

void SetThesaurusLanguage(const std::string& language) {
    if (PWSpellCheckEngineImp* engine = Engine())
        engine->SetThesaurusLanguage(language);
}

} // namespace PWSpellCheckEngine
