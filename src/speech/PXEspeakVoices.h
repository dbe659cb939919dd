#pragma once

#include "speech/PXTextToSpeechEngineImp.h"

#include <string>
#include <string_view>
#include <vector>

namespace pw::speech {

/// A voice file of espeak-ng as its list describes it: a language voice or a variant.
struct EspeakVoiceFile {
    std::string name;
    /// The file's name, which is how espeak-ng selects it ("en-US", "f3").
    std::string file;
    /// Language codes, in lower case, most suitable first.
    std::vector<std::string> languages;
    /// As espeak-ng counts: 0 unknown, 1 male, 2 female; an age in years, 0 when unknown.
    int gender = 0;
    int age = 0;
};

/// The user's language voice and each of its variants, then one voice for each other language, in espeak-ng's
/// order. A language is the user's when it equals the user's, else when their first subtags agree.
[[nodiscard]] std::vector<PXTextToSpeechEngineImp::Voice> ArrangeVoices(std::string_view userLanguage,
                                                                        const std::vector<EspeakVoiceFile>& languages,
                                                                        const std::vector<EspeakVoiceFile>& variants);

/// The gender and age scales' value for espeak-ng's numbers.
[[nodiscard]] PWVoiceSpec::Gender GenderOfVoiceFile(int gender);
[[nodiscard]] PWVoiceSpec::Age AgeOfVoiceFile(int years);

/// Reads espeak-ng's lists; the synthesiser must have started, on the calling thread.
[[nodiscard]] std::vector<EspeakVoiceFile> ListEspeakLanguageVoices();
[[nodiscard]] std::vector<EspeakVoiceFile> ListEspeakVariants();

} // namespace pw::speech
