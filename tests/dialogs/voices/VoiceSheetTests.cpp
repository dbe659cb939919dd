#include "dialogs/voices/PXEditActors.h"
#include "dialogs/voices/PXEditCharacterVoicesSheet.h"
#include "dialogs/voices/PXEditNarratorVoicePage.h"
#include "dialogs/voices/PXEditVoices.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "script/text/PWSPText.h"
#include "speech/premium/PWPremiumConsts.h"
#include "speech/premium/PWPremiumVoices.h"
#include "tests/dialogs/support/DialogControls.h"
#include "tests/platform/support/ScriptedDialogFactory.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/speech/qt/GatewayStandIn.h"
#include "tests/speech/support/PlayerTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class VoiceSheet : public ScriptTest {
protected:
    VoiceSheet() {
        const ScopedEnvironment language("LC_ALL", "en_US.UTF-8");
        auto output = std::make_unique<ClipLog>();
        mClips = output->mClips;
        mSilence = output->mSilence;
        mEngine = std::make_unique<PWTextToSpeechEngine>(std::move(output));
        Load({{"Character", "MARA"}, {"Dialogue", "Hi."}});
        Script().GetActorList() = {PWActor("Her", {"en-us+f3", PWVoiceSpec::Speed::Fast, PWVoiceSpec::Pitch::High,
                                                   PWVoiceSpec::Gender::Female, PWVoiceSpec::Age::Adult}),
                                   PWActor("Him"), PWActor("Teller")};
        PWCharacter mara("Mara");
        mara.SetActor("HER");
        PWCharacter otis("OTIS");
        otis.SetActor("Nobody");
        Script().GetCharacterList() = {mara, otis};
        PWCharacter narrator("Narrator");
        narrator.SetActor("Teller");
        Script().GetVoicePrefs().SetNarratorCharacter(narrator);
        Script().GetVoicePrefs().SetNarratorElements({"ACTION"});
        mSheet = std::make_unique<PXEditCharacterVoicesSheet>(*Text().GetElementList(), Script().GetCharacterList(),
                                                              Script().GetActorList(), Script().GetVoicePrefs());
    }

    PXEditCharacterVoicesSheet& Sheet() { return *mSheet; }
    QWidget& Show(int page) {
        Sheet().GetTabs().setCurrentIndex(page);
        return *Sheet().GetTabs().widget(page);
    }
    /// As OK does; true when the script changed.
    bool Confirm() {
        Sheet().accept();
        return Sheet().StoreInto(Script());
    }
    static QListWidget& List(QWidget& page, const char* name) { return Named<QListWidget>(page, name); }
    static std::vector<std::string> Texts(const QListWidget& list) {
        std::vector<std::string> texts;
        for (int row = 0; row < list.count(); ++row)
            texts.push_back(list.item(row)->text().toStdString());
        return texts;
    }
    /// Frames of the clip that the next preview makes.
    std::int64_t PreviewLength(QWidget& page) {
        const std::size_t before = mClips->size();
        Click(page, "Preview");
        for (int i = 0; i < 2000 && mClips->size() == before; ++i) {
            scheduler.Advance(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return mClips->size() > before ? mClips->back()->GetFrameCount() : 0;
    }

    std::size_t ClipCount() const { return mClips->size(); }
    void SetSilence(std::string reason) { *mSilence = std::move(reason); }

private:
    std::shared_ptr<std::vector<std::shared_ptr<const PWSpeechClip>>> mClips;
    std::shared_ptr<std::string> mSilence;
    std::unique_ptr<PWTextToSpeechEngine> mEngine;
    std::unique_ptr<PXEditCharacterVoicesSheet> mSheet;
};

TEST_F(VoiceSheet, TheCharactersPageGivesEachCharacterAnActor) {
    QWidget& page = Show(0);
    QListWidget& characters = List(page, "Characters");
    QListWidget& actors = List(page, "Actors");
    EXPECT_THAT(Texts(characters), ElementsAre("MARA", "OTIS"));
    EXPECT_THAT(Texts(actors), ElementsAre("Her", "Him", "Teller"));
    EXPECT_EQ(actors.currentRow(), 0); // found without regard to case

    characters.setCurrentRow(1);
    EXPECT_TRUE(actors.selectedItems().isEmpty()); // its actor is no actor's name
    characters.setCurrentRow(0);
    actors.setCurrentRow(1);
    EXPECT_TRUE(Confirm());
    EXPECT_EQ(Script().GetCharacterList()[0].GetActor(), "Him");
    EXPECT_EQ(Script().GetCharacterList()[1].GetActor(), "Nobody");
}

TEST_F(VoiceSheet, TheNarratorPageSetsWhatIsReadAndByWhom) {
    QWidget& page = Show(1);
    QListWidget& elements = List(page, "Narrator reads");
    const auto row = [&](const char* name) { return elements.findItems(name, Qt::MatchExactly).front(); };
    EXPECT_EQ(row("Action")->checkState(), Qt::Unchecked);
    EXPECT_EQ(row("Dialogue")->checkState(), Qt::Checked);
    EXPECT_TRUE(List(page, "Narrator voice").selectedItems().isEmpty());

    row("Transition")->setCheckState(Qt::Unchecked);
    row("Action")->setCheckState(Qt::Checked);
    EXPECT_TRUE(Confirm());
    EXPECT_THAT(Script().GetVoicePrefs().GetNarratorElements(), ElementsAre("TRANSITION"));
    // With no actor chosen, the narrator stays as it was.
    EXPECT_EQ(Script().GetVoicePrefs().GetNarratorCharacter().GetActor(), "Teller");
}

TEST_F(VoiceSheet, OKWithNothingChangedChangesNothingAlsoWhenTheNarratorReadsEverything) {
    Script().GetCharacterList()[0].SetActor("Her");
    // As a script that names no skipped element reads from its file.
    for (const std::set<std::string>& skipped : {std::set<std::string>{"ACTION"}, std::set<std::string>{""}}) {
        Script().GetVoicePrefs().SetNarratorElements(skipped);
        PXEditCharacterVoicesSheet sheet(*Text().GetElementList(), Script().GetCharacterList(),
                                         Script().GetActorList(), Script().GetVoicePrefs());
        for (const int page : {1, 2, 0})
            sheet.GetTabs().setCurrentIndex(page);
        sheet.accept();
        EXPECT_FALSE(sheet.StoreInto(Script())) << "skipping \"" << *skipped.begin() << "\"";
    }
}

TEST_F(VoiceSheet, ChoosingANarratorActorMakesAFreshNarrator) {
    PWVoicePrefs prefs = Script().GetVoicePrefs();
    prefs.GetNarratorCharacter().SetVoiceService("ElevenLabs");
    PXEditCharacterVoicesSheet sheet(*Text().GetElementList(), {}, Script().GetActorList(), prefs);
    sheet.GetTabs().setCurrentIndex(1);
    List(*sheet.GetTabs().widget(1), "Narrator voice").setCurrentRow(1);
    sheet.accept();
    const PWCharacter& narrator = sheet.GetPrefs().GetNarratorCharacter();
    EXPECT_EQ(narrator.GetName(), "Narrator");
    EXPECT_EQ(narrator.GetActor(), "Him");
    EXPECT_EQ(narrator.GetCurrentVoiceService(), "");
}

TEST_F(VoiceSheet, NewActorsAreNumberedOnFromTheHighestAndDeletingMovesBack) {
    QWidget& page = Show(2);
    QListWidget& actors = List(page, "Actors");
    Click(page, "New");
    EXPECT_EQ(actors.currentItem()->text(), "New Actor 1");
    Script().GetActorList() = {PWActor("New Actor 1"), PWActor("New Actor 2"), PWActor("New Actor 5")};
    PXEditActors numbered(Script().GetActorList());
    Click(numbered, "New");
    EXPECT_EQ(Script().GetActorList().back().GetName(), "New Actor 6");

    // Deleting the last makes the one before it current; deleting the only one leaves nothing to edit.
    actors.setCurrentRow(3);
    Click(page, "Delete");
    EXPECT_EQ(actors.currentRow(), 2);
    EXPECT_EQ(Named<QLineEdit>(page, "Name").text(), "Teller");
    std::vector<PWActor> one{PWActor("Solo")};
    PXEditActors lonely(one);
    Click(lonely, "Delete");
    EXPECT_TRUE(one.empty());
    EXPECT_FALSE(Named<QLineEdit>(lonely, "Name").isEnabled());
    EXPECT_EQ(Named<QLineEdit>(lonely, "Name").text(), "");
    EXPECT_FALSE(Named<QAbstractButton>(lonely, "Delete").isEnabled());
    EXPECT_TRUE(Named<QAbstractButton>(lonely, "New").isEnabled());
    // A scale greys whole, its title and the words at its ends too, and comes back with a new actor.
    const auto scaleWords = [&] {
        std::vector<QLabel*> words;
        for (QLabel* label : lonely.findChildren<QLabel*>())
            if (label->text() == "Low" || label->text() == "High" || label->text() == "Slow" || label->text() == "Fast")
                words.push_back(label);
        return words;
    };
    ASSERT_EQ(scaleWords().size(), 4U);
    for (QLabel* word : scaleWords())
        EXPECT_FALSE(word->isEnabled()) << word->text().toStdString();
    EXPECT_FALSE(Named<QSlider>(lonely, "Pitch").parentWidget()->isEnabled());
    Click(lonely, "New");
    for (QLabel* word : scaleWords())
        EXPECT_TRUE(word->isEnabled()) << word->text().toStdString();
    EXPECT_TRUE(Named<QSlider>(lonely, "Speed").isEnabled());
}

TEST_F(VoiceSheet, ANameLongerThanTypingAllowsIsKeptWhole) {
    // Another program may name an actor at greater length than the name box lets a writer type.
    const std::string longName = "The Voice Of The Harbour Master Who Speaks Only At Night, Slowly And Low";
    ASSERT_GT(longName.size(), static_cast<std::size_t>(PXEditActors::kMaxNameLength));
    std::vector<PWActor> actors{PWActor(longName, Script().GetActorList()[0].GetVoiceSpec())};
    PXEditActors page(actors);
    page.ExchangeData(PXPropertyPage::Direction::FromControls);
    EXPECT_EQ(actors[0].GetName(), longName);
    EXPECT_EQ(List(page, "Actors").item(0)->text().toStdString(), longName);

    // Typing does not make it longer; another actor's name is held to the limit again.
    auto& name = Named<QLineEdit>(page, "Name");
    name.end(false);
    QTest::keyClicks(&name, "er");
    EXPECT_EQ(actors[0].GetName(), longName);
    Click(page, "New");
    name.selectAll();
    QTest::keyClicks(&name, QString(70, 'x'));
    EXPECT_EQ(actors[1].GetName(), std::string(PXEditActors::kMaxNameLength, 'x'));
}

TEST_F(VoiceSheet, RenamingShowsInTheListAndTheVoiceAndScalesAreStored) {
    QWidget& page = Show(2);
    auto& name = Named<QLineEdit>(page, "Name");
    name.selectAll();
    QTest::keyClicks(&name, "Jane");
    EXPECT_EQ(List(page, "Actors").item(0)->text(), "Jane");
    Named<QSlider>(page, "Speed").setValue(0);
    Named<QSlider>(page, "Pitch").setValue(4);
    auto& voice = Named<QComboBox>(page, "Voice");
    voice.setCurrentIndex(voice.findText(
        QString::fromStdString(PWTextToSpeechEngine::GetTextToSpeechEngine()->GetVoiceName("en-us+m3"))));
    EXPECT_TRUE(Confirm());
    const PWVoiceSpec& stored = Script().GetActorList()[0].GetVoiceSpec();
    EXPECT_EQ(Script().GetActorList()[0].GetName(), "Jane");
    EXPECT_EQ(stored.GetID(), "en-us+m3");
    EXPECT_EQ(stored.GetSpeed(), PWVoiceSpec::Speed::VerySlow);
    EXPECT_EQ(stored.GetPitch(), PWVoiceSpec::Pitch::VeryHigh);
    EXPECT_EQ(stored.GetGender(), PWVoiceSpec::Gender::Male);
}

TEST_F(VoiceSheet, TheActorsPreviewSpeaksWithTheControlsBeforeAnythingIsStored) {
    QWidget& page = Show(2);
    auto& speed = Named<QSlider>(page, "Speed");
    speed.setValue(0);
    const std::int64_t slow = PreviewLength(page);
    speed.setValue(4);
    const std::int64_t fast = PreviewLength(page);
    EXPECT_GT(slow, 2 * fast);
    EXPECT_GT(fast, 0);
    EXPECT_EQ(Sheet().GetActors()[0].GetVoiceSpec().GetSpeed(), PWVoiceSpec::Speed::Fast);
}

TEST_F(VoiceSheet, APreviewThatNobodyCouldHearSaysWhyOnEveryPage) {
    const ScopedFake<PWDialogFactory, ScriptedDialogFactory> dialogs;
    SetSilence("There are no speakers.");
    for (const int index : {0, 1, 2}) {
        dialogs->messages.clear();
        QWidget& page = Show(index);
        if (index == 1)
            List(page, "Narrator voice").setCurrentRow(0);
        Click(page, "Preview");
        ASSERT_EQ(dialogs->messages.size(), 1U) << index;
        EXPECT_EQ(dialogs->messages[0].text, kPreviewCannotBeHeard);
        EXPECT_EQ(dialogs->messages[0].detail, "There are no speakers.");
    }
    scheduler.Advance(0);
    EXPECT_EQ(ClipCount(), 0U);
}

/// A catalogue of three voices, made without asking a gateway.
class ListedVoices : public PWPremiumVoices {
public:
    ListedVoices() : PWPremiumVoices(Empty{}) {
        ParseVoiceList(R"({"body":{"voices":[)"
                       R"({"voice_id":"z","name":"Zoe","labels":{"gender":"female","accent":"irish"}},)"
                       R"({"voice_id":"a","name":"Ann","labels":{"gender":"female"},"description":"Bright"},)"
                       R"({"voice_id":"f","name":"Fay","labels":{"gender":"Female"}},)"
                       R"({"voice_id":"m","name":"Max","labels":{"gender":"male","<i>mood</i>":"calm"}}]}})",
                       PWPremiumConsts::Service::kElevenLabs);
        BuildVoiceLabels();
    }
};

class PremiumVoicesPage : public VoiceSheet {
protected:
    PremiumVoicesPage() { PWAppPrefs::SetTableReadVoicesLevel("premium"); }

    PXEditCharacterVoicesSheet& PremiumSheet() {
        if (!mPremiumSheet)
            mPremiumSheet =
                std::make_unique<PXEditCharacterVoicesSheet>(*Text().GetElementList(), Script().GetCharacterList(),
                                                             Script().GetActorList(), Script().GetVoicePrefs());
        return *mPremiumSheet;
    }
    QWidget& Page() {
        PremiumSheet().GetTabs().setCurrentIndex(3);
        return *PremiumSheet().GetTabs().widget(3);
    }
    QTableWidget& Voices() { return Named<QTableWidget>(Page(), "Premium voices"); }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int row = 0; row < Voices().rowCount(); ++row)
            rows.push_back(Voices().item(row, 0)->text().toStdString());
        return rows;
    }
    std::vector<std::string> SelectedRows() {
        std::vector<std::string> rows;
        for (const QTableWidgetItem* item : Voices().selectedItems())
            rows.push_back(item->text().toStdString());
        return rows;
    }
    void ChooseCharacter(int row) { Named<QListWidget>(Page(), "Voice for").setCurrentRow(row); }

    PWScopedInstance<PWPremiumVoices> mVoices{std::make_unique<ListedVoices>()};
    std::unique_ptr<PXEditCharacterVoicesSheet> mPremiumSheet;
};

TEST_F(PremiumVoicesPage, ItShowsOnlyAtThePremiumLevel) {
    EXPECT_EQ(Sheet().GetTabs().count(), 3); // made before the level was set
    EXPECT_EQ(PremiumSheet().GetTabs().count(), 4);
    EXPECT_EQ(PremiumSheet().GetTabs().tabText(3), "Premium Voices");
    EXPECT_EQ(Named<QLineEdit>(Page(), "Search").placeholderText(), "Search all voices");
    // Set PENWICK_PICTURES to a folder to keep a picture of the page.
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty()) {
        Voices().selectRow(3);
        PremiumSheet().grab().save(folder + "/Assign Voices - Premium Voices.png");
    }
}

TEST_F(PremiumVoicesPage, AVoiceIsChosenForACharacterAndClearedAgain) {
    Script().GetCharacterList()[0].SetVoiceService("ElevenLabs"); // with no voice named for it
    ChooseCharacter(1);
    EXPECT_THAT(Rows(), ElementsAre("Ann", "Fay", "Max", "Zoe"));
    EXPECT_THAT(SelectedRows(), IsEmpty());

    Voices().selectRow(3);
    EXPECT_THAT(SelectedRows(), ElementsAre("Zoe"));
    EXPECT_TRUE(Named<QAbstractButton>(Page(), "Clear").isEnabled());
    EXPECT_EQ(Named<QLabel>(Page(), "Voice description").text().toStdString(),
              "Female with irish Accent\nGender: female\nAccent: irish");
    const PWCharacter& mara = PremiumSheet().GetCharacters()[0];
    EXPECT_EQ(mara.GetCurrentVoiceService(), "ElevenLabs");
    EXPECT_EQ(mara.GetCurrentVoice(), "Zoe");

    ChooseCharacter(2);
    EXPECT_THAT(SelectedRows(), IsEmpty());
    ChooseCharacter(1);
    EXPECT_THAT(SelectedRows(), ElementsAre("Zoe"));
    Click(Page(), "Clear");
    EXPECT_THAT(SelectedRows(), IsEmpty());
    EXPECT_FALSE(Named<QAbstractButton>(Page(), "Clear").isEnabled());
    EXPECT_EQ(mara.GetCurrentVoiceService(), "");
}

TEST_F(PremiumVoicesPage, TheNarratorCanHaveAPremiumVoiceToo) {
    ChooseCharacter(0);
    Voices().selectRow(0);
    PremiumSheet().accept();
    PremiumSheet().StoreInto(Script());
    EXPECT_EQ(Script().GetVoicePrefs().GetNarratorCharacter().GetCurrentVoice(), "Ann");
}

TEST_F(PremiumVoicesPage, ALabelNameFromTheServerIsShownAsItsTextNotAsMarkup) {
    auto& mood = Named<QComboBox>(Page(), "<I>Mood</I>");
    QLabel* shown = nullptr;
    for (QLabel* label : Page().findChildren<QLabel*>()) {
        if (label->buddy() == &mood)
            shown = label;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "<I>Mood</I>:");
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
}

TEST_F(PremiumVoicesPage, SearchAndFiltersNarrowTheList) {
    auto& gender = Named<QComboBox>(Page(), "Gender");
    EXPECT_EQ(gender.itemText(0), "any");
    gender.setCurrentIndex(gender.findText("female"));
    EXPECT_THAT(Rows(), ElementsAre("Ann", "Zoe"));
    QTest::keyClicks(&Named<QLineEdit>(Page(), "Search"), "iri");
    EXPECT_THAT(Rows(), IsEmpty()); // "iri" is no whole piece of "irish"
    Named<QLineEdit>(Page(), "Search").setText("irish");
    EXPECT_THAT(Rows(), ElementsAre("Zoe"));
}

TEST_F(PremiumVoicesPage, TheSampleButtonSaysWhatItCosts) {
    EXPECT_EQ(Named<QAbstractButton>(Page(), "Speak Sample").toolTip(), "0 credits");
    QTest::keyClicks(&Named<QLineEdit>(Page(), "Sample"), "Hello there!");
    EXPECT_EQ(Named<QAbstractButton>(Page(), "Speak Sample").toolTip(), "12 credits");
}

TEST_F(PremiumVoicesPage, ASampleThatTheGatewayDoesNotGiveIsExplained) {
    const ScopedFake<PWDialogFactory, ScriptedDialogFactory> dialogs;
    const PWScopedInstance<PWIORequestFactory> requests{std::make_unique<PXHttpRequestFactory>()};
    const GatewayStandIn gateway;
    const PWScopedHandler trust = gateway.Trust();
    gateway.Write("answers/z.json", "<html><body>Sign in</body></html>");
    PWAppPrefs::SetTableReadVoicesGateway(gateway.GetHost());
    Voices().selectRow(3);
    Named<QLineEdit>(Page(), "Sample").setText("Hello there!");
    Click(Page(), "Speak Sample");
    EXPECT_THAT(gateway.GetLog(), ElementsAre("POST POST z Hello there!"));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Premium Voices - Table Read");
    EXPECT_EQ(dialogs->messages[0].detail,
              "Premium voices sent an answer that could not be read; the sample was not spoken.");
}

TEST_F(PremiumVoicesPage, AVoiceWhosePreviewDidNotComeSaysWhy) {
    const PWScopedInstance<PWIORequestFactory> requests{std::make_unique<PXHttpRequestFactory>()};
    const GatewayStandIn gateway;
    const PWScopedHandler trust = gateway.Trust();
    gateway.Write("files/previews/z.mp3", "<html><body>Sign in</body></html>");
    const TemporaryFolder folder;
    PWPremiumVoices::DownloadPreview("https://" + gateway.GetHost() + "/previews/z.mp3", folder.Path("z.mp3"),
                                     *PWPremiumVoices::GetInstance()->GetActor("Zoe"));
    Voices().selectRow(3);
    EXPECT_FALSE(Named<QAbstractButton>(Page(), "Play Preview").isEnabled());
    EXPECT_EQ(Named<QLabel>(Page(), "Voice description").text().toStdString(),
              "Female with irish Accent\nGender: female\nAccent: irish\nPremium voices sent an answer that could not "
              "be read; this voice has no preview.");
    Voices().selectRow(0);
    EXPECT_EQ(Named<QLabel>(Page(), "Voice description").text().toStdString(), "Bright\nGender: female");
}

// Each control of a page is reached with a key of its own: a key that two share only moves between them.
TEST_F(VoiceSheet, NoTwoControlsOfAPageShareAKey) {
    for (int index = 0; index < Sheet().GetTabs().count(); ++index) {
        const QWidget& page = Show(index);
        SCOPED_TRACE(page.windowTitle().toStdString());
        const WindowKeys keys = FindWindowKeys(page);
        EXPECT_THAT(keys.shared, IsEmpty());
        EXPECT_FALSE(keys.keys.empty());
    }
}

TEST(VoiceSheetText, APreviewGreetsWithTheNameBeforeItsParenthesis) {
    EXPECT_EQ(pw::speech::MakePreviewGreeting("JANE (OLD)"), "Hello, this is JANE ");
    EXPECT_EQ(pw::speech::MakePreviewGreeting("Bob"), "Hello, this is Bob");
    EXPECT_EQ(pw::speech::MakeNewActorName({PWActor("Newt"), PWActor("New Actor x")}, "New Actor "), "New Actor 1");
    EXPECT_EQ(pw::speech::MakeNewActorName({PWActor("New Actor 2147483647")}, "New Actor "), "New Actor 2147483648");
}

} // namespace
