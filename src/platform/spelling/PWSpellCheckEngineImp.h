#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/streams/PWStreamObject.h"
#include "platform/PWThesaurusEntry.h"
#include "platform/spelling/PWSpellResult.h"

#include <atomic>
#include <deque>
#include <set>
#include <string>
#include <vector>

/// The one spelling and thesaurus engine of the process. Reach it through `PWSpellCheckEngine`, which initialises
/// it once before the first call.
///
/// The engine also keeps the writer's three spelling options, stored together as one record among the settings, and
/// the chosen spelling and thesaurus languages. Every change of an option posts "Spelling Options Changed".
///
/// An engine tag is the number that a document hands to every check, so that an engine may keep state per document.
class PWSpellCheckEngineImp : public PWAbstractSingleton<PWSpellCheckEngineImp>, public PWStreamObject {
public:
    using Meanings = std::deque<PWThesaurusEntry>;

    /// Loads the options record; a fresh installation checks everything.
    PWSpellCheckEngineImp();
    /// Stores the options record.
    ~PWSpellCheckEngineImp() override;

    /// Accepts the word from now on, for this session.
    virtual bool IgnoreWord(const std::string& word, int engineTag) = 0;
    /// Whether the word is one that the document being checked ignores everywhere.
    [[nodiscard]] virtual bool IsIgnoredWord(const std::string& word, int engineTag) const = 0;
    /// Adds the word to the user dictionary.
    virtual bool LearnWord(const std::string& word);
    virtual bool UnlearnWord(const std::string& word) = 0;

    /// Starts again; what is reloaded is the engine's choice.
    virtual void Reload(int reason) = 0;
    virtual void Initialize() {}
    virtual void Shutdown() {}

    [[nodiscard]] virtual bool IsEngineAvailable() = 0;
    [[nodiscard]] virtual bool IsThesaurusAvailable() = 0;
    /// A search for the next finding starts at the top of a text.
    virtual void StartFromBeginning(int reason, SpellCheckMode mode) = 0;
    virtual void FinishChecking(int reason) = 0;

    /// The languages that can be chosen, as BCP 47 tags.
    [[nodiscard]] virtual std::vector<std::string> GetSpellingLanguages() = 0;
    /// Best first; empty for a correct word.
    [[nodiscard]] virtual std::vector<std::string> GetSuggestions(const std::string& word) = 0;
    /// What a lone word is: misspelt, or nothing found. A lone word has no sentence to start.
    [[nodiscard]] virtual SpellFinding CheckWord(const std::string& word, SpellCheckMode mode, int engineTag) = 0;

    [[nodiscard]] virtual std::set<std::string> GetThesaurusLanguages() = 0;
    /// One entry to a meaning, in the thesaurus's order.
    [[nodiscard]] virtual Meanings LookUpMeanings(const std::string& word) = 0;
    [[nodiscard]] virtual std::set<std::string> LookUpRelatedWords(const std::string& word) = 0;

    /// Like `CheckText`, while the words that the document ignores everywhere, which may be null, count as ignored.
    [[nodiscard]] virtual std::vector<PWSpellResult> CheckTextForDocument(const std::string& text, SpellCheckMode mode,
                                                                          const std::set<std::string>* ignoreAllWords,
                                                                          int engineTag) = 0;
    /// The findings of a sentence, in text order, in UTF-16 units of the text.
    [[nodiscard]] virtual std::vector<PWSpellResult> CheckText(const std::string& text, SpellCheckMode mode,
                                                               int engineTag) = 0;

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    /// Off while a screen reader runs, unless its own setting turns it on.
    [[nodiscard]] bool IsAutoSpellCheckEnabled() const;
    void SetAutoSpellCheckEnabled(bool enabled);
    [[nodiscard]] bool GetCheckCapitalization() const { return mCheckCapitalization; }
    void SetCheckCapitalization(bool check);
    [[nodiscard]] bool GetCheckRepeatedWords() const { return mCheckRepeatedWords; }
    void SetCheckRepeatedWords(bool check);

    /// A language tag once one has been chosen.
    [[nodiscard]] std::string GetSpellingLanguage() const;
    /// A new language restarts the engine and posts "Spelling Options Changed".
    void SetSpellingLanguage(const std::string& language);
    /// The English name of a thesaurus's language, as `GetThesaurusLanguages` gives them.
    [[nodiscard]] std::string GetThesaurusLanguage() const;
    void SetThesaurusLanguage(const std::string& language);

    static void PostSpellingOptionsChanged();

    /// True for the first caller only, which initialises the engine.
    [[nodiscard]] bool TakeFirstUse() { return !mUsed.exchange(true); }

private:
    std::atomic<bool> mUsed = false;
    bool mAutoSpellCheck = true;
    bool mCheckRepeatedWords = true;
    bool mCheckCapitalization = true;
};
