#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/linux/spelling/PXSpellCheckEngineImp.h"
#include "tests/core/support/TemporaryFolder.h"

#include <map>
#include <string>
#include <vector>

/// A thesaurus in MyThes's format: for each word, its meanings, each a part of speech and its terms.
using TinyThesaurus = std::map<std::string, std::vector<std::vector<std::string>>>;

/// Writes a Hunspell dictionary of these words, in the encoding named, to `folder/hunspell/NAME.aff` and `.dic`.
/// The words must be in that encoding already.
void WriteDictionary(const TemporaryFolder& folder, const std::string& name, const std::vector<std::string>& words,
                     const std::string& encoding = "UTF-8");
/// Writes `folder/mythes/NAME.idx` and `.dat`.
void WriteThesaurus(const TemporaryFolder& folder, const std::string& name, const TinyThesaurus& thesaurus);

/// The spelling engine of a temporary data folder, installed for the life of the object. The user dictionary is in
/// the same folder. Nothing else is searched, so an empty folder means that nothing is installed.
class ScopedSpellingEngine {
public:
    explicit ScopedSpellingEngine(const TemporaryFolder& folder, std::vector<std::string> dataFolders = {});

    [[nodiscard]] PXSpellCheckEngineImp& Engine() const { return *mEngine; }
    [[nodiscard]] static std::string UserDictionaryOf(const TemporaryFolder& folder) {
        return folder.Path("User Dictionary.pwdct");
    }

private:
    PXSpellCheckEngineImp* mEngine;
    PWScopedInstance<PWSpellCheckEngineImp> mScope;
};

/// The dictionaries that the system has installed, as a new user's program finds them.
[[nodiscard]] std::vector<std::string> SystemDataFolders();
