#pragma once

#include "platform/linux/spelling/PXDictionaryCatalogue.h"
#include "platform/linux/spelling/PXUserDictionary.h"
#include "platform/spelling/PWSpellCheckEngineImp.h"

#include <unicode/uversion.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

class Hunspell;
class MyThes;
U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END
class PXDictionaryCodec;

/// The spelling engine over Hunspell, with MyThes for the thesaurus.
///
/// The installed dictionaries are found when the engine initialises, but one is read only when it is first needed.
/// A restart reads it again only for another language, and the words ignored in this session survive it.
class PXSpellCheckEngineImp final : public PWSpellCheckEngineImp {
public:
    struct Locations {
        /// Searched for .aff and .dic pairs and for MyThes .idx and .dat pairs, in order.
        std::vector<std::string> dictionaryFolders;
        std::string userDictionary;

        /// The hunspell and mythes folders of every XDG data directory, and the program's spelling folder.
        [[nodiscard]] static Locations FromEnvironment();
        /// The hunspell and mythes folders of these data directories alone.
        [[nodiscard]] static Locations InDataFolders(const std::vector<std::string>& dataFolders,
                                                     std::string userDictionary);
        /// The data directories that XDG_DATA_DIRS names, or the standard ones when it is unset.
        [[nodiscard]] static std::vector<std::string> GetSystemDataFolders();
    };

    explicit PXSpellCheckEngineImp(Locations locations = Locations::FromEnvironment());
    ~PXSpellCheckEngineImp() override;

    bool IgnoreWord(const std::string& word, int engineTag) override;
    [[nodiscard]] bool IsIgnoredWord(const std::string& word, int engineTag) const override;
    /// Refuses an empty word, a line break and more than 255 units.
    bool LearnWord(const std::string& word) override;
    bool UnlearnWord(const std::string& word) override;

    void Reload(int reason) override;
    void Initialize() override;
    void Shutdown() override;

    [[nodiscard]] bool IsEngineAvailable() override;
    [[nodiscard]] bool IsThesaurusAvailable() override;
    void StartFromBeginning(int, SpellCheckMode) override {}
    void FinishChecking(int) override {}

    [[nodiscard]] std::vector<std::string> GetSpellingLanguages() override;
    [[nodiscard]] std::vector<std::string> GetSuggestions(const std::string& word) override;
    [[nodiscard]] SpellFinding CheckWord(const std::string& word, SpellCheckMode mode, int engineTag) override;

    [[nodiscard]] std::set<std::string> GetThesaurusLanguages() override;
    [[nodiscard]] Meanings LookUpMeanings(const std::string& word) override;
    [[nodiscard]] std::set<std::string> LookUpRelatedWords(const std::string&) override { return {}; }

    [[nodiscard]] std::vector<PWSpellResult> CheckTextForDocument(const std::string& text, SpellCheckMode mode,
                                                                  const std::set<std::string>* ignoreAllWords,
                                                                  int engineTag) override;
    [[nodiscard]] std::vector<PWSpellResult> CheckText(const std::string& text, SpellCheckMode mode,
                                                       int engineTag) override;

    /// The language of the dictionary in use, or of the one that will be read.
    [[nodiscard]] const std::string& GetActiveLanguage() const { return mLanguage; }

private:
    struct Speller;
    struct Thesaurus;

    /// The stored choice when it is installed, else the user's locale, else en-US, else the first there is.
    [[nodiscard]] std::string ChooseLanguage() const;
    [[nodiscard]] const PXDictionaryCatalogue::Thesaurus* ChooseThesaurus() const;
    /// Reads the dictionary at its first use; null when there is none or it cannot be read.
    Speller* GetSpeller();
    Thesaurus* GetThesaurus();

    [[nodiscard]] bool IsAccepted(const std::u16string& word, const std::u16string& asWritten);
    [[nodiscard]] std::vector<PWSpellResult> Check(const std::string& text, bool withCapitalization);

    Locations mLocations;
    PXDictionaryCatalogue mCatalogue;
    std::string mLanguage;
    std::unique_ptr<Speller> mSpeller;
    /// Made with the speller, for its language.
    std::unique_ptr<icu::BreakIterator> mWords;
    bool mSpellerFailed = false;
    std::unique_ptr<Thesaurus> mThesaurus;
    bool mThesaurusFailed = false;
    PXUserDictionary mUserDictionary;
    /// Ignored for this session, in every document.
    std::set<std::u16string> mIgnored;
    /// The words that a document ignores everywhere, while one of its sentences is checked.
    const std::set<std::string>* mDocumentWords = nullptr;
};
