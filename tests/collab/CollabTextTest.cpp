#include "tests/collab/support/CollabFixture.h"

#include "collab/text/PWPenwickCollabUndoMgrDelegate.h"
#include "collab/text/PWSPTextCollabCommandDelegate.h"
#include "core/input/PWKeyEvent.h"
#include "core/ranges/PWRangeSpec.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/input/PWAutocorrector.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>

#include <random>

namespace {

/// The application's part for the script text: received commands go to the text's collaborative delegate.
class TextCollabDelegate : public TestCollabDelegate {
public:
    explicit TextCollabDelegate(std::weak_ptr<PWCollabController> controller) : text(std::move(controller)) {}

    void HandlePacket(const PWCollabPacket& packet) override {
        TestCollabDelegate::HandlePacket(packet);
        if (PWSPText* script = Script())
            text.ApplyRemoteCommand(packet, *script);
    }
    bool OpenReceivedDocument(PWCollabController& controller, unsigned number, PWXMLDocument& reader) override {
        const bool opened = TestCollabDelegate::OpenReceivedDocument(controller, number, reader);
        if (opened)
            text.AttachToDocument(*controller.FindParticipant(number));
        return opened;
    }
    [[nodiscard]] PWSPText* Script() const { return document ? document->GetScriptText() : nullptr; }
    /// Puts the collaborative undo on top of the document's own.
    void AttachUndo() {
        document->PushDelegate(&undo);
        undo.PushContext(Script());
    }

    PWSPTextCollabCommandDelegate text;
    PWPenwickCollabUndoMgrDelegate undo;
    std::shared_ptr<PWSPDocument> document;
};

class Corrections : public PWAutocorrector {
public:
    std::string GetCorrection(const std::string& word) const override { return word == "teh" ? "the" : ""; }
};

class CollabTextTest : public CollabTest {
protected:
    Writer MakeTextWriter(const std::string& name) {
        Writer writer = MakeWriter(name);
        auto delegate = std::make_unique<TextCollabDelegate>(writer.controller);
        writer.delegate = delegate.get();
        std::unique_ptr<PWCollabControllerDelegate> installed = std::move(delegate);
        writer.controller->SetDelegate(installed);
        writers.back() = writer;
        return writer;
    }
    static TextCollabDelegate& DelegateOf(const Writer& writer) {
        return static_cast<TextCollabDelegate&>(*writer.controller->GetDelegate());
    }
    void StartHost(Writer& host) {
        Host(host, "INT. HOUSE - DAY");
        DelegateOf(host).document = host.document;
        DelegateOf(host).text.AttachToDocument(*host.controller->FindParticipant(0));
        DelegateOf(host).AttachUndo();
    }
    void StartGuest(Writer& guest) {
        Join(guest);
        DelegateOf(guest).document = guest.document;
        DelegateOf(guest).AttachUndo();
    }
    static void TypeKey(PWSPText& text, char character) {
        PWKeyEvent event(PWKey(std::string(1, character)));
        text.HandleKeyEvent(event);
    }
    static void Type(PWSPText& text, std::string_view keys) {
        for (const char key : keys)
            TypeKey(text, key);
    }
    [[nodiscard]] bool AllEqual() {
        for (const Writer& writer : writers)
            if (writer.document && TextOf(*writer.document) != TextOf(*writers.front().document))
                return false;
        return true;
    }
};

TEST_F(CollabTextTest, GuestsKeyAppearsOnlyWhenTheHostsCopyComesBack) {
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    StartHost(host);
    StartGuest(guest);
    PWSPText& typed = *DelegateOf(guest).Script();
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
    PWSPText& hostText = *DelegateOf(host).Script();
    PWSPText& guestText = *DelegateOf(guest).Script();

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
        PWSPText& text = *DelegateOf(writers[random() % writers.size()]).Script();
        const int length = text.GetTextLength();
        const int at = static_cast<int>(random() % (length + 1));
        text.SetSelection(PWRangeSpec(at));
        switch (random() % 4) {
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
        default:
            text.TypeText("\r");
            break;
        }
        if (random() % 3 == 0)
            scheduler.Advance();
    }
    Settle();
    ASSERT_TRUE(PumpUntil([&] { return AllEqual(); }));
    EXPECT_GT(DelegateOf(host).Script()->GetTextLength(), 100);
}

TEST_F(CollabTextTest, WhatAnAidChangesTravelsAsEditsOfItsOwn) {
    PWScopedInstance<PWAutocorrector> corrections(std::make_unique<Corrections>());
    PWAppPrefs::GetAppPrefs().SetAutocorrect(true);
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    StartHost(host);
    StartGuest(guest);
    PWSPText& hostText = *DelegateOf(host).Script();
    hostText.SetSelection(PWRangeSpec(hostText.GetTextLength()));
    Type(hostText, " teh ");
    Settle();
    EXPECT_EQ(TextOf(*host.document), "INT. HOUSE - DAY the ");
    EXPECT_EQ(TextOf(*guest.document), TextOf(*host.document));

    // A guest's key is typed as it is everywhere: the aids follow the settings of whoever replays it.
    PWSPText& guestText = *DelegateOf(guest).Script();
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
        PWSPText& text = *DelegateOf(writer).Script();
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

} // namespace
