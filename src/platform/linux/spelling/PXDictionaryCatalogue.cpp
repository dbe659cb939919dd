#include "platform/linux/spelling/PXDictionaryCatalogue.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

/// The files of a folder by extension, each by its name without it, in name order.
std::map<std::string, std::map<std::string, std::string>> FilesByExtension(const std::string& folder) {
    std::map<std::string, std::map<std::string, std::string>> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!entry->is_regular_file(error))
            continue;
        const fs::path& path = entry->path();
        files[path.extension().string()][path.stem().string()] = path.string();
    }
    return files;
}

bool IsLetters(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isalpha(c); });
}

} // namespace

std::string PXDictionaryCatalogue::LanguageOfFileName(std::string name) {
    if (name.starts_with("th_"))
        name.erase(0, 3);
    if (const auto version = name.rfind("_v");
        version != std::string::npos && version + 2 < name.size() &&
        std::all_of(name.begin() + static_cast<long>(version) + 2, name.end(), ::isdigit))
        name.erase(version);
    std::ranges::replace(name, '_', '-');
    const auto dash = name.find('-');
    const std::string language = name.substr(0, dash);
    if (language.size() < 2 || language.size() > 3 || !IsLetters(language))
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(name, status);
    const std::string tag = U_SUCCESS(status) ? locale.toLanguageTag<std::string>(status) : std::string();
    return U_SUCCESS(status) && !locale.isBogus() ? tag : std::string();
}

std::string PXDictionaryCatalogue::EnglishNameOf(const std::string& language) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(language, status);
    if (U_FAILURE(status))
        return language;
    icu::UnicodeString name;
    locale.getDisplayName(icu::Locale::getEnglish(), name);
    std::string result;
    return name.toUTF8String(result);
}

void PXDictionaryCatalogue::Scan(const std::vector<std::string>& folders) {
    mDictionaries.clear();
    mThesauri.clear();
    for (const std::string& folder : folders) {
        auto files = FilesByExtension(folder);
        for (const auto& [stem, affix] : files[".aff"]) {
            const std::string language = LanguageOfFileName(stem);
            const auto words = files[".dic"].find(stem);
            if (!language.empty() && words != files[".dic"].end() && !FindDictionary(language))
                mDictionaries.push_back({language, affix, words->second});
        }
        for (const auto& [stem, index] : files[".idx"]) {
            const std::string language = LanguageOfFileName(stem);
            const auto data = files[".dat"].find(stem);
            const bool known = std::ranges::any_of(mThesauri, [&](const auto& t) { return t.language == language; });
            if (!language.empty() && data != files[".dat"].end() && !known)
                mThesauri.push_back({language, EnglishNameOf(language), index, data->second});
        }
    }
}

const PXDictionaryCatalogue::Dictionary* PXDictionaryCatalogue::FindDictionary(const std::string& language) const {
    const auto found = std::ranges::find(mDictionaries, language, &Dictionary::language);
    return found == mDictionaries.end() ? nullptr : &*found;
}
