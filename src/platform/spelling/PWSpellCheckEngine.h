#pragma once

#include "platform/spelling/PWSpellCheckEngineImp.h"

/// Every caller's way to the installed spelling engine. Each function makes sure that the engine has been
/// initialised once, and then forwards. Without an engine a call answers as if nothing was found.
namespace PWSpellCheckEngine {

/// Initialises the engine once per process; later calls return at once.
void EnsureInitialized();

void Initialize();
void Reload(int reason);
[[nodiscard]] bool IsEngineAvailable();
[[nodiscard]] bool IsThesaurusAvailable();
bool IgnoreWord(const std::string& word, int engineTag);
bool LearnWord(const std::string& word);
bool UnlearnWord(const std::string& word);
void StartFromBeginning(int reason, SpellCheckMode mode);
void FinishChecking(int reason);
[[nodiscard]] std::vector<std::string> GetSpellingLanguages();
[[nodiscard]] std::vector<std::string> GetSuggestions(const std::string& word);
[[nodiscard]] SpellFinding CheckWord(const std::string& word, SpellCheckMode mode, int engineTag);
[[nodiscard]] std::set<std::string> GetThesaurusLanguages();
[[nodiscard]] PWSpellCheckEngineImp::Meanings LookUpMeanings(const std::string& word);
[[nodiscard]] std::set<std::string> LookUpRelatedWords(const std::string& word);
[[nodiscard]] std::vector<PWSpellResult> CheckTextForDocument(const std::string& text, SpellCheckMode mode,
                                                              const std::set<std::string>* ignoreAllWords,
                                                              int engineTag);
[[nodiscard]] std::vector<PWSpellResult> CheckText(const std::string& text, SpellCheckMode mode, int engineTag);

/// Has the engine ignore the word as given, in capitals, in title case and in small letters. True when it took any.
bool IgnoreWordInAllCases(std::string word, int engineTag);

[[nodiscard]] bool IsAutoSpellCheckEnabled();
void SetAutoSpellCheckEnabled(bool enabled);
[[nodiscard]] bool GetCheckCapitalization();
void SetCheckCapitalization(bool check);
[[nodiscard]] bool GetCheckRepeatedWords();
void SetCheckRepeatedWords(bool check);
[[nodiscard]] std::string GetSpellingLanguage();
void SetSpellingLanguage(const std::string& language);
[[nodiscard]] std::string GetThesaurusLanguage();
void SetThesaurusLanguage(const std::string& language);

} // namespace PWSpellCheckEngine
