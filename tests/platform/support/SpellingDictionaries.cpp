#include "tests/platform/support/SpellingDictionaries.h"

#include <fmt/format.h>

void WriteDictionary(const TemporaryFolder& folder, const std::string& name, const std::vector<std::string>& words,
                     const std::string& encoding) {
    folder.Write("hunspell/" + name + ".aff", fmt::format("SET {}\nTRY esianrtolcdugmfphbyvkw\n", encoding));
    std::string list = std::to_string(words.size()) + "\n";
    for (const std::string& word : words)
        list += word + "\n";
    folder.Write("hunspell/" + name + ".dic", list);
}

// The index names each word and the byte offset of its entry in the data file.
void WriteThesaurus(const TemporaryFolder& folder, const std::string& name, const TinyThesaurus& thesaurus) {
    std::string data = "UTF-8\n";
    std::string index = fmt::format("UTF-8\n{}\n", thesaurus.size());
    for (const auto& [word, meanings] : thesaurus) {
        index += fmt::format("{}|{}\n", word, data.size());
        data += fmt::format("{}|{}\n", word, meanings.size());
        for (const std::vector<std::string>& meaning : meanings)
            data += fmt::format("{}\n", fmt::join(meaning, "|"));
    }
    folder.Write("mythes/" + name + ".idx", index);
    folder.Write("mythes/" + name + ".dat", data);
}

ScopedSpellingEngine::ScopedSpellingEngine(const TemporaryFolder& folder, std::vector<std::string> dataFolders)
    : mEngine(nullptr), mScope([&] {
          if (dataFolders.empty())
              dataFolders.push_back(folder.Path());
          auto engine = std::make_unique<PXSpellCheckEngineImp>(
              PXSpellCheckEngineImp::Locations::InDataFolders(dataFolders, UserDictionaryOf(folder)));
          mEngine = engine.get();
          return engine;
      }()) {}

std::vector<std::string> SystemDataFolders() {
    return PXSpellCheckEngineImp::Locations::GetSystemDataFolders();
}
