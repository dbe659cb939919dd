#include "core/async/PWAsync.h"
#include "core/ranges/RangeSpecs.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "script/cast/PWCharacter.h"
#include "script/text/PWSPText.h"
#include "speech/PWSpeechNotifications.h"
#include "speech/premium/PWPremiumVoices.h"
#include "tests/speech/qt/GatewayStandIn.h"
#include "tests/speech/support/MP3Fixtures.h"
#include "tests/speech/support/PlayerTest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const Paragraphs kScene = {
    {kActionElementName, "Gulls."},
    {kCharacterElementName, "MARA"},
    {kDialogueElementName, "Late again."},
    {kCharacterElementName, "OTIS"},
    {kDialogueElementName, "Tide."},
    {kCharacterElementName, "MARA"},
    {kDialogueElementName, "Always the tide."},
};

/// A read at the premium level, against the stand-in, with MARA in a premium voice.
class PremiumRead : public PlayerTest {
protected:
    PremiumRead() {
        PWPremiumVoices::ExchangeInstance(nullptr);
        mTone = EncodeToneAsMP3(300);
        mPreview = EncodeToneAsMP3(200, 660.0);
        gateway.Write("voices.json", VoiceList());
        gateway.Write("audio/rachel.mp3", mTone);
        gateway.Write("files/previews/rachel.mp3", mPreview);
        gateway.Write("files/previews/adam.mp3", mPreview);
        gateway.Write("files/previews/x.mp3", mPreview);
        gateway.Write("answers/errtype.json", R"({"errorType":"Quota","errorMessage":"none left"})");
        gateway.Write("answers/bad502.json", R"({"statusCode":502,"body":"Bad gateway"})");
        gateway.Write("answers/nojson.json", "<html>oops</html>");
        gateway.Write("answers/hole.json", R"({"statusCode":200,"body":{"data":[1,,2]}})");
        gateway.Write("answers/text.json", R"({"statusCode":200,"body":{"data":"SUQz"}})");
        gateway.Write("audio/noise.mp3", "<html><body>Sign in to continue</body></html>");
        PWAppPrefs::SetTableReadVoicesLevel("premium");
        PWAppPrefs::SetTableReadVoicesGateway(gateway.GetHost());
    }
    ~PremiumRead() override {
        pw::async::CancelDispatchPool(speech::kVoicePool);
        PWPremiumVoices::ExchangeInstance(nullptr);
    }

    std::string VoiceList() const {
        const std::string previews = "//" + gateway.GetHost() + "/previews/";
        return R"({"statusCode":200,"body":{"voices":[)"
               R"({"voice_id":"rachel","name":"Rachel","labels":{"gender":"female","accent":"american"},)"
               R"("preview_url":"https:)" +
               previews +
               R"(rachel.mp3"},)"
               R"({"voice_id":"adam","name":"Adam","labels":{"gender":"male"},"preview_url":"http:)" +
               previews +
               R"(adam.mp3"},)"
               R"({"voice_id":"../x","name":"Sneaky","labels":{"gender":"female"},"preview_url":"https:)" +
               previews +
               R"(x.mp3"},)"
               R"({"voice_id":"wes","name":"Wes","preview_url":"wss:)" +
               previews +
               R"(wes.mp3"},)"
               R"({"voice_id":"errtype","name":"Err"},{"voice_id":"bad502","name":"Gate"},)"
               R"({"voice_id":"nojson","name":"Garble"},{"voice_id":"hole","name":"Hole"},)"
               R"({"voice_id":"text","name":"Wordy"},{"voice_id":"huge","name":"Huge"},)"
               R"({"voice_id":"cutoff","name":"Cut"},{"voice_id":"slow","name":"Slow"},)"
               R"({"voice_id":"trickle","name":"Drip"},{"voice_id":"noise","name":"Noise"},)"
               R"({"voice_id":"blank","name":""}]}})";
    }

    /// Gives the character a premium voice of the catalogue.
    void GivePremiumVoice(std::size_t character, const std::string& voice) {
        PWCharacter& who = Script().GetCharacterList()[character];
        who.SetVoiceService("ElevenLabs");
        who.UpdateNameForService("ElevenLabs", voice);
    }
    [[nodiscard]] static bool IsFromMP3(const PWSpeechClip& clip) { return clip.words.empty(); }
    [[nodiscard]] std::vector<std::string> Sources() const {
        std::vector<std::string> sources;
        for (const auto& clip : Heard())
            sources.push_back(IsFromMP3(*clip) ? "mp3" : "system");
        return sources;
    }
    [[nodiscard]] static std::filesystem::path UserData() {
        return PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetFullPath();
    }
    /// Until the result goes, no exchange lasts longer than this however steadily its bytes come; 0 keeps the bound.
    [[nodiscard]] static PWScopedHandler LimitExchangesTo(int milliseconds) {
        if (milliseconds == 0)
            return {};
        const int before = pw::net::SetLongestExchange(milliseconds);
        return PWScopedHandler([before] { pw::net::SetLongestExchange(before); });
    }

    GatewayStandIn gateway;
    PWScopedInstance<PWIORequestFactory> mRequests{std::make_unique<PXHttpRequestFactory>()};
    PWScopedHandler mTrust = gateway.Trust();
    std::string mTone;
    std::string mPreview;
};

TEST_F(PremiumRead, TheCatalogueListsTheGatewaysVoicesAndFetchesOnlySafePreviewsOverHttps) {
    ASSERT_FALSE(mTone.empty());
    const std::filesystem::path samples = UserData() / "Samples" / "ElevenLabs";
    std::filesystem::create_directories(samples);
    const PWPremiumVoices& voices = *PWPremiumVoices::GetInstance();
    std::vector<std::string> female;
    voices.VisitActors("", {{"Gender", "female"}}, [&](const PWPremiumActor& actor) {
        female.push_back(actor.GetName());
        return PWVisitorStatus::Continue;
    });
    EXPECT_THAT(female, ElementsAre("Rachel", "Sneaky"));

    const PWPremiumActor& rachel = *voices.GetActor("Rachel");
    RunUntil([&] { return !rachel.GetSamplePath().empty(); });
    EXPECT_EQ(rachel.GetSamplePath(), (samples / "rachel.mp3").string());
    std::ifstream sample(rachel.GetSamplePath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(sample), {}), mPreview);
    EXPECT_EQ(voices.GetActor("Adam")->GetSamplePath(), "");
    EXPECT_EQ(voices.GetActor("Sneaky")->GetSamplePath(), "");
    EXPECT_FALSE(std::filesystem::exists(samples.parent_path() / "x.mp3"));
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(UserData() / "Samples"))
        written.push_back(std::filesystem::relative(entry.path(), UserData()).string());
    EXPECT_THAT(written, testing::UnorderedElementsAre("Samples/ElevenLabs", "Samples/ElevenLabs/rachel.mp3"));
    EXPECT_THAT(gateway.GetLog(), ElementsAre("POST GET  SAMPLE", "GET /previews/rachel.mp3"));

    // The preview plays through the engine, as the sheet's preview button has it.
    Engine().SpeakPremiumText(rachel.GetSamplePath(), nullptr);
    RunUntil([&] { return !Heard().empty(); });
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_TRUE(IsFromMP3(*Heard()[0]));
    EXPECT_NEAR(static_cast<double>(Heard()[0]->GetFrameCount()), 22050 * 0.2, 22050 * 0.1);
    std::filesystem::remove_all(UserData() / "Samples");
}

TEST_F(PremiumRead, APremiumCharacterIsReadFromTheGatewaysAudioAndTheOthersBySystemVoices) {
    OpenScript(kScene);
    GivePremiumVoice(0, "Rachel");
    EXPECT_TRUE(Player().Play(PWRangeSpec(0)));
    PlayToEnd();
    EXPECT_THAT(Sources(), ElementsAre("system", "mp3", "mp3", "system", "system", "mp3", "mp3"));
    const PWSpeechClip& mara = *Heard()[1];
    EXPECT_EQ(mara.sampleRate, 22050);
    EXPECT_NEAR(static_cast<double>(mara.GetFrameCount()), 22050 * 0.3, 22050 * 0.1);
    EXPECT_EQ(gateway.GetLog().size(), 5u); // the list and four speeches
    EXPECT_LE(gateway.GetMostAtOnce(), 3);
}

TEST_F(PremiumRead, EachEnvelopeSaysWhoAsksAndIsCompact) {
    OpenScript({{kCharacterElementName, "MARA"}, {kDialogueElementName, "Late \"again\"."}});
    GivePremiumVoice(0, "Rachel");
    EXPECT_TRUE(Player().Play(PWRangeSpec(0)));
    PlayToEnd();
    // No account is signed in; the session is the usage record's.
    ASSERT_FALSE(PWAnalytics::GetSessionId().empty());
    const std::string who = R"({"body":{"userId":"","sessionId":")" + PWAnalytics::GetSessionId() + R"(",)";
    const auto speech = [&](const std::string& text) {
        return who + R"("voice_id":"rachel","text":")" + text + R"("},"method":"POST"})";
    };
    const std::vector<std::string> envelopes = gateway.GetEnvelopes();
    ASSERT_EQ(envelopes.size(), 3u);
    EXPECT_EQ(envelopes[0], who + R"("text":"SAMPLE"},"method":"GET"})");
    // The speeches are asked for side by side, in whatever order they get through.
    EXPECT_THAT(std::vector(envelopes.begin() + 1, envelopes.end()),
                testing::UnorderedElementsAre(speech("MARA"), speech("Late again.")));
}

TEST_F(PremiumRead, APauseWhileTheAudioIsOnItsWayHoldsItUntilResume) {
    OpenScript({{kCharacterElementName, "MARA"}, {kDialogueElementName, "Late again."}});
    GivePremiumVoice(0, "Rachel");
    Player().Play(PWRangeSpec(0));
    Player().Pause();
    EXPECT_TRUE(Player().IsPaused());
    EXPECT_EQ(Player().GetState(), PWTextToSpeechPlayer::State::Paused);
    RunUntil([&] { return gateway.GetLog().size() == 3; });
    scheduler.Advance(5000);
    EXPECT_THAT(Heard(), IsEmpty());

    Player().Resume();
    EXPECT_FALSE(Player().IsPaused());
    PlayToEnd();
    EXPECT_THAT(Sources(), ElementsAre("mp3", "mp3"));
}

TEST_F(PremiumRead, AudioThatComesDuringAPauseIsSpokenOnResume) {
    OpenScript({{kCharacterElementName, "MARA"}, {kDialogueElementName, "Late again."}});
    GivePremiumVoice(0, "Rachel");
    Player().Play(PWRangeSpec(0));
    Player().Pause();
    RunUntil([&] { return gateway.GetLog().size() == 3; });
    // The local gateway's audio is in long before this.
    const auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    RunUntil([&] { return std::chrono::steady_clock::now() >= later; });
    EXPECT_THAT(Heard(), IsEmpty());

    Player().Resume();
    PlayToEnd();
    EXPECT_THAT(Sources(), ElementsAre("mp3", "mp3"));
}

TEST_F(PremiumRead, NeverMoreThanThreeRequestsAreUnderWay) {
    Paragraphs speeches;
    for (int i = 0; i < 12; ++i)
        speeches.insert(speeches.end(), {{kCharacterElementName, "MARA"}, {kDialogueElementName, "Line."}});
    OpenScript(speeches);
    GivePremiumVoice(0, "Rachel");
    Select({0, Text().GetLength()});
    const TemporaryFolder folder;
    Player().ExportTableRead(folder.Path("read.mp3"));
    FinishExports();
    EXPECT_EQ(gateway.GetMostAtOnce(), 3);
}

TEST_F(PremiumRead, TheExportHoldsExactlyThePremiumClipsAudioInOrder) {
    OpenScript(kScene);
    GivePremiumVoice(0, "Rachel");
    gateway.Write("audio/wes.mp3", mPreview);
    GivePremiumVoice(1, "Wes");
    Select({0, Text().GetLength()});
    const TemporaryFolder folder;
    Player().ExportTableRead(folder.Path("read.mp3"));
    FinishExports();
    EXPECT_TRUE(folder.Read("read.mp3") == mTone + mTone + mPreview + mPreview + mTone + mTone);
    EXPECT_THAT(platform.dialogs->messages, IsEmpty());
}

TEST_F(PremiumRead, AnExportDuringAReadLeavesTheAudioThatTheReadAwaitsToCome) {
    Paragraphs speeches;
    for (int i = 0; i < 6; ++i)
        speeches.insert(speeches.end(), {{kCharacterElementName, "MARA"}, {kDialogueElementName, "Line."}});
    OpenScript(speeches);
    GivePremiumVoice(0, "Rachel");
    // Three requests at a time: most of the read's wait their turn as the export begins.
    Player().Play(PWRangeSpec(0));
    Select({0, Text().GetLength()});
    const TemporaryFolder folder;
    Player().ExportTableRead(folder.Path("read.mp3"));
    PlayToEnd();
    EXPECT_EQ(Sources(), std::vector<std::string>(12, "mp3"));
    FinishExports();
    EXPECT_EQ(folder.Read("read.mp3").size(), 12 * mTone.size());
    EXPECT_THAT(platform.dialogs->messages, IsEmpty());
}

// The voice pool is the program's: another script's export or Stop dropped the requests that this read waited on, and
// its paragraphs were read by system voices.
TEST_F(PremiumRead, AnotherScriptsExportAndStopLeaveTheAudioThatTheReadAwaitsToCome) {
    Paragraphs speeches;
    for (int i = 0; i < 6; ++i)
        speeches.insert(speeches.end(), {{kCharacterElementName, "MARA"}, {kDialogueElementName, "Line."}});
    OpenScript(speeches);
    GivePremiumVoice(0, "Rachel");
    const auto other = std::make_shared<PWTextToSpeechPlayer>();
    Player().Play(PWRangeSpec(0));
    Select({0, Text().GetLength()});
    const TemporaryFolder folder;
    other->ExportTableRead(folder.Path("read.mp3"));
    other->Stop();
    PlayToEnd();
    EXPECT_EQ(Sources(), std::vector<std::string>(12, "mp3"));
    FinishExports();
    EXPECT_EQ(folder.Read("read.mp3").size(), 12 * mTone.size());
}

TEST_F(PremiumRead, AnExportThatLacksParagraphsWhosePremiumAudioFailedSaysHowManyOnce) {
    OpenScript(kScene);
    GivePremiumVoice(0, "Gate"); // MARA's four paragraphs are refused
    GivePremiumVoice(1, "Rachel");
    Select({0, Text().GetLength()});
    const TemporaryFolder folder;
    Player().ExportTableRead(folder.Path("read.mp3"));
    FinishExports();
    // The file holds what came, as before; the action, read by a system voice, was never to be in it.
    EXPECT_TRUE(folder.Read("read.mp3") == mTone + mTone);
    ASSERT_EQ(platform.dialogs->messages.size(), 1u);
    EXPECT_EQ(platform.dialogs->messages[0].text, "The table read was exported with paragraphs missing.");
    EXPECT_EQ(platform.dialogs->messages[0].detail,
              "4 of the 6 paragraphs for premium voices got no audio and are not in the file.");

    // An answer that breaks off leaves OTIS out too, and the writer is told of all six at once.
    platform.dialogs->messages.clear();
    GivePremiumVoice(1, "Cut");
    Player().ExportTableRead(folder.Path("again.mp3"));
    FinishExports();
    EXPECT_EQ(folder.Read("again.mp3").size(), 0u);
    ASSERT_EQ(platform.dialogs->messages.size(), 1u);
    EXPECT_EQ(platform.dialogs->messages[0].detail,
              "6 of the 6 paragraphs for premium voices got no audio and are not in the file.");
}

TEST_F(PremiumRead, EachBadAnswerFallsBackToTheSystemVoiceAndSaysSoOnceAReading) {
    const struct {
        const char* voice;
        const char* message;
    } cases[] = {
        {"Err", "Premium voices refused the request; reading with the system voice."},
        {"Gate", "Premium voices refused the request; reading with the system voice."},
        {"Garble", "Premium voices sent an answer that could not be read; reading with the system voice."},
        {"Hole", "Premium voices sent an answer that could not be read; reading with the system voice."},
        {"Wordy", "Premium voices sent an answer that could not be read; reading with the system voice."},
        {"Noise", "Premium voices sent an answer that could not be read; reading with the system voice."},
        {"Huge", "The premium voices' answer was too large to read; reading with the system voice."},
        {"Cut", "The premium voices' answer broke off; reading with the system voice."},
    };
    for (const auto& [voice, message] : cases) {
        platform.liaison->statusTexts.clear();
        OpenScript(kScene);
        GivePremiumVoice(0, voice);
        Player().Play(PWRangeSpec(0));
        PlayToEnd();
        // Every line is still heard, MARA's three in the system voice, and the writer is told once, not per clip.
        EXPECT_THAT(Sources(), testing::Each("system")) << voice;
        EXPECT_EQ(Heard().size() % 7, 0u) << voice;
        EXPECT_THAT(platform.liaison->statusTexts, ElementsAre(message)) << voice;
    }
    // Background work never stops the writer with a box to close.
    EXPECT_THAT(platform.dialogs->messages, IsEmpty());
}

TEST_F(PremiumRead, AGatewayThatStopsAnsweringOrTricklesItsAnswersIsGivenUpAndTheReadGoesOn) {
    const struct {
        const char* voice;
        int longestExchangeMs;
    } cases[] = {
        // The request's own time limit, thirty seconds without a byte, ends the wait.
        {"Slow", 0},
        // A byte every tenth of a second keeps those thirty seconds from passing; the exchange's longest, shortened
        // here, ends the answer well before the ten seconds of its trickle.
        {"Drip", 1500},
    };
    std::ignore = PWPremiumVoices::GetInstance();
    for (const auto& [voice, longest] : cases) {
        const PWScopedHandler restore = LimitExchangesTo(longest);
        platform.liaison->statusTexts.clear();
        const std::size_t heard = Heard().size();
        OpenScript({{kCharacterElementName, "MARA"}, {kDialogueElementName, "Late again."}});
        GivePremiumVoice(0, voice);
        Player().Play(PWRangeSpec(0));
        // This only bounds the test.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (Player().GetState() != PWTextToSpeechPlayer::State::Stopped &&
               std::chrono::steady_clock::now() < giveUp) {
            scheduler.Advance(500);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(Heard().size(), heard + 2) << voice;
        EXPECT_THAT(Sources(), testing::Each("system")) << voice;
        EXPECT_THAT(platform.liaison->statusTexts,
                    ElementsAre("Premium voices did not answer in time; reading with the system voice."))
            << voice;
    }
    EXPECT_THAT(platform.dialogs->messages, IsEmpty());
}

TEST_F(PremiumRead, SpeechFromAServerOfAnotherAuthorityIsNotAskedForAndTheWriterIsTold) {
    std::ignore = PWPremiumVoices::GetInstance();
    mTrust.Reset(); // the catalogue came from the trusted gateway; the speech meets one it cannot trust
    OpenScript(kScene);
    GivePremiumVoice(0, "Rachel");
    Player().Play(PWRangeSpec(0));
    PlayToEnd();
    EXPECT_THAT(Sources(), testing::Each("system"));
    EXPECT_THAT(platform.liaison->statusTexts,
                ElementsAre("The premium voices server's certificate is not trusted, so nothing was sent; reading "
                            "with the system voice."));
    EXPECT_THAT(gateway.GetLog(), ElementsAre("POST GET  SAMPLE"));
    EXPECT_THAT(platform.dialogs->messages, IsEmpty());
}

TEST_F(PremiumRead, WithNoHostSetNothingIsAskedAndSystemVoicesRead) {
    PWAppPrefs::SetTableReadVoicesGateway("");
    OpenScript(kScene);
    GivePremiumVoice(0, "Rachel");
    Player().Play(PWRangeSpec(0));
    PlayToEnd();
    EXPECT_THAT(Sources(), testing::Each("system"));
    EXPECT_THAT(gateway.GetLog(), IsEmpty());
    EXPECT_THAT(platform.dialogs->messages, IsEmpty());
    EXPECT_THAT(platform.liaison->statusTexts, IsEmpty());
}

TEST_F(PremiumRead, AVoiceThatTheCatalogueNoLongerOffersIsReadBySystemVoiceAndSaysSoOnce) {
    OpenScript(kScene);
    GivePremiumVoice(0, "Bella");
    // A service without a voice named for it is no choice, not even of a voice that the list leaves unnamed.
    Script().GetCharacterList()[1].SetVoiceService("ElevenLabs");
    Player().Play(PWRangeSpec(0));
    PlayToEnd();
    EXPECT_THAT(Sources(), testing::Each("system"));
    EXPECT_EQ(Heard().size(), 7u);
    EXPECT_THAT(platform.liaison->statusTexts,
                ElementsAre("The premium voice \u201cBella\u201d is not offered now; reading with the system voice."));
    // Only the list was asked for.
    EXPECT_EQ(gateway.GetLog().size(), 1u);
}

constexpr const char* kUnreadableList = "Premium voices sent a voice list that could not be read.";

TEST_F(PremiumRead, AVoiceListThatIsHugeCutOffSlowTrickledOrOfTheWrongTypeIsToldAndAddsNothingUntilAWholeOneComes) {
    const struct {
        const char* kind;
        const char* list;
        const char* told;
        int longestExchangeMs = 0;
    } cases[] = {
        {"huge", nullptr, "3 : Response too large"},
        {"cutoff", nullptr, "4 : Connection error"},
        // The exchange's own time limit, thirty seconds without a byte, ends the wait.
        {"slow", nullptr, "4 : Connection error"},
        // The exchange's longest, shortened here, ends the trickle.
        {"trickle", nullptr, "4 : Connection error", 1500},
        // A page where the list should be, a list that is no array, or one with no voice that can be read: an empty
        // catalogue would look like a service without voices.
        {"", "<html><body>Sign in</body></html>", kUnreadableList},
        {"", R"({"statusCode":200,"body":{"voices":{"voice_id":"rachel","name":"Rachel"}}})", kUnreadableList},
        {"", R"({"statusCode":200,"body":{"voices":[1,"rachel",{"voice_id":"rachel","name":7}]}})", kUnreadableList},
        {"", "", kUnreadableList},
        {"", R"({"statusCode":"200","body":{"voices":[]}})", kUnreadableList},
        // Nor is a gateway that will not list its voices taken for one that has none.
        {"", R"({"errorType":"Unauthorized","errorMessage":"Sign in"})", "Premium voices refused to list their voices."},
        {"", R"({"statusCode":502,"body":"Bad gateway"})", "Premium voices refused to list their voices."},
        // A service that has no voices says so, and nothing is wrong with that.
        {"", R"({"statusCode":200,"body":{"voices":[]}})", nullptr},
    };
    const std::string whole = VoiceList();
    for (const auto& c : cases) {
        const std::string label = std::string(c.kind) + (c.list ? c.list : "");
        const PWScopedHandler restore = LimitExchangesTo(c.longestExchangeMs);
        platform.dialogs->messages.clear();
        gateway.Write("list.txt", c.kind);
        gateway.Write("voices.json", c.list ? c.list : whole);
        PWPremiumVoices::ExchangeInstance(nullptr);
        EXPECT_TRUE(PWPremiumVoices::GetInstance()->GetActorMap().empty()) << label;
        EXPECT_TRUE(PWPremiumVoices::GetInstance()->GetVoiceLabels().empty()) << label;
        if (c.told) {
            RunUntil([&] { return !platform.dialogs->messages.empty(); });
            ASSERT_EQ(platform.dialogs->messages.size(), 1u) << label;
            EXPECT_EQ(platform.dialogs->messages[0].text, "Premium Voices - Table Read") << label;
            EXPECT_EQ(platform.dialogs->messages[0].detail, c.told) << label;
        } else {
            EXPECT_THAT(platform.dialogs->messages, IsEmpty()) << label;
        }
    }

    // Loaded again once the gateway answers whole, the catalogue holds each voice once.
    gateway.Write("list.txt", "");
    gateway.Write("voices.json", whole);
    PWPremiumVoices& voices = *PWPremiumVoices::GetInstance();
    voices.InitAvailableServices();
    EXPECT_EQ(voices.GetActorMap().size(), 15u);
    ASSERT_NE(voices.GetActor("Rachel"), nullptr);
    EXPECT_THAT(voices.GetVoiceLabels().at("Gender"), ElementsAre("female", "male"));

    // A bad list after a whole one is told and takes nothing from what was listed.
    platform.dialogs->messages.clear();
    gateway.Write("voices.json", "<html><body>Sign in</body></html>");
    voices.InitAvailableServices();
    EXPECT_EQ(voices.GetActorMap().size(), 15u);
    EXPECT_THAT(voices.GetVoiceLabels().at("Gender"), ElementsAre("female", "male"));
    ASSERT_EQ(platform.dialogs->messages.size(), 1u);
    EXPECT_EQ(platform.dialogs->messages[0].detail, kUnreadableList);
}

TEST_F(PremiumRead, ASampleThatDoesNotComeIsExplainedToTheWriterWhoAskedForIt) {
    const struct {
        const char* voice;
        const char* told;
        bool trusted = true;
    } cases[] = {
        {"huge", "The premium voices' answer was too large to read; the sample was not spoken."},
        {"cutoff", "The premium voices' answer broke off; the sample was not spoken."},
        // A byte every tenth of a second, for longer than the exchange may last, here shortened.
        {"trickle", "Premium voices did not answer in time; the sample was not spoken."},
        {"nojson", "Premium voices sent an answer that could not be read; the sample was not spoken."},
        {"text", "Premium voices sent an answer that could not be read; the sample was not spoken."},
        {"errtype", "Premium voices refused the request; the sample was not spoken."},
        {"rachel",
         "The premium voices server's certificate is not trusted, so nothing was sent; the sample was not spoken.",
         false},
    };
    const PWScopedHandler restore = LimitExchangesTo(1500);
    for (const auto& c : cases) {
        platform.dialogs->messages.clear();
        if (!c.trusted)
            mTrust.Reset();
        EXPECT_EQ(PWPremiumVoices::RequestSample("Hello there.", PWPremiumActor(c.voice, c.voice)), nullptr) << c.voice;
        ASSERT_EQ(platform.dialogs->messages.size(), 1u) << c.voice;
        EXPECT_EQ(platform.dialogs->messages[0].text, "Premium Voices - Table Read") << c.voice;
        EXPECT_EQ(platform.dialogs->messages[0].detail, c.told) << c.voice;
    }

    // A sample that comes is spoken without a word.
    mTrust = gateway.Trust();
    platform.dialogs->messages.clear();
    const pw::fs::TemporaryFileSpec sample =
        PWPremiumVoices::RequestSample("Hello there.", PWPremiumActor("rachel", "Rachel"));
    ASSERT_NE(sample, nullptr);
    std::ifstream file(sample->GetFullPath(), std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(file), {}) == mTone);
    EXPECT_THAT(platform.dialogs->messages, IsEmpty());
}

TEST_F(PremiumRead, APreviewThatIsHugeCutOffSlowTrickledUntrustedOrNoMP3IsNotWrittenAndItsVoiceSaysWhy) {
    const TemporaryFolder folder;
    // The sample path that the voice was given, or else why it has none.
    const auto download = [&](const std::string& name) {
        PWPremiumActor actor(name, name);
        const std::string sample = folder.Path(name + ".mp3");
        PWPremiumVoices::DownloadPreview("https://" + gateway.GetHost() + "/previews/" + name + ".mp3", sample, actor);
        EXPECT_TRUE(actor.GetSamplePath().empty() || actor.GetPreviewFailure().empty()) << name;
        return actor.GetSamplePath().empty() ? actor.GetPreviewFailure() : actor.GetSamplePath();
    };
    // The slow one waits out the exchange's time limit, thirty seconds without a byte.
    EXPECT_EQ(download("huge"), "The premium voices' answer was too large to read; this voice has no preview.");
    EXPECT_EQ(download("cutoff"), "The premium voices' answer broke off; this voice has no preview.");
    EXPECT_EQ(download("slow"), "Premium voices did not answer in time; this voice has no preview.");
    {
        const PWScopedHandler restore = LimitExchangesTo(1500);
        EXPECT_EQ(download("trickle"), "Premium voices did not answer in time; this voice has no preview.");
    }
    // A page where the recording should be, which would otherwise stay the voice's preview in every later session.
    gateway.Write("files/previews/page.mp3", "<html><body>Sign in</body></html>");
    EXPECT_EQ(download("page"), "Premium voices sent an answer that could not be read; this voice has no preview.");
    mTrust.Reset();
    EXPECT_EQ(download("rachel"), "The premium voices server's certificate is not trusted, so nothing was sent; this "
                                  "voice has no preview.");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path("")));

    mTrust = gateway.Trust();
    EXPECT_EQ(download("rachel"), folder.Path("rachel.mp3"));
    EXPECT_TRUE(folder.Read("rachel.mp3") == mPreview);
    EXPECT_THAT(gateway.GetLog(),
                ElementsAre("GET /previews/huge.mp3", "GET /previews/cutoff.mp3", "GET /previews/slow.mp3",
                            "GET /previews/trickle.mp3", "GET /previews/page.mp3", "GET /previews/rachel.mp3"));
}

TEST_F(PremiumRead, AnUntrustedCertificateSendsNothingAndSaysWhy) {
    mTrust.Reset();
    EXPECT_TRUE(PWPremiumVoices::GetInstance()->GetActorMap().empty());
    RunUntil([&] { return !platform.dialogs->messages.empty(); });
    ASSERT_EQ(platform.dialogs->messages.size(), 1u);
    EXPECT_EQ(platform.dialogs->messages[0].text, "Premium Voices - Table Read");
    EXPECT_THAT(platform.dialogs->messages[0].detail, testing::MatchesRegex("[0-9]+ : .*"));
    EXPECT_THAT(gateway.GetLog(), IsEmpty());
}

} // namespace
