#pragma once

#include <string>
#include <vector>

/// The Hunspell dictionaries and MyThes thesauri found in a list of folders. The first of a language wins.
class PXDictionaryCatalogue {
public:
    struct Dictionary {
        /// BCP 47, as en-US for en_US.aff.
        std::string language;
        std::string affixPath;
        std::string wordsPath;
    };
    struct Thesaurus {
        std::string language;
        /// In English, as "English (United States)".
        std::string name;
        std::string indexPath;
        std::string dataPath;
    };

    void Scan(const std::vector<std::string>& folders);

    [[nodiscard]] const std::vector<Dictionary>& GetDictionaries() const { return mDictionaries; }
    [[nodiscard]] const std::vector<Thesaurus>& GetThesauri() const { return mThesauri; }
    [[nodiscard]] const Dictionary* FindDictionary(const std::string& language) const;

    /// "en_US", "th_en_US_v2" and "en-US" all give en-US; empty for a name that is no language.
    [[nodiscard]] static std::string LanguageOfFileName(std::string name);
    /// The English name of a language tag, as "English (United States)".
    [[nodiscard]] static std::string EnglishNameOf(const std::string& language);

private:
    std::vector<Dictionary> mDictionaries;
    std::vector<Thesaurus> mThesauri;
};
