#include "speech/PXEspeakVoices.h"

#include "speech/PXSpeechLibraries.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace pw::speech {

namespace {

constexpr int kEspeakMale = 1;
constexpr int kEspeakFemale = 2;
constexpr int kLastYouthfulYear = 12;
constexpr int kLastTeenYear = 19;
constexpr int kFirstOldYear = 60;

std::string ToLower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string_view FirstSubtag(std::string_view language) {
    return language.substr(0, language.find('-'));
}

/// The list is pairs of a priority byte and a language, ended by a zero byte.
std::vector<std::string> ReadLanguages(const char* list) {
    std::vector<std::string> languages;
    while (list && *list) {
        const char* language = list + 1;
        languages.push_back(ToLower(language));
        list = language + std::strlen(language) + 1;
    }
    return languages;
}

std::vector<EspeakVoiceFile> ReadVoiceList(const espeak_VOICE** list) {
    std::vector<EspeakVoiceFile> files;
    for (; list && *list; ++list) {
        const espeak_VOICE& voice = **list;
        if (!voice.name || !voice.identifier)
            continue;
        std::string_view identifier = voice.identifier;
        identifier.remove_prefix(std::min(identifier.size(), identifier.rfind('/') + 1));
        files.push_back({voice.name, std::string(identifier), ReadLanguages(voice.languages), voice.gender, voice.age});
    }
    return files;
}

bool SpeaksExactly(const EspeakVoiceFile& file, std::string_view language) {
    return std::ranges::find(file.languages, language) != file.languages.end();
}

bool SpeaksRelated(const EspeakVoiceFile& file, std::string_view language) {
    return std::ranges::any_of(file.languages,
                               [&](const std::string& own) { return FirstSubtag(own) == FirstSubtag(language); });
}

PXTextToSpeechEngineImp::Voice MakeVoice(const EspeakVoiceFile& file) {
    return {ToLower(file.file), file.name, GenderOfVoiceFile(file.gender), AgeOfVoiceFile(file.age)};
}

} // namespace

PWVoiceSpec::Gender GenderOfVoiceFile(int gender) {
    switch (gender) {
    case kEspeakMale:
        return PWVoiceSpec::Gender::Male;
    case kEspeakFemale:
        return PWVoiceSpec::Gender::Female;
    default:
        return PWVoiceSpec::Gender::All;
    }
}

PWVoiceSpec::Age AgeOfVoiceFile(int years) {
    if (years <= 0)
        return PWVoiceSpec::Age::Adult;
    if (years <= kLastYouthfulYear)
        return PWVoiceSpec::Age::Toddler;
    if (years <= kLastTeenYear)
        return PWVoiceSpec::Age::Youth;
    return years < kFirstOldYear ? PWVoiceSpec::Age::Adult : PWVoiceSpec::Age::Old;
}

std::vector<PXTextToSpeechEngineImp::Voice> ArrangeVoices(std::string_view userLanguage,
                                                          const std::vector<EspeakVoiceFile>& languages,
                                                          const std::vector<EspeakVoiceFile>& variants) {
    auto own = std::ranges::find_if(languages, [&](const auto& file) { return SpeaksExactly(file, userLanguage); });
    if (own == languages.end())
        own = std::ranges::find_if(languages, [&](const auto& file) { return SpeaksRelated(file, userLanguage); });

    std::vector<PXTextToSpeechEngineImp::Voice> voices;
    std::set<std::string> languagesListed;
    if (own != languages.end()) {
        const PXTextToSpeechEngineImp::Voice base = MakeVoice(*own);
        voices.push_back(base);
        for (const EspeakVoiceFile& variant : variants) {
            // The variant's file name keeps its case: espeak-ng opens it by that name.
            voices.push_back({base.id + "+" + variant.file, base.name + ", " + variant.name,
                              GenderOfVoiceFile(variant.gender), AgeOfVoiceFile(variant.age)});
        }
        if (!own->languages.empty())
            languagesListed.insert(own->languages.front());
    }
    for (auto file = languages.begin(); file != languages.end(); ++file) {
        if (file == own)
            continue;
        if (!file->languages.empty() && !languagesListed.insert(file->languages.front()).second)
            continue;
        voices.push_back(MakeVoice(*file));
    }
    return voices;
}

std::vector<EspeakVoiceFile> ListEspeakLanguageVoices() {
    return ReadVoiceList(PXEspeak::Get()->listVoices(nullptr));
}

std::vector<EspeakVoiceFile> ListEspeakVariants() {
    espeak_VOICE filter{};
    filter.languages = "variant";
    return ReadVoiceList(PXEspeak::Get()->listVoices(&filter));
}

} // namespace pw::speech
