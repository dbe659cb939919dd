#include "speech/PWTextToSpeechException.h"
#include "speech/PXEspeakVoices.h"
#include "speech/PXTextToSpeechEngineImp.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/speech/support/SpeechTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace {

using testing::ElementsAre;
using Heard = std::vector<std::string>;
using Gender = PWVoiceSpec::Gender;
using Age = PWVoiceSpec::Age;
using Speed = PWVoiceSpec::Speed;
using Pitch = PWVoiceSpec::Pitch;

const std::string kAmerican = "en-us";
const std::string kAmericanName = "English (America)";

TEST_F(SpeechTest, ListsTheUsersLanguageWithItsVariantsFirstThenOneVoiceForEachOtherLanguage) {
    const std::vector<std::string> all = Engine().GetVoices(Gender::All, Age::All);
    ASSERT_GT(all.size(), 2U);
    EXPECT_EQ(all.front(), kAmerican);
    EXPECT_EQ(Engine().GetVoiceName(kAmerican), kAmericanName);
    EXPECT_EQ(Engine().GetVoiceName("en-us+f3"), "English (America), female3");
    EXPECT_EQ(Engine().GetVoiceGender("en-us+f3"), Gender::Female);
    EXPECT_EQ(Engine().GetVoiceGender(kAmerican), Gender::Male);
    EXPECT_EQ(Engine().GetVoiceAge(kAmerican), Age::Adult);

    // Every id is another voice, and the other languages come once each, after all of American English.
    EXPECT_EQ(std::set(all.begin(), all.end()).size(), all.size());
    const auto firstOther = std::ranges::find_if(all, [](const auto& id) { return !id.starts_with(kAmerican); });
    EXPECT_TRUE(std::none_of(firstOther, all.end(), [](const auto& id) { return id.starts_with(kAmerican + "+"); }));
    EXPECT_NE(std::find(firstOther, all.end(), "de"), all.end());
    EXPECT_TRUE(std::none_of(firstOther, all.end(), [](const auto& id) { return id.find('+') != std::string::npos; }));
}

TEST_F(SpeechTest, FiltersVoicesByGenderAndAgeAndAnswersEmptyForVoicesNotInstalled) {
    const auto all = Engine().GetVoices(Gender::All, Age::All);
    EXPECT_EQ(Engine().GetVoices(Gender::Neutral, Age::All), all);
    for (const Gender gender : {Gender::Male, Gender::Female}) {
        const auto some = Engine().GetVoices(gender, Age::All);
        EXPECT_FALSE(some.empty());
        EXPECT_LT(some.size(), all.size());
        EXPECT_TRUE(std::ranges::all_of(some, [&](const auto& id) { return Engine().GetVoiceGender(id) == gender; }));
    }
    const auto old = Engine().GetVoices(Gender::All, Age::Old);
    EXPECT_FALSE(old.empty());
    EXPECT_TRUE(std::ranges::all_of(old, [&](const auto& id) { return Engine().GetVoiceAge(id) == Age::Old; }));
    EXPECT_EQ(Engine().GetVoices(Gender::All, static_cast<Age>(7)), Engine().GetVoices(Gender::All, Age::Adult));
    EXPECT_FALSE(Engine().GetVoices(Gender::All, Age::Adult).empty());

    EXPECT_EQ(Engine().GetVoiceName("../x"), "");
    EXPECT_EQ(Engine().GetVoiceIDFromName("Nobody"), "");
    EXPECT_EQ(Engine().GetVoiceAge("../x"), Age::All);
    EXPECT_EQ(Engine().GetVoiceGender("../x"), Gender::All);
}

TEST_F(SpeechTest, StoresInstalledVoicesByNameAndOthersAsTheyCame) {
    EXPECT_EQ(Engine().GetVoiceNameOrID("en-us+f3"), "English (America), female3");
    EXPECT_EQ(Engine().GetVoiceIDOrName("English (America), female3"), "en-us+f3");
    EXPECT_EQ(Engine().GetVoiceNameOrID("HKEY_LOCAL_MACHINE\\Voices\\Tokens\\Anna"),
              "HKEY_LOCAL_MACHINE\\Voices\\Tokens\\Anna");
    EXPECT_EQ(Engine().GetVoiceIDOrName("Microsoft Anna"), "Microsoft Anna");
    EXPECT_EQ(Engine().GetVoiceNameOrID(""), "");
}

TEST_F(SpeechTest, AVoiceNotInstalledIsReplacedByAMaleAdultAtMediumSpeedAndNormalPitch) {
    const PWVoiceSpec missing("mac voice", "Microsoft Anna", Speed::VeryFast, Pitch::Low, Gender::Female, Age::Youth);
    const PWVoiceSpec resolved = Engine().ResolveVoiceSpec(missing);
    EXPECT_EQ(resolved.GetID(), kAmerican);
    EXPECT_EQ(resolved.GetSpeed(), Speed::Medium);
    EXPECT_EQ(resolved.GetPitch(), Pitch::Normal);
    EXPECT_EQ(resolved.GetGender(), Gender::Female);
    EXPECT_EQ(resolved.GetAge(), Age::Youth);
    EXPECT_EQ(resolved.GetMacVoiceID(), "mac voice");

    const PWVoiceSpec installed("en-us+f3", Speed::VeryFast, Pitch::Low, Gender::Female, Age::Adult);
    EXPECT_EQ(Engine().ResolveVoiceSpec(installed), installed);
    EXPECT_EQ(Engine().ResolveVoiceSpec(installed).GetSpeed(), Speed::VeryFast);
}

TEST_F(SpeechTest, FindsAVoiceOfTheGenderAndAgeThenOfTheGenderAlone) {
    const PWVoiceSpec oldWoman("none", Speed::Medium, Pitch::Normal, Gender::Female, Age::Old);
    const std::string found = Engine().FindVoiceID(oldWoman);
    EXPECT_EQ(Engine().GetVoiceGender(found), Gender::Female);
    EXPECT_EQ(Engine().GetVoiceAge(found), Age::Old);

    // No voice is a girl's: any woman's will do.
    ASSERT_TRUE(Engine().GetVoices(Gender::Female, Age::Toddler).empty());
    const PWVoiceSpec girl("none", Speed::Medium, Pitch::Normal, Gender::Female, Age::Toddler);
    EXPECT_EQ(Engine().FindVoiceID(girl), Engine().GetVoices(Gender::Female, Age::All).front());
}

TEST_F(SpeechTest, RefusesASecondEngineAndKeepsTheFirst) {
    PWTextToSpeechEngine* first = PWTextToSpeechEngine::GetTextToSpeechEngine();
    ASSERT_EQ(first, &Engine());
    try {
        PWTextToSpeechEngine second;
        FAIL() << "a second engine was made";
    } catch (const std::string& refusal) {
        EXPECT_EQ(refusal, "More than one text-to-speech object cannot be created.");
    }
    EXPECT_EQ(PWTextToSpeechEngine::GetTextToSpeechEngine(), first);
    EXPECT_TRUE(PWTextToSpeechEngine::IsTextToSpeechAvailable());
}

/// The synthesiser starts once in a process, so this is tried in a process of its own.
void TryToStartWithoutData() {
    const TemporaryFolder empty;
    const ScopedEnvironment data("ESPEAK_DATA_PATH", empty.Path().c_str());
    try {
        const PWTextToSpeechEngine engine;
    } catch (const PWTextToSpeechException&) {
        std::exit(!PWTextToSpeechEngine::IsTextToSpeechAvailable() && !PWTextToSpeechEngine::GetTextToSpeechEngine()
                      ? EXIT_SUCCESS
                      : 2);
    }
    std::exit(3);
}

TEST(SpeechEngineStartTest, WithoutTheSynthesisersDataThereIsNoEngineAndSpeechIsUnavailable) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TryToStartWithoutData(), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

TEST(SpeechEngineScaleTest, SpeedsAndPitchesOffTheScaleCountAsTheHighest) {
    EXPECT_EQ(PXTextToSpeechEngineImp::GetWordsPerMinute(Speed::VerySlow), 80);
    EXPECT_EQ(PXTextToSpeechEngineImp::GetWordsPerMinute(Speed::Medium), 175);
    EXPECT_EQ(PXTextToSpeechEngineImp::GetWordsPerMinute(static_cast<Speed>(7)), 350);
    EXPECT_EQ(PXTextToSpeechEngineImp::GetWordsPerMinute(static_cast<Speed>(-1)), 350);
    EXPECT_EQ(PXTextToSpeechEngineImp::GetPitchLevel(Pitch::Normal), 50);
    EXPECT_EQ(PXTextToSpeechEngineImp::GetPitchLevel(Pitch::VeryLow), 10);
    EXPECT_EQ(PXTextToSpeechEngineImp::GetPitchLevel(static_cast<Pitch>(9)), 90);
}

TEST(SpeechEngineLanguageTest, TheUsersLanguageComesFromTheFirstLocaleSettingThatIsSet) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        std::string language;
    };
    for (const Case& test :
         {Case{nullptr, nullptr, "de_DE.UTF-8", "de-de"}, Case{"pt_BR.UTF-8@x", nullptr, "de_DE", "pt-br"},
          Case{nullptr, "fr_FR", "de_DE", "fr-fr"}, Case{nullptr, nullptr, "C.UTF-8", "en-us"},
          Case{"", nullptr, "POSIX", "en-us"}, Case{nullptr, nullptr, nullptr, "en-us"}}) {
        const ScopedEnvironment all("LC_ALL", test.all);
        const ScopedEnvironment messages("LC_MESSAGES", test.messages);
        const ScopedEnvironment lang("LANG", test.lang);
        EXPECT_EQ(PXTextToSpeechEngineImp::GetUserLanguage(), test.language) << (test.lang ? test.lang : "-");
    }
}

TEST(SpeechEngineLanguageTest, TheUsersLanguageIsFoundExactlyElseByItsFirstSubtag) {
    using pw::speech::EspeakVoiceFile;
    const std::vector<EspeakVoiceFile> languages{{"German", "de", {"de"}, 1, 0},
                                                 {"English (Great Britain)", "en", {"en-gb", "en"}, 1, 0},
                                                 {"English (America)", "en-US", {"en-us", "en"}, 1, 0},
                                                 {"English (Scotland)", "en-GB-scotland", {"en-gb", "en"}, 1, 0}};
    const std::vector<EspeakVoiceFile> variants{{"female3", "f3", {"variant"}, 2, 0},
                                                {"grandpa", "Grandpa", {"variant"}, 1, 75}};
    const auto ids = [](const auto& voices) {
        std::vector<std::string> list;
        for (const auto& voice : voices)
            list.push_back(voice.id);
        return list;
    };

    const auto american = pw::speech::ArrangeVoices("en-us", languages, variants);
    EXPECT_THAT(ids(american), ElementsAre("en-us", "en-us+f3", "en-us+Grandpa", "de", "en"));
    EXPECT_EQ(american[2].name, "English (America), grandpa");
    EXPECT_EQ(american[2].age, Age::Old);
    EXPECT_EQ(american[1].gender, Gender::Female);
    EXPECT_THAT(ids(pw::speech::ArrangeVoices("en-au", languages, variants)),
                ElementsAre("en", "en+f3", "en+Grandpa", "de", "en-us"));
    EXPECT_THAT(ids(pw::speech::ArrangeVoices("ja-jp", languages, variants)), ElementsAre("de", "en", "en-us"));
}

TEST(SpeechEngineLanguageTest, VoiceFilesGiveGenderAndAgeOnTheScales) {
    EXPECT_EQ(pw::speech::GenderOfVoiceFile(0), Gender::All);
    EXPECT_EQ(pw::speech::GenderOfVoiceFile(1), Gender::Male);
    EXPECT_EQ(pw::speech::GenderOfVoiceFile(2), Gender::Female);
    for (const auto& [years, age] : {std::pair{0, Age::Adult},
                                     {8, Age::Toddler},
                                     {15, Age::Youth},
                                     {35, Age::Adult},
                                     {59, Age::Adult},
                                     {60, Age::Old}})
        EXPECT_EQ(pw::speech::AgeOfVoiceFile(years), age) << years;
}

} // namespace
