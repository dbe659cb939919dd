#include "platform/linux/spelling/PXSpellCheckEngineImp.h"

#include "core/files/PWProgramPaths.h"
#include "core/strings/IcuStrings.h"
#include "core/strings/PWStringUtils.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/linux/spelling/PXDictionaryCodec.h"

#include <hunspell.hxx>
#include <mythes.hxx>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr char kUserDictionaryName[] = "User Dictionary.pwdct";
constexpr char kFallbackLanguage[] = "en-US";
constexpr std::u16string_view kAntonymMark = u"(antonym)";

std::vector<std::string> SplitFolders(const char* list, const std::string& fallback) {
    const std::string folders = list && *list ? list : fallback;
    std::vector<std::string> result;
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        if (end > start)
            result.push_back(folders.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

std::string UserLocaleLanguage() {
    char tag[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_toLanguageTag(uloc_getDefault(), tag, sizeof tag, false, &status);
    if (U_FAILURE(status))
        return {};
    // Only the language and the region name a dictionary: en-US-posix is en-US.
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || !*locale.getLanguage())
        return {};
    return *locale.getCountry() ? std::string(locale.getLanguage()) + "-" + locale.getCountry()
                                : std::string(locale.getLanguage());
}

std::u16string Upper(std::u16string_view text) {
    icu::UnicodeString copy = PWStringUtils::GetUnicodeStringFromWideChars(text);
    return PWStringUtils::GetNativeStringFromUnicodeString(copy.toUpper());
}

std::u16string Title(std::u16string_view text) {
    icu::UnicodeString copy = PWStringUtils::GetUnicodeStringFromWideChars(text);
    return PWStringUtils::GetNativeStringFromUnicodeString(copy.toTitle(nullptr));
}

std::u16string Folded(std::u16string_view text) {
    icu::UnicodeString copy = PWStringUtils::GetUnicodeStringFromWideChars(text);
    return PWStringUtils::GetNativeStringFromUnicodeString(copy.foldCase());
}

bool HasDigit(std::u16string_view word) {
    return std::ranges::any_of(word, [](char16_t c) { return u_isdigit(c); });
}

bool HasLetter(std::u16string_view word) {
    for (std::size_t i = 0; i < word.size();) {
        UChar32 c = 0;
        U16_NEXT(word.data(), i, word.size(), c);
        if (u_isalpha(c))
            return true;
    }
    return false;
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\x00A0';
}

/// The pieces of a text between spaces, with their offsets in UTF-16 units.
struct Piece {
    std::size_t start;
    std::u16string text;
};

std::vector<Piece> SplitAtSpaces(const std::u16string& text) {
    std::vector<Piece> pieces;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(u' ', start), text.size());
        pieces.push_back({start, text.substr(start, end - start)});
        start = end + 1;
    }
    return pieces;
}

/// A term without the mark that the thesaurus data puts after it, as "(similar term)".
std::u16string WithoutMark(std::u16string term, bool& isAntonym) {
    isAntonym = false;
    while (!term.empty() && term.back() == u' ')
        term.pop_back();
    if (term.ends_with(u')')) {
        if (const auto open = term.rfind(u" ("); open != std::u16string::npos) {
            isAntonym = std::u16string_view(term).substr(open + 1) == kAntonymMark;
            term.erase(open);
        }
    }
    return term;
}

} // namespace

struct PXSpellCheckEngineImp::Speller {
    Speller(const PXDictionaryCatalogue::Dictionary& dictionary)
        : hunspell(dictionary.affixPath.c_str(), dictionary.wordsPath.c_str()), codec(hunspell.get_dict_encoding()) {}

    bool Spell(std::u16string_view word) {
        const std::optional<std::string> encoded = codec.Encode(word);
        return encoded && hunspell.spell(*encoded);
    }
    void Add(const std::string& word) {
        if (const auto encoded = codec.Encode(PWStringUtils::GetWStringFromUTF8(word)))
            hunspell.add(*encoded);
    }
    void Remove(const std::string& word) {
        if (const auto encoded = codec.Encode(PWStringUtils::GetWStringFromUTF8(word)))
            hunspell.remove(*encoded);
    }

    Hunspell hunspell;
    PXDictionaryCodec codec;
};

struct PXSpellCheckEngineImp::Thesaurus {
    explicit Thesaurus(const PXDictionaryCatalogue::Thesaurus& files)
        : mythes(files.indexPath.c_str(), files.dataPath.c_str()),
          codec(mythes.get_th_encoding() ? mythes.get_th_encoding() : "") {}

    MyThes mythes;
    PXDictionaryCodec codec;
};

std::vector<std::string> PXSpellCheckEngineImp::Locations::GetSystemDataFolders() {
    return SplitFolders(std::getenv("XDG_DATA_DIRS"), "/usr/local/share/:/usr/share/");
}

PXSpellCheckEngineImp::Locations
PXSpellCheckEngineImp::Locations::InDataFolders(const std::vector<std::string>& dataFolders,
                                                std::string userDictionary) {
    Locations locations;
    for (const std::string& folder : dataFolders) {
        locations.dictionaryFolders.push_back(folder + "/hunspell");
        locations.dictionaryFolders.push_back(folder + "/mythes");
    }
    locations.userDictionary = std::move(userDictionary);
    return locations;
}

PXSpellCheckEngineImp::Locations PXSpellCheckEngineImp::Locations::FromEnvironment() {
    std::vector<std::string> dataFolders = GetSystemDataFolders();
    if (const std::string home = pw::paths::GetUserDataHome(); !home.empty())
        dataFolders.insert(dataFolders.begin(), home);
    const PWDirectoryFactory* factory = PWDirectoryFactory::GetInstance();
    Locations locations = InDataFolders(
        dataFolders, factory ? factory->GetPenwickUserDataDirectory().GetFullPath() + kUserDictionaryName : "");
    // The program's own folder holds a folder for each language, as older installations did.
    if (const std::string spelling = factory ? factory->GetSpellingDirectory().GetFullPath() : ""; !spelling.empty()) {
        locations.dictionaryFolders.push_back(spelling);
        std::error_code error;
        for (std::filesystem::directory_iterator entry(spelling, error), end; !error && entry != end;
             entry.increment(error)) {
            if (entry->is_directory(error))
                locations.dictionaryFolders.push_back(entry->path().string());
        }
    }
    return locations;
}

PXSpellCheckEngineImp::PXSpellCheckEngineImp(Locations locations)
    : mLocations(std::move(locations)), mUserDictionary(mLocations.userDictionary) {}

PXSpellCheckEngineImp::~PXSpellCheckEngineImp() = default;

// ---- Starting and stopping

void PXSpellCheckEngineImp::Initialize() {
    mCatalogue.Scan(mLocations.dictionaryFolders);
    mLanguage = ChooseLanguage();
    if (!mLanguage.empty() && mLanguage != GetSpellingLanguage()) {
        // This stores the choice and comes back here once with it.
        SetSpellingLanguage(mLanguage);
    }
}

void PXSpellCheckEngineImp::Shutdown() {
    mSpeller.reset();
    mWords.reset();
    mSpellerFailed = false;
    mThesaurus.reset();
    mThesaurusFailed = false;
}

// Called before every document registers its words, so it must cost nothing when nothing has changed.
void PXSpellCheckEngineImp::Reload(int /*reason*/) {
    if (ChooseLanguage() == mLanguage)
        return;
    Shutdown();
    Initialize();
}

std::string PXSpellCheckEngineImp::ChooseLanguage() const {
    for (const std::string& language : {GetSpellingLanguage(), UserLocaleLanguage(), std::string(kFallbackLanguage)}) {
        if (mCatalogue.FindDictionary(language))
            return language;
    }
    const auto& installed = mCatalogue.GetDictionaries();
    return installed.empty() ? std::string() : installed.front().language;
}

const PXDictionaryCatalogue::Thesaurus* PXSpellCheckEngineImp::ChooseThesaurus() const {
    const auto& thesauri = mCatalogue.GetThesauri();
    if (thesauri.empty())
        return nullptr;
    const std::string chosen = GetThesaurusLanguage();
    for (const auto& byName : {&PXDictionaryCatalogue::Thesaurus::name, &PXDictionaryCatalogue::Thesaurus::language}) {
        if (const auto found = std::ranges::find(thesauri, chosen, byName); found != thesauri.end())
            return &*found;
    }
    const auto sameLanguage = std::ranges::find(thesauri, mLanguage, &PXDictionaryCatalogue::Thesaurus::language);
    return sameLanguage != thesauri.end() ? &*sameLanguage : &thesauri.front();
}

PXSpellCheckEngineImp::Speller* PXSpellCheckEngineImp::GetSpeller() {
    if (mSpeller || mSpellerFailed)
        return mSpeller.get();
    const PXDictionaryCatalogue::Dictionary* dictionary = mCatalogue.FindDictionary(mLanguage);
    mSpellerFailed = !dictionary;
    if (!dictionary)
        return nullptr;
    mSpeller = std::make_unique<Speller>(*dictionary);
    UErrorCode status = U_ZERO_ERROR;
    mWords.reset(icu::BreakIterator::createWordInstance(icu::Locale::forLanguageTag(mLanguage, status), status));
    if (U_FAILURE(status))
        mWords.reset();
    mUserDictionary.Load();
    for (const std::string& word : mUserDictionary.GetWords())
        mSpeller->Add(word);
    return mSpeller.get();
}

PXSpellCheckEngineImp::Thesaurus* PXSpellCheckEngineImp::GetThesaurus() {
    if (mThesaurus || mThesaurusFailed)
        return mThesaurus.get();
    const PXDictionaryCatalogue::Thesaurus* files = ChooseThesaurus();
    mThesaurusFailed = !files;
    if (files)
        mThesaurus = std::make_unique<Thesaurus>(*files);
    return mThesaurus.get();
}

bool PXSpellCheckEngineImp::IsEngineAvailable() {
    return !mSpellerFailed && mCatalogue.FindDictionary(mLanguage);
}

bool PXSpellCheckEngineImp::IsThesaurusAvailable() {
    return !mThesaurusFailed && ChooseThesaurus();
}

std::vector<std::string> PXSpellCheckEngineImp::GetSpellingLanguages() {
    std::vector<std::string> languages;
    for (const auto& dictionary : mCatalogue.GetDictionaries())
        languages.push_back(dictionary.language);
    std::ranges::sort(languages);
    return languages;
}

std::set<std::string> PXSpellCheckEngineImp::GetThesaurusLanguages() {
    std::set<std::string> names;
    for (const auto& thesaurus : mCatalogue.GetThesauri())
        names.insert(thesaurus.name);
    return names;
}

// ---- Words that are accepted

bool PXSpellCheckEngineImp::IgnoreWord(const std::string& word, int /*engineTag*/) {
    if (word.empty())
        return false;
    mIgnored.insert(PWStringUtils::GetWStringFromUTF8(word));
    return true;
}

bool PXSpellCheckEngineImp::IsIgnoredWord(const std::string& word, int /*engineTag*/) const {
    return mDocumentWords && mDocumentWords->contains(word);
}

// Text is checked with its typographic apostrophes made straight, so a word is learned with straight ones.
bool PXSpellCheckEngineImp::LearnWord(const std::string& word) {
    const std::string straight = PXUserDictionary::Straightened(word);
    if (!mUserDictionary.Add(straight))
        return false;
    if (Speller* speller = GetSpeller())
        speller->Add(straight);
    return true;
}

bool PXSpellCheckEngineImp::UnlearnWord(const std::string& word) {
    const std::string straight = PXUserDictionary::Straightened(word);
    if (!mUserDictionary.Remove(straight))
        return false;
    if (Speller* speller = GetSpeller())
        speller->Remove(straight);
    return true;
}

bool PXSpellCheckEngineImp::IsAccepted(const std::u16string& word, const std::u16string& asWritten) {
    if (mIgnored.contains(asWritten) || mIgnored.contains(word))
        return true;
    const std::string written = PWStringUtils::GetUTF8FromWideChars(asWritten);
    if (IsIgnoredWord(written, 0) || mUserDictionary.Contains(written))
        return true;
    Speller* speller = GetSpeller();
    // Title case does not suit every word in capitals: "TV" and "O'BRIEN" are "TV" and "O'Brien", not "Tv" and
    // "O'brien". The dictionary knows the capitals of the words it holds, so the word as written is asked too.
    return !speller || speller->Spell(word) || (word != asWritten && speller->Spell(asWritten));
}

// ---- Checking

std::vector<PWSpellResult> PXSpellCheckEngineImp::CheckText(const std::string& text, SpellCheckMode /*mode*/,
                                                            int /*engineTag*/) {
    return Check(text, true);
}

std::vector<PWSpellResult> PXSpellCheckEngineImp::CheckTextForDocument(const std::string& text, SpellCheckMode mode,
                                                                       const std::set<std::string>* ignoreAllWords,
                                                                       int engineTag) {
    // The document's words count only while its own sentence is checked, so no pointer to them outlives the call.
    mDocumentWords = ignoreAllWords;
    std::vector<PWSpellResult> findings = CheckText(text, mode, engineTag);
    mDocumentWords = nullptr;
    return findings;
}

SpellFinding PXSpellCheckEngineImp::CheckWord(const std::string& word, SpellCheckMode /*mode*/, int /*engineTag*/) {
    const std::vector<PWSpellResult> findings = Check(word, false);
    return findings.empty() ? SpellFinding::None : findings.front().findingKind;
}

std::vector<PWSpellResult> PXSpellCheckEngineImp::Check(const std::string& text, bool withCapitalization) {
    std::vector<PWSpellResult> findings;
    if (!GetSpeller())
        return findings;
    const std::u16string original = PWStringUtils::GetWStringFromUTF8(text);

    // Words in capitals are looked up as their title case, which the dictionary holds, unless the document ignores
    // them as they are. A piece whose title case has another length is left alone, so that offsets stay true.
    std::u16string prepared = original;
    for (const Piece& piece : SplitAtSpaces(original)) {
        if (piece.text.empty() || Upper(piece.text) != piece.text ||
            IsIgnoredWord(PWStringUtils::GetUTF8FromWideChars(piece.text), 0))
            continue;
        if (const std::u16string title = Title(piece.text); title.size() == piece.text.size())
            prepared.replace(piece.start, title.size(), title);
    }

    if (!mWords)
        return findings;
    icu::BreakIterator* words = mWords.get();
    const icu::UnicodeString unicode = PWStringUtils::GetUnicodeStringFromWideChars(prepared);
    words->setText(unicode);

    std::optional<std::pair<int, std::u16string>> previous; // where the last word ended, and its folded form
    for (int start = words->first(), end = words->next(); end != icu::BreakIterator::DONE;
         start = end, end = words->next()) {
        if (words->getRuleStatus() == UBRK_WORD_NONE)
            continue;
        const std::u16string word = prepared.substr(start, end - start);
        if (HasDigit(word) || !HasLetter(word)) {
            previous.reset();
            continue;
        }
        const std::u16string written = original.substr(start, end - start);
        // An abbreviation keeps its full stop: "etc." is a word, "etc" is not.
        const bool stopFollows = end < static_cast<int>(prepared.size()) && prepared[end] == u'.';
        const bool accepted = IsAccepted(word, written) || (stopFollows && IsAccepted(word + u'.', written + u'.'));
        const std::u16string folded = Folded(word);
        const bool repeats = previous && previous->first < start && previous->second == folded &&
                             std::all_of(prepared.begin() + previous->first, prepared.begin() + start, IsBlank);
        if (!accepted)
            findings.push_back({SpellFinding::Misspelled, {start, end}});
        else if (repeats)
            findings.push_back({SpellFinding::RepeatedWord, {start, end}});
        previous.emplace(end, folded);
    }

    if (withCapitalization) {
        const Piece first = SplitAtSpaces(original).front();
        if (!first.text.empty() && PWStringUtils::ToUpperChar(first.text.front()) != first.text.front()) {
            const int p = static_cast<int>(first.start);
            const PWSpellResult finding{SpellFinding::Uncapitalized, {p, p + static_cast<int>(first.text.size())}};
            const auto after = std::ranges::find_if(findings, [&](const auto& f) { return f.findingRange.start > p; });
            findings.insert(after, finding);
        }
    }
    return findings;
}

std::vector<std::string> PXSpellCheckEngineImp::GetSuggestions(const std::string& word) {
    Speller* speller = GetSpeller();
    if (!speller || CheckWord(word, SpellCheckMode::AsYouType, 0) == SpellFinding::None)
        return {};
    const std::optional<std::string> encoded = speller->codec.Encode(PWStringUtils::GetWStringFromUTF8(word));
    if (!encoded)
        return {};
    std::vector<std::string> suggestions;
    for (const std::string& suggestion : speller->hunspell.suggest(*encoded))
        suggestions.push_back(PWStringUtils::GetUTF8FromWideChars(speller->codec.Decode(suggestion)));
    return suggestions;
}

// ---- The thesaurus

PXSpellCheckEngineImp::Meanings PXSpellCheckEngineImp::LookUpMeanings(const std::string& word) {
    Meanings meanings;
    Thesaurus* thesaurus = GetThesaurus();
    if (!thesaurus || word.empty())
        return meanings;
    icu::UnicodeString lowered = PWStringUtils::GetUnicodeStringFromStdString(word);
    const std::optional<std::string> key =
        thesaurus->codec.Encode(PWStringUtils::GetNativeStringFromUnicodeString(lowered.toLower()));
    if (!key)
        return meanings;
    mentry* entries = nullptr;
    const int count = thesaurus->mythes.Lookup(key->c_str(), static_cast<int>(key->size()), &entries);
    for (int i = 0; i < count; ++i) {
        PWThesaurusEntry entry;
        bool isAntonym = false;
        // The thesaurus words a meaning as its part of speech and a word of it, "(adj) glad", and defines none.
        entry.label = PWStringUtils::GetUTF8FromWideChars(
            WithoutMark(thesaurus->codec.Decode(entries[i].defn ? entries[i].defn : ""), isAntonym));
        for (int s = 0; s < entries[i].count; ++s) {
            const std::u16string term = WithoutMark(thesaurus->codec.Decode(entries[i].psyns[s]), isAntonym);
            if (!term.empty())
                (isAntonym ? entry.antonyms : entry.synonyms).insert(PWStringUtils::GetUTF8FromWideChars(term));
        }
        meanings.push_back(std::move(entry));
    }
    if (entries)
        thesaurus->mythes.CleanUpAfterLookup(&entries, count);
    return meanings;
}
