#include "core/PWScopedHandler.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "dialogs/voices/PXEditCharacterVoicesSheet.h"
#include "document/PWSPDocument.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "script/PWScript.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWCharacter.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/text/PWSPText.h"
#include "speech/PWSpeechNotifications.h"
#include "speech/PWTextToSpeechEngine.h"
#include "speech/premium/PWPremiumVoices.h"
#include "speech/qt/PXAudioSinkSpeechOutput.h"
#include "tests/app/support/AppTest.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/dialogs/support/DialogControls.h"
#include "tests/platform/qt/net/LoopbackHttpsServer.h"
#include "tests/platform/qt/net/TestCertificate.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <filesystem>

namespace {

using testing::ElementsAre;

/// Has the table read load its premium voices from the gateway, until the handler ends.
[[nodiscard]] PWScopedHandler PremiumVoicesFrom(LoopbackHttpsServer& gateway) {
    const std::string level = PWAppPrefs::GetTableReadVoicesLevel();
    PWPremiumVoices::ExchangeInstance(nullptr);
    PWAppPrefs::SetTableReadVoicesLevel("premium");
    PWAppPrefs::SetTableReadVoicesGateway(gateway.Host());
    return PWScopedHandler([level] {
        PWAppPrefs::SetTableReadVoicesLevel(level);
        PWPremiumVoices::ExchangeInstance(nullptr);
    });
}

/// Writes down the selected text each time a clip has been heard.
class SelectionLog final : public PWObserver {
public:
    explicit SelectionLog(std::function<std::string()> selected) : mSelected(std::move(selected)) {
        pw::Notifications().AddObserver(this, speech::kFinishedSpeaking);
    }
    ~SelectionLog() override { pw::Notifications().RemoveObserver(this); }
    void Notify(const PWNotification&) override { selections.push_back(mSelected()); }

    std::vector<std::string> selections;

private:
    std::function<std::string()> mSelected;
};

class TableRead : public AppTest {
protected:
    ~TableRead() override { PXAudioSinkSpeechOutput::SetDeviceCheck({}); }
    TableRead() {
        // The reads are heard as data, with or without a sound card, on a desktop that has some sound output.
        PXAudioSinkSpeechOutput::SetDeviceCheck([] { return true; });
        Load({{"Scene Heading", "INT. DOCK - DAY"},
              {"Action", "Gulls."},
              {"Character", "MARA"},
              {"Dialogue", "Late again."},
              {"Character", "OTIS"},
              {"Parenthetical", "(shrugs)"},
              {"Dialogue", "Tide."}});
        GiveCast(*Document().GetScript());
    }

    /// Actors for MARA, OTIS and the narrator.
    static void GiveCast(PWScript& script) {
        constexpr auto kQuick = PWVoiceSpec::Speed::VeryFast;
        script.GetActorList() = {PWActor("Her", {"en-us+f3", kQuick, PWVoiceSpec::Pitch::High,
                                                 PWVoiceSpec::Gender::Female, PWVoiceSpec::Age::Adult}),
                                 PWActor("Him", {"en-us+m3", kQuick, PWVoiceSpec::Pitch::Low, PWVoiceSpec::Gender::Male,
                                                 PWVoiceSpec::Age::Adult}),
                                 PWActor("Teller", {"en-us", kQuick, PWVoiceSpec::Pitch::Normal,
                                                    PWVoiceSpec::Gender::Male, PWVoiceSpec::Age::Adult})};
        PWCharacter mara("MARA");
        mara.SetActor("Her");
        PWCharacter otis("OTIS");
        otis.SetActor("Him");
        script.GetCharacterList() = {mara, otis};
        PWCharacter narrator("Narrator");
        narrator.SetActor("Teller");
        script.GetVoicePrefs().SetNarratorCharacter(narrator);
    }

    PWSPText& Text() { return *Document().GetScriptText(); }
    /// A second script, with the same cast, in front.
    PXDocumentFrame& OpenPier() {
        Load({{"Scene Heading", "EXT. PIER - NIGHT"},
              {"Action", "Fog."},
              {"Character", "MARA"},
              {"Dialogue", "Who is there?"},
              {"Action", "Nobody."}});
        GiveCast(*Document().GetScript());
        Text().SetSelection(PWRangeSpec(0));
        return *Tabs().GetActiveFrame();
    }
    static std::string ButtonText() {
        return PXCommandRouter::Get().GetState(CommandId::SpeechControl).text.value_or("");
    }
    /// What the ribbon offers for the script in front whose read is stopped.
    static void ExpectStopped() {
        const auto offered = [](CommandId id) { return PXCommandRouter::Get().GetState(id).enabled; };
        EXPECT_EQ(ButtonText(), "&Play");
        EXPECT_TRUE(offered(CommandId::StartReading));
        EXPECT_FALSE(offered(CommandId::PauseReading));
    }
    static std::string SelectedIn(PXDocumentFrame& frame) {
        auto& document = dynamic_cast<PWSPDocument&>(*frame.GetPlatformDocument().GetDocument());
        return document.GetScriptText()->GetText(PWSelectionRangeSpec());
    }
    /// Set PENWICK_PICTURES to a folder to keep a picture of the window.
    void KeepPicture(const QString& name) {
        if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
            Editor().window()->grab().save(folder + "/" + name + ".png");
    }
    std::string Selected() { return Text().GetText(PWSelectionRangeSpec()); }
    static PWTextToSpeechEngine& Engine() { return *PWTextToSpeechEngine::GetTextToSpeechEngine(); }
    /// Lets the window run, for half a minute at most, until the condition holds.
    void IdleUntil(const std::function<bool()>& condition) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 30'000)
            Idle(20);
    }
};

TEST_F(TableRead, ASceneIsReadAloudWithTheSelectionFollowingEachParagraph) {
    ASSERT_TRUE(PWTextToSpeechEngine::IsTextToSpeechAvailable());
    SelectionLog log([this] { return Selected(); });
    ASSERT_TRUE(Run(CommandId::StartReading));
    EXPECT_EQ(Selected(), "INT. DOCK - DAY\r");
    IdleUntil([&] { return log.selections.size() >= 2; });
    KeepPicture("Table read");
    IdleUntil([&] { return log.selections.size() == 7; });
    // Each end moves the selection on to the next paragraph; the last stays.
    EXPECT_THAT(log.selections,
                ElementsAre("Gulls.\r", "MARA\r", "Late again.\r", "OTIS\r", "(shrugs)\r", "Tide.", "Tide."));
    Idle(100);
    EXPECT_FALSE(Engine().IsSpeaking());
}

TEST_F(TableRead, WithoutASoundOutputPlayAndTheStepsSayThatNothingCanBeHeardAndReadNothing) {
    bool hasOutput = false;
    PXAudioSinkSpeechOutput::SetDeviceCheck([&] { return hasOutput; });
    for (const CommandId id : {CommandId::StartReading, CommandId::SpeechControl, CommandId::NextParagraph}) {
        dialogs->messages.clear();
        ASSERT_TRUE(Run(id)) << static_cast<int>(id);
        ASSERT_EQ(dialogs->messages.size(), 1U) << static_cast<int>(id);
        EXPECT_THAT(dialogs->messages[0].text, testing::HasSubstr("cannot be heard"));
        EXPECT_THAT(dialogs->messages[0].detail, testing::HasSubstr("no speakers or headphones"));
        EXPECT_FALSE(Engine().IsSpeaking());
        EXPECT_EQ(Selected(), "");
    }

    // Once there is one, Play reads.
    dialogs->messages.clear();
    hasOutput = true;
    ASSERT_TRUE(Run(CommandId::StartReading));
    EXPECT_TRUE(Engine().IsSpeaking());
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::IsEmpty());
    ASSERT_TRUE(Run(CommandId::StopReading));
}

TEST_F(TableRead, PlayWithNoActorInTheCastSaysWhyNothingIsHeardAndReadsOnceThereIsOne) {
    PWScript& script = *Document().GetScript();
    const std::vector<PWActor> cast = script.GetActorList();
    script.GetActorList().clear();
    // At the end of the script there is nothing to read, and so nothing to say.
    Text().SetSelection(PWRangeSpec(Text().GetLength()));
    ASSERT_TRUE(Run(CommandId::StartReading));
    EXPECT_THAT(dialogs->GetMessageTexts(), testing::IsEmpty());

    Text().SetSelection(PWRangeSpec(0));
    ASSERT_TRUE(Run(CommandId::StartReading));
    EXPECT_THAT(dialogs->GetMessageTexts(), ElementsAre(testing::HasSubstr("no actor")));
    EXPECT_FALSE(Engine().IsSpeaking());

    script.GetActorList() = cast;
    ASSERT_TRUE(Run(CommandId::StartReading));
    EXPECT_TRUE(Engine().IsSpeaking());
    EXPECT_EQ(dialogs->GetMessageTexts().size(), 1U);
    ASSERT_TRUE(Run(CommandId::StopReading));
}

TEST_F(TableRead, NextAndPreviousParagraphWithNoActorSayWhyNothingIsHeardAsPlayDoes) {
    Document().GetScript()->GetActorList().clear();
    const auto messages = [&] { return dialogs->GetMessageTexts().size(); };
    ASSERT_TRUE(Run(CommandId::NextParagraph));
    EXPECT_THAT(dialogs->GetMessageTexts(), ElementsAre(testing::HasSubstr("no actor")));
    EXPECT_FALSE(Engine().IsSpeaking());
    ASSERT_TRUE(Run(CommandId::PreviousParagraph));
    EXPECT_EQ(messages(), 2U);

    // From the last paragraph the next one is past the end: nothing to read, and nothing to say.
    Text().SetSelection(PWRangeSpec(Text().GetText(PWDocumentRangeSpec()).find("Tide")));
    ASSERT_TRUE(Run(CommandId::StartReading));
    EXPECT_EQ(messages(), 3U);
    ASSERT_TRUE(Run(CommandId::NextParagraph));
    EXPECT_EQ(messages(), 3U);
    EXPECT_FALSE(Engine().IsSpeaking());
}

TEST_F(TableRead, PressesWhileTheVoicesLoadAreIgnoredWithNoWarningLeftFromAnEarlierRead) {
    PWScript& script = *Document().GetScript();
    const std::vector<PWActor> cast = script.GetActorList();
    script.GetActorList().clear();
    ASSERT_TRUE(Run(CommandId::StartReading));
    ASSERT_EQ(dialogs->GetMessageTexts().size(), 1U);
    script.GetActorList() = cast;

    // The next read first loads the premium voice list, from a gateway that answers only once the writer has
    // pressed Play, Next and Previous again.
    const PWScopedInstance<PWIORequestFactory> network{std::make_unique<PXHttpRequestFactory>()};
    const PWScopedHandler trust = TrustTestCertificate();
    LoopbackHttpsServer gateway;
    gateway.replies.push_back({"200 OK", R"({"statusCode":200,"body":{"voices":[]}})"});
    std::vector<bool> pressed;
    gateway.onRequest = [&](const LoopbackHttpsServer::Request&) {
        for (const CommandId id : {CommandId::StartReading, CommandId::NextParagraph, CommandId::PreviousParagraph})
            pressed.push_back(Run(id));
    };
    const PWScopedHandler premium = PremiumVoicesFrom(gateway);

    Text().SetSelection(PWRangeSpec(0));
    ASSERT_TRUE(Run(CommandId::StartReading));
    EXPECT_THAT(pressed, ElementsAre(true, true, true));
    EXPECT_EQ(dialogs->GetMessageTexts().size(), 1U);
    // The read asked for first goes on, in the system voices of the cast.
    EXPECT_TRUE(Engine().IsSpeaking());
    ASSERT_TRUE(Run(CommandId::StopReading));
}

// An export begun while the read loaded its voices built its clips then, and the read, once the voices were in,
// dropped the premium audio that the export still waited for.
TEST_F(TableRead, ExportAskedForWhileTheVoicesLoadIsIgnoredAsTheOtherPressesAre) {
    const PWScopedInstance<PWIORequestFactory> network{std::make_unique<PXHttpRequestFactory>()};
    const PWScopedHandler trust = TrustTestCertificate();
    LoopbackHttpsServer gateway;
    gateway.replies.push_back({"200 OK", R"({"statusCode":200,"body":{"voices":[]}})"});
    savePaths.push_back(folder.Path("Dock read"));
    bool offered = false;
    gateway.onRequest = [&](const LoopbackHttpsServer::Request&) { offered = Run(CommandId::ExportTableRead); };
    const PWScopedHandler premium = PremiumVoicesFrom(gateway);

    Text().SetSelection(PWRangeSpec(0));
    ASSERT_TRUE(Run(CommandId::StartReading));
    EXPECT_TRUE(offered);
    Idle(100);
    EXPECT_EQ(savePaths.size(), 1U) << "the export asked where to write";
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Dock read.mp3")));
    ASSERT_TRUE(Run(CommandId::StopReading));
}

TEST_F(TableRead, ClosingTheScriptWhileTheVoicesLoadEndsTheReadWithIt) {
    // The window runs while the premium voice list loads: the writer closes the script before the gateway answers.
    const PWScopedInstance<PWIORequestFactory> network{std::make_unique<PXHttpRequestFactory>()};
    const PWScopedHandler trust = TrustTestCertificate();
    LoopbackHttpsServer gateway;
    gateway.replies.push_back({"200 OK", R"({"statusCode":200,"body":{"voices":[]}})"});
    PXDocumentFrame* closed = nullptr;
    gateway.onRequest = [&](const LoopbackHttpsServer::Request&) {
        if ((closed = Tabs().GetActiveFrame()))
            Tabs().DiscardFrame(*closed);
    };
    const PWScopedHandler premium = PremiumVoicesFrom(gateway);

    Text().SetSelection(PWRangeSpec(0));
    const PXDocumentFrame* reading = Tabs().GetActiveFrame();
    EXPECT_TRUE(Run(CommandId::StartReading));
    ASSERT_EQ(closed, reading);
    EXPECT_FALSE(Engine().IsSpeaking());
    EXPECT_TRUE(dialogs->GetMessageTexts().empty());
}

TEST_F(TableRead, PauseHoldsTheReadAndTheStepsAndStopWork) {
    const auto offered = [](CommandId id) { return PXCommandRouter::Get().GetState(id).enabled; };
    // Pause acts on a read that is heard; the steps start one from where the last read was.
    const auto stepsOffered = [&] {
        return offered(CommandId::NextParagraph) && offered(CommandId::PreviousParagraph);
    };
    EXPECT_FALSE(offered(CommandId::PauseReading)) << "nothing is being read";
    EXPECT_TRUE(stepsOffered());
    ASSERT_TRUE(Run(CommandId::StartReading));
    IdleUntil([&] { return Selected() == "Gulls.\r"; });
    EXPECT_FALSE(offered(CommandId::StartReading)) << "the read goes on already";
    EXPECT_TRUE(offered(CommandId::PauseReading));
    EXPECT_TRUE(offered(CommandId::StopReading));
    // The ribbon's one button reads Pause and shows Pause's picture.
    const PXCommandState button = PXCommandRouter::Get().GetState(CommandId::SpeechControl);
    EXPECT_EQ(button.text, "&Pause");
    EXPECT_EQ(button.pictureOf, CommandId::PauseReading);
    ASSERT_TRUE(Run(CommandId::PauseReading));
    EXPECT_TRUE(Engine().IsPaused());
    EXPECT_FALSE(offered(CommandId::PauseReading));
    EXPECT_TRUE(offered(CommandId::StartReading)) << "a held read goes on with Play";
    Idle(1500);
    EXPECT_EQ(Selected(), "Gulls.\r");

    ASSERT_TRUE(Run(CommandId::StartReading)); // resumes
    EXPECT_FALSE(Engine().IsPaused());
    ASSERT_TRUE(Run(CommandId::NextParagraph));
    EXPECT_EQ(Selected(), "MARA\r");
    ASSERT_TRUE(Run(CommandId::PreviousParagraph));
    EXPECT_EQ(Selected(), "Gulls.\r");
    ASSERT_TRUE(Run(CommandId::StopReading));
    Idle(1500);
    EXPECT_EQ(Selected(), "Gulls.\r");
    EXPECT_FALSE(Engine().IsSpeaking());
    EXPECT_TRUE(stepsOffered());
}

TEST_F(TableRead, AHeldReadCanBeStoppedAndPlayThenReadsFromTheCaret) {
    ASSERT_TRUE(Run(CommandId::StartReading));
    IdleUntil([&] { return Selected() == "Gulls.\r"; });
    ASSERT_TRUE(Run(CommandId::PauseReading));
    ASSERT_TRUE(Engine().IsPaused());
    ASSERT_TRUE(PXCommandRouter::Get().GetState(CommandId::StopReading).enabled);
    ASSERT_TRUE(Run(CommandId::StopReading));
    EXPECT_FALSE(Engine().IsPaused());
    EXPECT_FALSE(Engine().IsSpeaking());

    // The writer moves on, and Play starts there rather than going on with the held read.
    const int otis = static_cast<int>(Text().GetText(PWDocumentRangeSpec()).find("OTIS"));
    Text().SetSelection(PWRangeSpec(otis));
    ASSERT_TRUE(Run(CommandId::StartReading));
    EXPECT_EQ(Selected(), "OTIS\r");
    EXPECT_TRUE(Engine().IsSpeaking());
}

TEST_F(TableRead, ClosingTheScriptMidReadSilencesIt) {
    ASSERT_TRUE(Run(CommandId::StartReading));
    IdleUntil([&] { return Selected() == "Gulls.\r"; });
    ASSERT_TRUE(Engine().IsSpeaking());
    NotificationLog finished({speech::kFinishedSpeaking});
    Tabs().DiscardFrame(*Tabs().GetActiveFrame());
    EXPECT_FALSE(Engine().IsSpeaking());
    Idle(1500);
    EXPECT_FALSE(Engine().IsSpeaking());
    EXPECT_EQ(finished.Count(speech::kFinishedSpeaking), 0);
}

// There is one engine: a read begun in a second script cut the first one's sound, and the first still showed a read
// going on, and ended the second's when its own script closed.
TEST_F(TableRead, PlayInASecondScriptStopsTheFirstsReadWhichSaysSoAndClosingTheFirstLeavesTheSecondReading) {
    PXDocumentFrame& dock = *Tabs().GetActiveFrame();
    ASSERT_TRUE(Run(CommandId::StartReading));
    // A second script opens mid-read, and the first goes on.
    PXDocumentFrame& pier = OpenPier();
    ASSERT_NE(&pier, &dock);
    ASSERT_TRUE(Engine().IsSpeaking());
    EXPECT_EQ(ButtonText(), "&Play") << "this script reads nothing";

    // Its Play, from the keyboard, reads it, and only it.
    Press(QKeySequence("Ctrl+Shift+Space"));
    EXPECT_EQ(Selected(), "EXT. PIER - NIGHT\r");
    EXPECT_EQ(ButtonText(), "&Pause");
    const std::string place = SelectedIn(dock);

    // The first script, in front again, shows its read stopped, and keeps its place.
    Tabs().ActivateFrame(dock);
    Idle();
    ExpectStopped();
    IdleUntil([&] { return SelectedIn(pier) == "Fog.\r"; });
    EXPECT_EQ(SelectedIn(dock), place);

    // Closed mid-read of the other, it leaves that read to go on to its end.
    Tabs().DiscardFrame(dock);
    EXPECT_TRUE(Engine().IsSpeaking());
    EXPECT_EQ(ButtonText(), "&Pause");
    IdleUntil([&] { return SelectedIn(pier) == "Nobody."; });
    IdleUntil([&] { return !Engine().IsSpeaking(); });
    EXPECT_EQ(ButtonText(), "&Play");
}

// Play in the second script resumed the first one's held read, and showed it as its own.
TEST_F(TableRead, PlayInASecondScriptWhileTheFirstIsHeldReadsTheSecondAndStopsTheFirst) {
    PXDocumentFrame& dock = *Tabs().GetActiveFrame();
    ASSERT_TRUE(Run(CommandId::StartReading));
    ASSERT_TRUE(Run(CommandId::PauseReading));
    PXDocumentFrame& pier = OpenPier();
    ASSERT_TRUE(Run(CommandId::StartReading));
    EXPECT_EQ(Selected(), "EXT. PIER - NIGHT\r");
    EXPECT_FALSE(Engine().IsPaused());
    IdleUntil([&] { return SelectedIn(pier) == "Fog.\r"; });
    EXPECT_EQ(SelectedIn(pier), "Fog.\r") << "the second script is heard";
    EXPECT_EQ(SelectedIn(dock), "INT. DOCK - DAY\r");
    Tabs().ActivateFrame(dock);
    Idle();
    ExpectStopped();
}

// The first read loads the premium voices while the window runs: Play in another script meanwhile is the later
// press, and the first read, once its voices were in, cut it and left it showing a read going on.
TEST_F(TableRead, PlayInASecondScriptWhileTheFirstLoadsItsVoicesIsTheReadHeard) {
    PXDocumentFrame& dock = *Tabs().GetActiveFrame();
    PXDocumentFrame& pier = OpenPier();
    Tabs().ActivateFrame(dock);
    Idle();
    const PWScopedInstance<PWIORequestFactory> network{std::make_unique<PXHttpRequestFactory>()};
    const PWScopedHandler trust = TrustTestCertificate();
    LoopbackHttpsServer gateway;
    gateway.replies.push_back({"200 OK", R"({"statusCode":200,"body":{"voices":[]}})"});
    // The list comes slowly, so that the writer's press in the other script comes first.
    gateway.trickleMs = 20;
    bool pressed = false;
    gateway.onRequest = [&](const LoopbackHttpsServer::Request&) {
        QTimer::singleShot(0, [&] {
            Tabs().ActivateFrame(pier);
            pressed = Run(CommandId::StartReading);
        });
    };
    const PWScopedHandler premium = PremiumVoicesFrom(gateway);

    Text().SetSelection(PWRangeSpec(0));
    ASSERT_TRUE(Run(CommandId::StartReading));
    ASSERT_TRUE(pressed);
    EXPECT_EQ(SelectedIn(pier), "EXT. PIER - NIGHT\r");
    EXPECT_EQ(SelectedIn(dock), "");
    EXPECT_TRUE(Engine().IsSpeaking());
    EXPECT_EQ(ButtonText(), "&Pause");
    IdleUntil([&] { return SelectedIn(pier) == "Fog.\r"; });
    EXPECT_EQ(SelectedIn(pier), "Fog.\r");
    Tabs().ActivateFrame(dock);
    Idle();
    ExpectStopped();
    Tabs().ActivateFrame(pier);
    ASSERT_TRUE(Run(CommandId::StopReading));
}

TEST_F(TableRead, WithReadAlongOffTheSelectionStays) {
    ASSERT_TRUE(Run(CommandId::ReadAlong));
    Text().SetSelection(PWRangeSpec(Text().GetText(PWDocumentRangeSpec()).find("Tide")));
    ASSERT_TRUE(Run(CommandId::StartReading));
    EXPECT_TRUE(Engine().IsSpeaking());
    IdleUntil([&] { return !Engine().IsSpeaking(); });
    EXPECT_EQ(Selected(), "");
}

TEST_F(TableRead, AssignVoicesStopsTheReadAndItsOKMarksTheScriptModifiedWhenSomethingChanged) {
    Document().SetModified(false);
    ASSERT_TRUE(Run(CommandId::StartReading));
    Run(CommandId::AssignVoices, [&](QDialog& dialog) {
        EXPECT_FALSE(Engine().IsSpeaking());
        EXPECT_EQ(dialog.windowTitle(), "Assign Voices");
        dialog.accept();
    });
    EXPECT_FALSE(Document().IsModified());

    Run(CommandId::AssignVoices, [&](QDialog& dialog) {
        auto& sheet = dynamic_cast<PXEditCharacterVoicesSheet&>(dialog);
        sheet.GetTabs().setCurrentIndex(0);
        Named<QListWidget>(*sheet.GetTabs().widget(0), "Actors").setCurrentRow(1);
        dialog.accept();
    });
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(Document().GetScript()->GetCharacterList()[0].GetActor(), "Him");
}

TEST_F(TableRead, ExportTableReadAsksWhereAndWritesAnMP3File) {
    savePaths.push_back(folder.Path("Dock read"));
    ASSERT_TRUE(Run(CommandId::ExportTableRead));
    IdleUntil([&] { return std::filesystem::exists(folder.Path("Dock read.mp3")); });
    // System voices only: there is no premium audio to write, and the writer is told so.
    EXPECT_EQ(folder.Read("Dock read.mp3"), "");
    IdleUntil([&] { return !dialogs->GetMessageTexts().empty(); });
    EXPECT_THAT(dialogs->GetMessageTexts(), ElementsAre(testing::HasSubstr("empty")));
}

TEST_F(TableRead, TheChoiceOfVoicesStoresWhichVoicesTheNextReadSpeaksWith) {
    const PWScopedHandler restore(
        [level = PWAppPrefs::GetTableReadVoicesLevel()] { PWAppPrefs::SetTableReadVoicesLevel(level); });
    const PWScopedHandler restoreGateway(
        [host = PWAppPrefs::GetTableReadVoicesGateway()] { PWAppPrefs::SetTableReadVoicesGateway(host); });
    PWAppPrefs::SetTableReadVoicesLevel("standard");
    PXCommandRouter& router = PXCommandRouter::Get();
    // Without a gateway there are no premium voices to choose, even when they were chosen before.
    PWAppPrefs::SetTableReadVoicesGateway("");
    PWAppPrefs::SetTableReadVoicesLevel("premium");
    ASSERT_EQ(router.GetList(CommandId::TableReadVoices).size(), 1U);
    EXPECT_EQ(router.GetState(CommandId::TableReadVoices).text, "Standard Voices");

    PWAppPrefs::SetTableReadVoicesGateway("voices.example.org");
    PWAppPrefs::SetTableReadVoicesLevel("standard");
    const auto entries = router.GetList(CommandId::TableReadVoices);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_TRUE(entries[0]->checked);
    EXPECT_FALSE(entries[1]->checked);
    EXPECT_EQ(router.GetState(CommandId::TableReadVoices).text, "Standard Voices");

    ASSERT_TRUE(Run(entries[1]->commandId));
    EXPECT_EQ(PWAppPrefs::GetTableReadVoicesLevel(), "premium");
    EXPECT_TRUE(PWPremiumVoices::IsPremiumLevel());
    EXPECT_EQ(router.GetState(CommandId::TableReadVoices).text, "Premium Voices");
    EXPECT_TRUE(router.GetList(CommandId::TableReadVoices)[1]->checked);

    ASSERT_TRUE(Run(entries[0]->commandId));
    EXPECT_EQ(PWAppPrefs::GetTableReadVoicesLevel(), "standard");
}

} // namespace
