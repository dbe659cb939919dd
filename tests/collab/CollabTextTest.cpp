#include "tests/collab/support/CollabFixture.h"

#include "collab/PWPenwickCollabDelegate.h"
#include "online/updates/PWUpdater.h"
#include "xml/document/PWXMLDocument.h"
#include "core/input/PWKeyEvent.h"
#include "core/ranges/PWRangeSpec.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "collab/PWCollabChatController.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/input/PWAutocorrector.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>

#include <map>
#include <random>

namespace {

class Corrections : public PWAutocorrector {
public:
    std::string GetCorrection(const std::string& word) const override { return word == "teh" ? "the" : ""; }
};

class CollabTextTest : public CollabTest {
protected:
    Writer MakeTextWriter(const std::string& name) {
        Writer writer = MakeWriter(name);
        // The application's own delegate, with an opener that reads the shared script into a document of its own.
        auto delegate = std::make_unique<PWPenwickCollabDelegate>(
            writer.controller, [this, controller = writer.controller.get()](PWXMLDocument& reader,
                                                                             const std::shared_ptr<PWDocument>&) {
                auto document = std::make_shared<PWSPDocument>();
                document->ReadFromXML(reader, "Shared");
                received[controller] = document;
                return document;
            });
        std::unique_ptr<PWCollabControllerDelegate> installed = std::move(delegate);
        writer.controller->SetDelegate(installed);
        writer.delegate = nullptr;
        writers.back() = writer;
        return writer;
    }
    void StartHost(Writer& host) {
        Host(host, "INT. HOUSE - DAY");
        Settle();
        ASSERT_EQ(Script(host).GetCommandDelegate(), &DelegateOf(host).GetTextDelegate());
    }
    void StartGuest(Writer& guest) {
        dialogs->answers.push_back(DialogResponse::OK);
        PrepareJoin(guest);
        guest.controller->StartSession({});
        ClientOf(guest).Report(pw::io_service::PWPubSubStatus::Joined);
        ASSERT_TRUE(PumpUntil([&] { return guest.controller->IsDocumentReceived(); }));
        Settle();
        guest.document = received.at(guest.controller.get());
        for (Writer& writer : writers)
            if (writer.controller == guest.controller)
                writer.document = guest.document;
    }
    static PWPenwickCollabDelegate& DelegateOf(const Writer& writer) {
        return static_cast<PWPenwickCollabDelegate&>(*writer.controller->GetDelegate());
    }
    static PWSPText& Script(const Writer& writer) { return *writer.document->GetScriptText(); }

    std::map<PWCollabController*, std::shared_ptr<PWSPDocument>> received;

    static void TypeKey(PWSPText& text, char character) {
        PWKeyEvent event(PWKey(std::string(1, character)));
        text.HandleKeyEvent(event);
    }
    static void Type(PWSPText& text, std::string_view keys) {
        for (const char key : keys)
            TypeKey(text, key);
    }
    /// Text and elements alike.
    [[nodiscard]] bool AllEqual() {
        const Paragraphs first = DumpScript(*writers.front().document->GetScript());
        for (const Writer& writer : writers)
            if (writer.document && DumpScript(*writer.document->GetScript()) != first)
                return false;
        return true;
    }
};

TEST_F(CollabTextTest, GuestsKeyAppearsOnlyWhenTheHostsCopyComesBack) {
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    StartHost(host);
    StartGuest(guest);
    PWSPText& typed = Script(guest);
    typed.SetSelection(PWRangeSpec(3));
    const std::string before = TextOf(*guest.document);

    TypeKey(typed, 'X');
    EXPECT_EQ(TextOf(*guest.document), before);
    ASSERT_TRUE(PumpUntil([&] { return TextOf(*guest.document) != before; }));
    Settle();
    EXPECT_EQ(TextOf(*guest.document), "INTX. HOUSE - DAY");
    EXPECT_EQ(TextOf(*host.document), "INTX. HOUSE - DAY");
    // The writer's caret follows its own key.
    EXPECT_EQ(typed.GetSelectionOffsets().start, 4);
}

TEST_F(CollabTextTest, HostMovesAGuestsEditOverChangesTheGuestHadNotSeen) {
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    StartHost(host);
    StartGuest(guest);
    PWSPText& hostText = Script(host);
    PWSPText& guestText = Script(guest);

    // The guest deletes "HOUSE" while the host, not having heard, types at the start.
    guestText.DeleteText(PWRangeSpec(5, 10));
    hostText.SetSelection(PWRangeSpec(0));
    hostText.TypeText("BIG ");
    Settle();
    EXPECT_EQ(TextOf(*host.document), "BIG INT.  - DAY");
    EXPECT_EQ(TextOf(*guest.document), TextOf(*host.document));
}

TEST_F(CollabTextTest, RandomEditsOnAllSidesLeaveEveryCopyTheSame) {
    Writer host = MakeTextWriter("Ann");
    Writer first = MakeTextWriter("Bob");
    Writer second = MakeTextWriter("Cy");
    StartHost(host);
    StartGuest(first);
    StartGuest(second);

    std::mt19937 random(7);
    for (int step = 0; step < 300; ++step) {
        PWSPText& text = Script(writers[random() % writers.size()]);
        const int length = text.GetTextLength();
        const int at = static_cast<int>(random() % (length + 1));
        text.SetSelection(PWRangeSpec(at));
        switch (random() % 5) {
        case 0:
            TypeKey(text, static_cast<char>('a' + random() % 26));
            break;
        case 1:
            text.TypeText("word ");
            break;
        case 2:
            if (at < length)
                text.DeleteText(PWRangeSpec(at, std::min(length, at + 1 + static_cast<int>(random() % 4))));
            break;
        case 3:
            text.TypeText("\r");
            break;
        default: {
            static constexpr ElementType kTypes[] = {ElementType::Action, ElementType::Character, ElementType::Dialogue,
                                                     ElementType::SceneHeading};
            text.ApplyElementType(kTypes[random() % std::size(kTypes)], PWRangeSpec(at));
            break;
        }
        }
        if (random() % 3 == 0)
            scheduler.Advance();
    }
    Settle();
    ASSERT_TRUE(PumpUntil([&] { return AllEqual(); }));
    EXPECT_GT(Script(host).GetTextLength(), 100);
}

TEST_F(CollabTextTest, PastedScrapsReachEveryCopy) {
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    StartHost(host);
    StartGuest(guest);
    for (const Writer* writer : {&host, &guest}) {
        PWSPText& text = Script(*writer);
        const auto scrap = text.CopyToScrap(PWRangeSpec(0, 5));
        text.PasteScrap(*scrap, PWRangeSpec(text.GetTextLength()));
        Settle();
    }
    EXPECT_EQ(TextOf(*host.document), "INT. HOUSE - DAY INT. INT. ");
    EXPECT_TRUE(AllEqual());
}

TEST_F(CollabTextTest, WhatAnAidChangesTravelsAsEditsOfItsOwn) {
    PWScopedInstance<PWAutocorrector> corrections(std::make_unique<Corrections>());
    PWAppPrefs::GetAppPrefs().SetAutocorrect(true);
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    StartHost(host);
    StartGuest(guest);
    PWSPText& hostText = Script(host);
    hostText.SetSelection(PWRangeSpec(hostText.GetTextLength()));
    Type(hostText, " teh ");
    Settle();
    EXPECT_EQ(TextOf(*host.document), "INT. HOUSE - DAY the ");
    EXPECT_EQ(TextOf(*guest.document), TextOf(*host.document));

    // A guest's key is typed as it is everywhere: the aids follow the settings of whoever replays it.
    PWSPText& guestText = Script(guest);
    guestText.SetSelection(PWRangeSpec(guestText.GetTextLength()));
    Type(guestText, "teh ");
    Settle();
    EXPECT_EQ(TextOf(*guest.document), TextOf(*host.document));
}

TEST_F(CollabTextTest, EveryWriterKeepsTheSameUndoStepsAndUndoesThemOnce) {
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    StartHost(host);
    StartGuest(guest);
    auto typeWord = [&](const Writer& writer, std::string_view word) {
        PWSPText& text = Script(writer);
        text.SetSelection(PWRangeSpec(0));
        const PWUndoRecorder step(text, UndoKind::Typing);
        text.TypeText(word);
    };
    const std::string original = TextOf(*host.document);

    typeWord(host, "ONE ");
    Settle();
    EXPECT_TRUE(host.document->CanUndo());
    EXPECT_TRUE(guest.document->CanUndo());
    typeWord(guest, "TWO ");
    Settle();
    EXPECT_EQ(TextOf(*guest.document), "TWO ONE " + original);

    // The guest's undo takes back the guest's step everywhere, once.
    guest.document->Undo();
    Settle();
    EXPECT_EQ(TextOf(*host.document), "ONE " + original);
    EXPECT_EQ(TextOf(*guest.document), TextOf(*host.document));
    host.document->Undo();
    Settle();
    EXPECT_EQ(TextOf(*guest.document), original);
    EXPECT_EQ(TextOf(*host.document), original);
    host.document->Redo();
    Settle();
    EXPECT_EQ(TextOf(*guest.document), "ONE " + original);
    EXPECT_EQ(TextOf(*host.document), TextOf(*guest.document));
}

TEST_F(CollabTextTest, GuestIsAskedAboutTheScriptWhenTheHostEndsTheSession) {
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    StartHost(host);
    StartGuest(guest);
    host.controller->GetChatController()->Leave();
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->GetState() == PWCollabController::SessionState::Idle; }));
    Settle();
    const auto texts = dialogs->GetMessageTexts();
    EXPECT_THAT(texts, testing::Contains(testing::StartsWith("The host has ended this collaboration session.")));
    EXPECT_THAT(texts, testing::Not(testing::Contains(testing::StartsWith("Your session Host is no longer"))));
    // The texts are their own again.
    EXPECT_NE(Script(guest).GetCommandDelegate(), &DelegateOf(guest).GetTextDelegate());
    EXPECT_NE(Script(host).GetCommandDelegate(), &DelegateOf(host).GetTextDelegate());
}

TEST_F(CollabTextTest, DeveloperSwitchFailsEveryVersionCheck) {
    Writer host = MakeTextWriter("Ann");
    EXPECT_TRUE(DelegateOf(host).IsCompatibleVersion(*host.controller, "13.3.1"));
    EXPECT_FALSE(DelegateOf(host).IsCompatibleVersion(*host.controller, "13.3.2"));
    PWPreference().Save("FuS", std::string(PWPenwickCollabDelegate::kCompatibilitySwitch));
    EXPECT_FALSE(DelegateOf(host).IsCompatibleVersion(*host.controller, "13.3.1"));
}

TEST_F(CollabTextTest, AMismatchedWriterWhoChoosesToUpdateGetsTheUpdateCheck) {
    class SilentUpdater final : public PWUpdater {
    public:
        using PWUpdater::PWUpdater;
        void ShowNewerVersion(const PWUpdateItem&) override {}
    };
    const PWScopedInstance<PWUpdater> updater(std::make_unique<SilentUpdater>("13.3.1"));
    Writer guest = MakeTextWriter("Bob");

    dialogs->answers = {DialogResponse::Cancel};
    guest.controller->ShowVersionMismatch("13.3.2", "13.3.1");
    EXPECT_EQ(dialogs->GetMessageTexts().size(), 1U);

    // The check says what it found; without a feed, that there is none to ask.
    dialogs->answers = {DialogResponse::OK};
    guest.controller->ShowVersionMismatch("13.3.2", "13.3.1");
    const std::vector<std::string> texts = dialogs->GetMessageTexts();
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_EQ(texts[2], PWUpdateCheckResult{.outcome = PWUpdateOutcome::NotConfigured}.Describe("13.3.1"));
}

} // namespace
