#include "platform/files/PWDirectoryFactory.h"
#include "platform/prefs/PWAppPrefs.h"
#include "speech/premium/PWPremiumConsts.h"
#include "speech/premium/PWPremiumVoices.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace {

using testing::ElementsAre;
using testing::Pair;
using Result = PWIORequestResult;

/// A catalogue of the voice list given, as the gateway would have answered.
class ListedVoices : public PWPremiumVoices {
public:
    explicit ListedVoices(const std::string& answer) : PWPremiumVoices(Empty{}) { Add(answer); }
    void Add(const std::string& answer) {
        ParseVoiceList(answer, PWPremiumConsts::Service::kElevenLabs);
        BuildVoiceLabels();
    }
};

std::string VoiceList(const std::string& voices) {
    return R"({"statusCode":200,"body":{"voices":[)" + voices + "]}}";
}

const std::string kVoices = VoiceList(R"(
    {"voice_id":"v-alice","name":"alice","labels":{"gender":"female","accent":"British English","use_case":"narration"}},
    {"voice_id":"v-malik","name":"Malik","labels":{"gender":"male","Gender":"female","age":"old"},"description":"Deep"},
    {"voice_id":"v-zed","name":"Zed","labels":{"gender":"Female","accent":"british","description":"british","n":7}},
    {"voice_id":"v-alice2","name":"alice","labels":{"gender":"neutral"}},
    {"voice_id":"v-num","name":42},
    "not a voice",
    {"name":"No Id"}
)");

std::vector<std::string> Visit(const PWPremiumVoices& voices, const std::string& search,
                               const PWPremiumVoices::Filters& filters = {}) {
    std::vector<std::string> names;
    voices.VisitActors(search, filters, [&](const PWPremiumActor& actor) {
        names.push_back(actor.GetName());
        return PWVisitorStatus::Continue;
    });
    return names;
}

class PremiumVoices : public testing::Test {
protected:
    FakePlatform platform;
    ScopedPreferences preferences;
};

TEST_F(PremiumVoices, TheListKeepsWellFormedVoicesAndIndexesTheFirstOfEachNameAndTheirLabels) {
    const ListedVoices voices(kVoices);
    std::vector<std::string> names;
    for (const auto& [name, actor] : voices.GetActorMap())
        names.push_back(name);
    EXPECT_THAT(names, ElementsAre("Malik", "Zed", "alice"));
    ASSERT_NE(voices.GetActor("alice"), nullptr);
    EXPECT_EQ(voices.GetActor("alice")->GetVoiceID(), "v-alice");
    EXPECT_EQ(voices.GetActor("nobody"), nullptr);
    // The first of one normalised name wins; values that are no strings are left out.
    EXPECT_EQ(*voices.GetActor("Malik")->FindLabel("Gender"), "male");
    EXPECT_EQ(voices.GetActor("Zed")->FindLabel("N"), nullptr);
    EXPECT_EQ(voices.GetActor("Zed")->GetService(), "ElevenLabs");
    EXPECT_THAT(voices.GetVoiceLabels(),
                ElementsAre(Pair("Accent", ElementsAre("British English", "british")), Pair("Age", ElementsAre("old")),
                            Pair("Description", ElementsAre("british")),
                            Pair("Gender", ElementsAre("Female", "female", "male", "neutral")),
                            Pair("Use Case", ElementsAre("narration"))));
}

TEST_F(PremiumVoices, SearchesMatchNamesByPrefixAndLabelsByPieceOrWholeAndFiltersExactly) {
    const ListedVoices voices(kVoices);
    EXPECT_THAT(Visit(voices, ""), ElementsAre("Malik", "Zed", "alice"));
    EXPECT_THAT(Visit(voices, "Ali"), ElementsAre("alice"));
    EXPECT_THAT(Visit(voices, "british"), ElementsAre("Zed", "alice"));
    EXPECT_THAT(Visit(voices, "british english"), ElementsAre("alice"));
    EXPECT_THAT(Visit(voices, "BRITISH ENGLISH"), ElementsAre("alice"));
    EXPECT_THAT(Visit(voices, "", {{"Gender", "female"}}), ElementsAre("alice"));
    EXPECT_THAT(Visit(voices, "british", {{"Gender", "Female"}}), ElementsAre("Zed"));
    EXPECT_THAT(Visit(voices, "nobody"), ElementsAre());

    int calls = 0;
    voices.VisitActors("", {}, [&](const PWPremiumActor&) {
        ++calls;
        return PWVisitorStatus::Stop;
    });
    EXPECT_EQ(calls, 1);
}

TEST_F(PremiumVoices, ADescriptionIsSentOrMadeOfTheLabels) {
    const ListedVoices voices(VoiceList(R"(
        {"voice_id":"a","name":"A","labels":{"age":"young","gender":"female","accent":"american"}},
        {"voice_id":"b","name":"B","labels":{"accent":"british"}},
        {"voice_id":"c","name":"C","labels":{"gender":"élan"}},
        {"voice_id":"d","name":"D"},
        {"voice_id":"e","name":"E","labels":{"age":"old"},"description":"A warm voice"})"));
    EXPECT_EQ(voices.GetActor("A")->GetDescription(), "Young female with american Accent");
    EXPECT_EQ(voices.GetActor("B")->GetDescription(), "British Accent");
    EXPECT_EQ(voices.GetActor("C")->GetDescription(), "Élan");
    EXPECT_EQ(voices.GetActor("D")->GetDescription(), "");
    EXPECT_EQ(voices.GetActor("E")->GetDescription(), "A warm voice");
}

TEST_F(PremiumVoices, LabelNamesAreNormalised) {
    EXPECT_EQ(PWPremiumVoices::NormalizeLabelName("gender"), "Gender");
    EXPECT_EQ(PWPremiumVoices::NormalizeLabelName("use_case"), "Use Case");
    EXPECT_EQ(PWPremiumVoices::NormalizeLabelName("DESCRIPTIVE"), "Descriptive");
}

TEST_F(PremiumVoices, ALaterLoadAddsBehindAndRebuildsTheLabels) {
    ListedVoices voices(VoiceList(""));
    EXPECT_TRUE(voices.GetActorMap().empty());
    EXPECT_TRUE(voices.GetVoiceLabels().empty());
    voices.Add(kVoices);
    EXPECT_EQ(voices.GetActorMap().size(), 3u);
    EXPECT_EQ(voices.GetVoiceLabels().size(), 5u);
}

TEST_F(PremiumVoices, AudioBytesAreDecodedFromTheArraysText) {
    EXPECT_EQ(PWPremiumVoices::DecodeAudioBytes("[72, 101]"), std::string("He"));
    EXPECT_EQ(PWPremiumVoices::DecodeAudioBytes("[300]"), std::string("\x2C"));
    EXPECT_EQ(PWPremiumVoices::DecodeAudioBytes("[-1,+2]"), std::string("\xFF\x02"));
    EXPECT_EQ(PWPremiumVoices::DecodeAudioBytes("[]"), std::string());
    EXPECT_EQ(PWPremiumVoices::DecodeAudioBytes(""), std::string());
    EXPECT_EQ(PWPremiumVoices::DecodeAudioBytes("[7.9]"), std::string("\x07"));
    EXPECT_EQ(PWPremiumVoices::DecodeAudioBytes("[2147483647,-2147483648]"), std::string("\xFF\x00", 2));
    // Leading zeros do not make a number long.
    EXPECT_EQ(PWPremiumVoices::DecodeAudioBytes("[000000000072,-0000000000001,000000000000]"),
              std::string("\x48\xFF\x00", 3));
    for (const char* bad :
         {"[1,,2]", "[x]", "[2147483648]", "[-2147483649]", "[99999999999999999999]", "[1,]", "[0002147483648]"})
        EXPECT_FALSE(PWPremiumVoices::DecodeAudioBytes(bad)) << bad;
}

TEST_F(PremiumVoices, AnswersAreJudged) {
    const std::pair<std::string, bool> cases[] = {
        {R"({"statusCode":200,"body":{"voices":[]}})", false},
        {R"({"body":{}})", false},
        {"not json", false},
        {"", true},
        {R"({"statusCode":502,"body":"Bad gateway"})", true},
        {R"({"statusCode":"200"})", true},
        {R"({"errorType":"Throttled","errorMessage":"slow down"})", true},
        {R"({"errorType":"","statusCode":200})", false},
        {R"({"errorType":5})", true},
    };
    for (const auto& [text, failure] : cases)
        EXPECT_EQ(PWPremiumVoices::CheckResponse(Result{PWIORequestStatus::kSuccess, text}), failure) << text;
    EXPECT_TRUE(platform.dialogs->messages.empty());

    EXPECT_TRUE(PWPremiumVoices::CheckResponse(Result{PWIORequestStatus::kConnectionError, ""}));
    ASSERT_EQ(platform.dialogs->messages.size(), 1u);
    EXPECT_EQ(platform.dialogs->messages[0].text, "Premium Voices - Table Read");
    EXPECT_EQ(platform.dialogs->messages[0].detail, "4 : ");
}

TEST_F(PremiumVoices, TheLevelIsPremiumOnlyWhenTheSettingSaysExactlySo) {
    EXPECT_FALSE(PWPremiumVoices::IsPremiumLevel());
    for (const auto& [level, premium] :
         {std::pair{"premium", true}, {"Premium", false}, {"premium ", false}, {"standard", false}}) {
        PWAppPrefs::SetTableReadVoicesLevel(level);
        EXPECT_EQ(PWPremiumVoices::IsPremiumLevel(), premium) << level;
    }
}

TEST_F(PremiumVoices, OnlyAPlainHostMakesAGatewayAndWithoutOneNothingIsAsked) {
    EXPECT_EQ(PWPremiumVoices::GetTableReadURL(), "");
    for (const auto& [host, url] : {std::pair{"gw.example.org", "https://gw.example.org/stg/TextToSpeech"},
                                    {"127.0.0.1:8443", "https://127.0.0.1:8443/stg/TextToSpeech"},
                                    {"http://gw.example.org", ""},
                                    {"gw.example.org/other", ""},
                                    {"user@gw.example.org", ""}}) {
        PWAppPrefs::SetTableReadVoicesGateway(host);
        EXPECT_EQ(PWPremiumVoices::GetTableReadURL(), url) << host;
    }
    PWAppPrefs::SetTableReadVoicesGateway("");
    EXPECT_EQ(PWPremiumVoices::FetchVoiceList("ElevenLabs"), Result{});
    EXPECT_EQ(PWPremiumVoices::RequestAudio("Hello", PWPremiumActor("v", "V")), nullptr);
    EXPECT_TRUE(platform.dialogs->messages.empty());
    EXPECT_TRUE(PWPremiumVoices().GetActorMap().empty());
}

TEST_F(PremiumVoices, PreviewsInTheSamplesFolderAreUsedForVoiceIdsThatCanNameAFileOnly) {
    const std::filesystem::path data(PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetFullPath());
    const std::filesystem::path samples = data / "Samples" / "ElevenLabs";
    {
        const ListedVoices voices(VoiceList(R"({"voice_id":"v-alice","name":"alice"})"));
        EXPECT_EQ(voices.GetActor("alice")->GetSamplePath(), ""); // no folder, no previews
    }
    std::filesystem::create_directories(samples);
    std::ofstream(samples / "v-alice.mp3") << "mp3";
    std::ofstream(samples.parent_path() / "x.mp3") << "mp3";
    const ListedVoices voices(VoiceList(R"({"voice_id":"v-alice","name":"alice"},{"voice_id":"../x","name":"x"})"));
    EXPECT_EQ(voices.GetActor("alice")->GetSamplePath(), (samples / "v-alice.mp3").string());
    EXPECT_EQ(voices.GetActor("x")->GetSamplePath(), "");
    std::filesystem::remove_all(data / "Samples");

    EXPECT_TRUE(PWPremiumVoices::IsSafeVoiceID("EXAVITQu4vr4xnSDxMaL_-9"));
    for (const char* unsafe : {"", "../x", "a/b", "a b", ".", "v\xC3\xA9"})
        EXPECT_FALSE(PWPremiumVoices::IsSafeVoiceID(unsafe)) << unsafe;
}

} // namespace
