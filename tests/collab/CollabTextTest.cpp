#include "tests/collab/support/CollabFixture.h"

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "collab/PWCollabChatController.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWPenwickCollabDelegate.h"
#include "collab/text/PWCollabEngineMouseListener.h"
#include "collab/text/PWCollabMarks.h"
#include "core/commands/CommandId.h"
#include "core/input/PWKeyEvent.h"
#include "core/input/PWMouseEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/ranges/PWRangeSpec.h"
#include "core/scheduling/PWTimeHandler.h"
#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "editing/clipboard/PWPasteCommand.h"
#include "online/updates/PWUpdater.h"
#include "panes/find/PWEngineFindReplace.h"
#include "panes/notes/PWScriptNoteDialogController.h"
#include "panes/notes/PWScriptNoteDialogFactory.h"
#include "panes/notes/PWScriptNoteDialogsMgr.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSplitView.h"
#include "panes/windows/SplitViewCommands.h"
#include "platform/dialogs/PWHeadlessDialogFactory.h"
#include "platform/files/PWFile.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "productivity/PWProductivityDatabaseMgr.h"
#include "productivity/PWProductivityMgr.h"
#include "productivity/PWProductivitySession.h"
#include "script/PWScriptEditListener.h"
#include "script/ScriptNotifications.h"
#include "script/alternates/PWAlternateLines.h"
#include "script/boards/PWListItemsStream.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/dual/PWScriptMouseActions.h"
#include "script/lists/PWListItem.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/scenes/PWScene.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWEmbeddedImageToText.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "script/text/ScriptTokens.h"
#include "script/undo/ScriptUndoKinds.h"
#include "spelling/PWSpellCheckDialog.h"
#include "tables/keys/CollabStrings.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/editing/support/MenuItem.h"
#include "tests/panes/support/PaneTest.h"
#include "tests/productivity/support/ScriptInFront.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/textengine/support/LayoutTest.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/input/PWAutocorrector.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/styled/PWStyleWalker.h"
#include "text/styled/PWTrackedMarks.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/view/Coordinates.h"
#include "xml/document/PWXMLDocument.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>

namespace {

class Corrections : public PWAutocorrector {
public:
    std::string GetCorrection(const std::string& word) const override {
        return word == "teh" ? "the" : word == "dont" ? "don't" : "";
    }
};

/// Each writer's script in a window of its own that no screen shows; a writer without one has none.
class WritersPanes : public PWDisplayMgr {
public:
    PWDisplayPane* GetActiveDisplayPane() const override { return nullptr; }
    PWDocument* GetActiveDocument() const override { return nullptr; }
    PWSplitView* GetActiveSplitView() const override { return nullptr; }
    PWTextDisplay* GetTextDisplayOf(const PWDocument& document) const override {
        const auto pane = panes.find(&document);
        return pane != panes.end() ? pane->second.get() : nullptr;
    }
    PWSplitView* GetSplitViewOf(const PWDocument&) const override { return nullptr; }

    std::map<const PWDocument*, std::unique_ptr<TestPane>> panes;
};

/// The spelling check's window as far as its answers go: every control is left alone.
class SpellingWindow : public PWSpellCheckDialog {
public:
    void FindNextAndShow() override {}
    void EnableAllButtons(bool) override {}
    void ShowProblem(SpellFinding, const std::string&) override {}
    void EnableStart(bool) override {}
    void EnableLearn(bool) override {}
    void EnableChangeButtons(bool) override {}
    void EnableChangeTo(bool) override {}
    void EnableSuggestions(bool) override {}
    void ClearSuggestions() override {}
    void SetWordText(const std::string&) override {}
    void SetChangeToText(const std::string&) override {}
};

/// One writer's window in front.
class ActiveWritersPanes : public WritersPanes {
public:
    PWDisplayPane* GetActiveDisplayPane() const override { return active; }

    PWDisplayPane* active = nullptr;
};

class CollabTextTest : public CollabTest {
protected:
    void StartHost(Writer& host, const Paragraphs& paragraphs = {{"Scene Heading", "INT. HOUSE - DAY"}}) {
        Host(host, paragraphs);
        Settle();
        // Settling ends after a quiet spell, which a loaded machine can leave before the shared text is attached.
        const auto attached = [&] { return Script(host).GetCommandDelegate() == &DelegateOf(host).GetTextDelegate(); };
        ASSERT_TRUE(PumpUntil(attached)) << "the host's script never took the shared text's commands";
    }
    void StartGuest(Writer& guest) {
        dialogs->answers.push_back(DialogResponse::OK);
        AskToJoin(guest);
        ASSERT_TRUE(PumpUntil([&] { return guest.controller->IsDocumentReceived(); }));
        Settle();
        TakeReceived(guest);
    }
    /// Ann hosts the paragraphs, and Bob and Cy have them too: Cy is the writer returned.
    [[nodiscard]] Writer StartAnnBobAndCy(const Paragraphs& paragraphs = {{"Scene Heading", "INT. HOUSE - DAY"}}) {
        host = MakeTextWriter("Ann");
        guest = MakeTextWriter("Bob");
        Writer third = MakeTextWriter("Cy");
        StartHost(host, paragraphs);
        StartGuest(guest);
        StartGuest(third);
        return third;
    }
    /// Ann hosts the one-scene script, and Bob has it too.
    void StartAnnAndBob() {
        host = MakeTextWriter("Ann");
        guest = MakeTextWriter("Bob");
        StartHost(host);
        StartGuest(guest);
    }
    static PWPenwickCollabDelegate& DelegateOf(const Writer& writer) {
        return static_cast<PWPenwickCollabDelegate&>(*writer.controller->GetDelegate());
    }
    static PWSPText& Script(const Writer& writer) { return *writer.document->GetScriptText(); }

    static void Type(PWSPText& text, std::string_view keys) {
        for (const char key : keys)
            TypeKey(text, key);
    }
    /// As the script's window types them: each character in a typing step of the window's own, the other keys as
    /// they are.
    static void TypeAsTheWindow(PWSPText& text, std::string_view keys) {
        for (const char key : keys) {
            std::optional<PWUndoRecorder> step;
            if (key != '\b' && key != '\r')
                step.emplace(text, UndoKind::Typing);
            TypeKey(text, key);
        }
    }
    /// A scene heading and this many lines of action, "Line 0." on.
    static Paragraphs SceneOfLines(int lines) {
        Paragraphs scene = {{"Scene Heading", "INT. HOUSE - DAY"}};
        for (int line = 0; line < lines; ++line)
            scene.emplace_back("Action", "Line " + std::to_string(line) + ".");
        return scene;
    }
    /// Gives the writers' scripts windows of their own for the rest of the test; none has one yet.
    WritersPanes& InstallWindows() {
        windowsScope.emplace(std::make_unique<WritersPanes>());
        return static_cast<WritersPanes&>(*PWDisplayMgr::GetInstance());
    }
    /// The writer's window, if they have one.
    [[nodiscard]] static TestPane* PaneOf(const Writer& writer) {
        return static_cast<TestPane*>(PWDisplayMgr::GetInstance()->GetTextDisplayOf(*writer.document));
    }
    /// Ann, Bob and Cy share a scene of ten lines, and Ann's and Cy's scripts are in windows, Bob's in none: Cy is
    /// the writer returned.
    [[nodiscard]] Writer StartAnnBobAndCyWithTwoWindows() {
        WritersPanes& windows = InstallWindows();
        Writer third = StartAnnBobAndCy(SceneOfLines(10));
        for (const Writer* writer : {&host, &third})
            windows.panes[writer->document.get()] = std::make_unique<TestPane>(Script(*writer));
        return third;
    }
    /// Presses the key in the writer's window, or in their script where they have none; a character in a typing
    /// step of its own, as the window types it.
    static void PressAs(const Writer& writer, const PWKey& key) {
        std::optional<PWUndoRecorder> step;
        if (key.IsCharacterKey())
            step.emplace(Script(writer), UndoKind::Typing);
        PWKeyEvent event(false, false, false, PWEvent::GetCurrentTicks(), key);
        if (TestPane* pane = PaneOf(writer))
            pane->HandleKeyEvent(event);
        else
            Script(writer).HandleKeyEvent(event);
    }
    /// Every copy shows each other writer's cursor where that writer's own caret is.
    void ExpectEveryCursorAtItsWritersCaret(const std::string& what) {
        for (const Writer& copy : writers)
            for (const Writer& other : writers)
                if (copy.controller != other.controller) {
                    const PWCollabCursor cursor = copy.controller->GetCursor(other.controller->GetSessionId(), 0);
                    const PWRange caret = Script(other).GetSelectionOffsets();
                    EXPECT_EQ(std::pair(cursor.range.start, cursor.range.end), std::pair(caret.start, caret.end))
                        << what << ": " << other.name << "'s cursor on " << copy.name << "'s copy";
                }
    }
    Writer host;
    Writer guest;
    std::optional<PWScopedInstance<PWDisplayMgr>> windowsScope;

    /// Text and elements alike.
    [[nodiscard]] bool AllEqual() {
        const Paragraphs first = DumpScript(*writers.front().document->GetScript());
        for (const Writer& writer : writers)
            if (writer.document && DumpScript(*writer.document->GetScript()) != first)
                return false;
        return true;
    }
};

// A replacement of a writer who does not hold control waits for the host and would be found again: the spelling
// check goes on to the next word only for the writer who holds control, and for everybody once the session is over.
TEST_F(CollabTextTest, TheSpellingCheckGoesOnAfterAReplacementOnlyForTheWriterWhoHoldsControl) {
    windowsScope.emplace(std::make_unique<ActiveWritersPanes>());
    auto& windows = static_cast<ActiveWritersPanes&>(*PWDisplayMgr::GetInstance());
    StartAnnAndBob();
    for (const Writer* writer : {&host, &guest})
        windows.panes[writer->document.get()] = std::make_unique<TestPane>(Script(*writer));
    const SpellingWindow check;

    windows.active = windows.panes[guest.document.get()].get();
    EXPECT_FALSE(check.CanContinueAfterReplace());
    windows.active = windows.panes[host.document.get()].get();
    EXPECT_TRUE(check.CanContinueAfterReplace());

    guest.controller->EndSession(0, false);
    Settle();
    windows.active = windows.panes[guest.document.get()].get();
    EXPECT_TRUE(check.CanContinueAfterReplace());
}

// An edit that no packet through the server can carry is made by no writer: the host made it alone, and its copy
// went on without the others'. The writer who made it is told; an edit within the limit goes everywhere.
TEST_F(CollabTextTest, AnEditTooLargeForTheServerIsMadeNowhereAndItsWriterIsTold) {
    StartAnnAndBob();
    for (const Writer* writer : {&host, &guest})
        ClientOf(*writer).serverMaxLength = 3000;
    const std::string before = TextOf(*host.document);
    const auto told = [&] {
        return std::ranges::count(dialogs->GetMessageTexts(), collab::texts::kEditTooLargeToShare);
    };
    for (const Writer* writer : {&host, &guest}) {
        const auto toldBefore = told();
        Script(*writer).SetSelection(PWRangeSpec(0));
        Script(*writer).TypeText(std::string(4000, 'x'));
        ASSERT_TRUE(PumpUntil([&] { return told() == toldBefore + 1; })) << writer->name;
        Settle();
        EXPECT_EQ(TextOf(*host.document), before) << writer->name;
        EXPECT_TRUE(AllEqual()) << writer->name;
    }
    Script(guest).SetSelection(PWRangeSpec(0));
    Script(guest).TypeText(std::string(1000, 'y'));
    ASSERT_TRUE(PumpUntil([&] { return TextOf(*host.document) != before; }));
    Settle();
    EXPECT_TRUE(AllEqual());
}

TEST_F(CollabTextTest, GuestsKeyAppearsOnlyWhenTheHostsCopyComesBack) {
    StartAnnAndBob();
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

// A guest who types on before the host's copy of an Enter after a cue comes back types dialogue, as every copy
// shows it: the cue's own look stays with the cue.
TEST_F(CollabTextTest, KeysAGuestTypesBeforeItsEnterComesBackTakeTheLookOfWhereTheyLand) {
    host = MakeTextWriter("Ann");
    guest = MakeTextWriter("Bob");
    StartHost(host, {{"Scene Heading", "INT. HOUSE - DAY"}, {"Character", "BOB"}});
    StartGuest(guest);
    PWSPText& typed = Script(guest);
    typed.SetSelection(PWRangeSpec(typed.GetTextLength()));
    for (const char key : std::string_view("\rhi"))
        TypeKey(typed, key);
    Settle();
    ASSERT_EQ(TextOf(*host.document), "INT. HOUSE - DAY\rBOB\rhi");
    for (const Writer* copy : {&host, &guest}) {
        const PWSPText& text = Script(*copy);
        const int dialogue = text.GetTextLength() - 2;
        const PWFontDesc typedLook = text.GetFontDesc(PWRangeSpec(dialogue, dialogue + 2));
        const PWFontDesc cueLook = text.GetFontDesc(PWRangeSpec(dialogue - 4, dialogue - 1));
        EXPECT_EQ(typedLook.GetStyle() & PWStyleBits::AllCaps, 0) << copy->name;
        EXPECT_NE(cueLook.GetStyle() & PWStyleBits::AllCaps, 0) << copy->name;
    }
}

// As the session takes a received script, its window shows the caret where the host left it.
TEST_F(CollabTextTest, AReceivedScriptsWindowShowsItsCaretWhereTheHostLeftIt) {
    WritersPanes& windows = InstallWindows();
    onReceived = [&windows](PWSPDocument& document) {
        windows.panes[&document] = std::make_unique<TestPane>(*document.GetScriptText());
    };
    host = MakeTextWriter("Ann");
    guest = MakeTextWriter("Bob");
    StartHost(host, SceneOfLines(200));
    const int caret = Script(host).GetParagraphRangeByNumber(180).start;
    Script(host).SetSelection(PWRangeSpec(caret));
    StartGuest(guest);

    ASSERT_EQ(Script(guest).GetSelectionOffsets().start, caret);
    const TestPane& window = *PaneOf(guest);
    EXPECT_EQ(window.GetSelection().start, caret);
    EXPECT_TRUE(window.IsCaretVisible());
}

// Keys typed at once at the script's end, right after the join and later, each writer's often ahead of the host's
// echo of its last: every writer's keys stand in the order typed, where a guest's landed after its caret.
TEST_F(CollabTextTest, KeysTypedAtOnceAtTheEndStandInEachWritersOrder) {
    host = MakeTextWriter("Ann");
    guest = MakeTextWriter("Bob");
    // The script ends in action, which keeps the case typed.
    StartHost(host, {{"Scene Heading", "INT. HOUSE - DAY"}, {"Action", "Rain"}});
    StartGuest(guest);
    const auto only = [](const std::string& text, auto belongs) {
        std::string kept;
        std::ranges::copy_if(text, std::back_inserter(kept), belongs);
        return kept;
    };
    const auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    const auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    std::mt19937 random(30);
    std::string annTyped = only(TextOf(*host.document), lower), bobTyped = only(TextOf(*host.document), upper);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        for (Writer* writer : {&host, &guest}) {
            PWSPText& text = Script(*writer);
            text.SetSelection(PWRangeSpec(text.GetTextLength()));
        }
        const int keys = 1 + static_cast<int>(random() % 6);
        std::string order; // the keys, and a bar where the network moved on
        for (int key = 0; key < keys; ++key) {
            const bool ann = random() % 2 == 0;
            std::string& typed = ann ? annTyped : bobTyped;
            const char character = static_cast<char>((ann ? 'a' : 'A') + random() % 26);
            typed += character;
            TypeKey(Script(ann ? host : guest), character);
            order += character;
            // Now and then the network moves on: the host's echo of a key is often half through when the next comes.
            if (random() % 3 == 0) {
                scheduler.Advance();
                order += '|';
            }
        }
        Settle();
        ASSERT_TRUE(PumpUntil([&] { return TextOf(*host.document) == TextOf(*guest.document); }));
        const std::string text = TextOf(*host.document);
        ASSERT_EQ(only(text, lower), annTyped) << text;
        ASSERT_EQ(only(text, upper), bobTyped) << text << " typed " << order;
    }
}

TEST_F(CollabTextTest, AKeyFromAnotherWriterIsTakenAtTheClocksTimeAndPutsNoWorkOff) {
    StartAnnAndBob();
    scheduler.Advance(1000);
    TypeKey(Script(guest), 'X');
    ASSERT_TRUE(PumpUntil([&] { return TextOf(*host.document) != "INT. HOUSE - DAY"; }));
    Settle();
    // Each copy took the key as it came, by the one clock: work that waits for a pause in the typing, scheduled
    // now, runs now, where a key stamped with another clock's time put it off until that clock's time came.
    EXPECT_LE(PWEvent::GetLastInputTicks(), PWClock::Now());
    struct Pause : PWTimeHandler {
        void HandleTime() override { ran = true; }
        bool ran = false;
    } pause;
    PWTimeHandler::SetEntry(&pause, PWClock::Now(), 0, 100);
    scheduler.Advance(100);
    EXPECT_TRUE(pause.ran);
}

TEST_F(CollabTextTest, WhileTheHostHoldsTheMouseButtonDownTheGuestsEditsWait) {
    StartAnnAndBob();
    const std::string before = TextOf(*host.document);
    PWSPText& typed = Script(guest);
    typed.SetSelection(PWRangeSpec(3));
    PWCollabEngineMouseListener mouse(Script(host));
    PWMouseEvent press(false, false, false, 0, 1, {0, 0});
    mouse.MouseDown(press);

    TypeKey(typed, 'X');
    EXPECT_FALSE(PumpUntil([&] { return TextOf(*host.document) != before; }, 200)) << "nothing moves under the mouse";
    PWMouseEvent release(false, false, false, 0, 1, {0, 0});
    mouse.MouseUp(release);
    ASSERT_TRUE(PumpUntil([&] { return TextOf(*guest.document) != before; }));
    Settle();
    EXPECT_EQ(TextOf(*host.document), "INTX. HOUSE - DAY");
    EXPECT_EQ(TextOf(*guest.document), "INTX. HOUSE - DAY");
}

TEST_F(CollabTextTest, HostMovesAGuestsEditOverChangesTheGuestHadNotSeen) {
    StartAnnAndBob();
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
    StartAnnAndBob();
    for (const Writer* writer : {&host, &guest}) {
        PWSPText& text = Script(*writer);
        const auto scrap = text.CopyToScrap(PWRangeSpec(0, 5));
        text.PasteScrap(*scrap, PWRangeSpec(text.GetTextLength()));
        Settle();
    }
    EXPECT_EQ(TextOf(*host.document), "INT. HOUSE - DAY INT. INT. ");
    EXPECT_TRUE(AllEqual());
}

/// A guest's edit that reaches the host after an edit of the host's own lands where the guest chose it, as though the
/// guest had seen the host's edit first: the host moves its places over what it did meanwhile.
struct InFlightEdit {
    const char* name;
    /// The guest's place in the script as it was.
    PWRange range;
    /// Takes what the edit needs from the script as it was, and answers the edit of a place.
    std::function<std::function<void(PWSPText&, const PWRange&)>(PWSPText&)> prepare;
};

/// What the host does, not having heard of the guest's edit, near the guest's place.
struct HostEdit {
    const char* name;
    std::function<void(PWSPText&, const PWRange&)> edit;
    /// The start of the host's script after its own edit, when the row says.
    const char* start;
    /// Where the guest's place is after the host's edit.
    std::function<PWRange(const PWRange&)> moved;
};

void PrintTo(const InFlightEdit& edit, std::ostream* out) {
    *out << edit.name;
}
void PrintTo(const HostEdit& edit, std::ostream* out) {
    *out << edit.name;
}

const Paragraphs kInFlightScript = {{"Scene Heading", "INT. HOUSE - DAY"},
                                    {"Action", "Rain falls."},
                                    {"Character", "ANN"},
                                    {"Dialogue", "Hello."},
                                    {"Character", "BOB"},
                                    {"Dialogue", "Hi."}};
constexpr PWRange kHouse(5, 10);
constexpr PWRange kBeforeHouse(5, 5);

/// A copy of "DAY", and the operation that pastes it.
auto PastesTheDay(PWSPText& script) {
    std::shared_ptr<PWStyledText> day = script.CopyRangeToTemporaryText(PWRangeSpec(13, 16));
    return [day](PWSPText& text, const PWRange& place) {
        const PWUndoRecorder step(text, UndoKind::Paste);
        text.PasteText(*day, PWRangeSpec(place));
    };
}

const InFlightEdit kInFlightEdits[] = {
    {"PasteTextAtTheCaret", kBeforeHouse, PastesTheDay},
    {"PasteTextOverWords", kHouse, PastesTheDay},
    {"ScrapPaste", kHouse,
     [](PWSPText& script) {
         std::shared_ptr<PWEngineScrapText> scrap = script.CopyToScrap(PWRangeSpec(13, 16));
         return [scrap](PWSPText& text, const PWRange& place) {
             const PWUndoRecorder step(text, UndoKind::Paste);
             text.PasteScrap(*scrap, PWRangeSpec(place));
         };
     }},
    {"ScrapMemoryPaste", kHouse,
     [](PWSPText& script) {
         std::shared_ptr<PWEngineScrapText> scrap = script.CopyToScrap(PWRangeSpec(13, 16));
         return [scrap](PWSPText& text, const PWRange& place) {
             PWMemObject memory;
             PWOStream{memory}.WriteObject(*scrap);
             const PWUndoRecorder step(text, UndoKind::Paste);
             text.PasteFromMemory(memory, PWRangeSpec(place));
         };
     }},
    {"ListItemScrapPaste",
     {17, 17},
     [](PWSPText&) {
         return [](PWSPText& text, const PWRange& place) {
             PWListItemsStream cards;
             auto beat = std::make_shared<PWListItem>(kListItemTypeBeat);
             beat->FindValue(attributes::kTitle)->Set(std::string("Meet"));
             cards.AddListItem(beat);
             PWMemObject record;
             PWOStream(record).WriteObject(cards);
             text.SetSelection(PWRangeSpec(place));
             const PWUndoRecorder step(text, UndoKind::Paste);
             PWPasteCommand(&text).PasteListItems(record);
         };
     }},
    {"DeleteText", kHouse,
     [](PWSPText&) {
         return [](PWSPText& text, const PWRange& place) {
             const PWUndoRecorder step(text, UndoKind::TextChange);
             text.DeleteText(PWRangeSpec(place));
         };
     }},
    {"SetText", kHouse,
     [](PWSPText&) {
         return [](PWSPText& text, const PWRange& place) {
             const PWUndoRecorder step(text, UndoKind::TextChange);
             text.SetWideText(u"SHED", PWRangeSpec(place));
         };
     }},
    {"FontDesc", kHouse,
     [](PWSPText&) {
         return [](PWSPText& text, const PWRange& place) {
             const PWUndoRecorder step(text, UndoKind::TextChange);
             text.SetFontDesc(PWFontDesc::Size(18), PWRangeSpec(place));
         };
     }},
    {"ApplyElement",
     {17, 21},
     [](PWSPText&) {
         return [](PWSPText& text, const PWRange& place) {
             text.ApplyElementType(ElementType::Character, PWRangeSpec(place));
         };
     }},
    {"InsertImage", kBeforeHouse,
     [](PWSPText&) {
         return [](PWSPText& text, const PWRange& place) {
             const PWUndoRecorder step(text, UndoKind::TextChange);
             text.InsertImage(
                 PWEmbeddedImage(PWUUID("5d1c1f36-8f1e-4a44-9a83-3f2a2c1b0e77"), {30, 20}, "still.png", {1, 2, 3}),
                 PWRangeSpec(place));
         };
     }},
    {"InsertDualDialogue",
     {29, 29},
     [](PWSPText&) {
         return [](PWSPText& text, const PWRange& place) { text.InsertDualDialogue(PWRangeSpec(place.start)); };
     }},
};

const HostEdit kHostEdits[] = {
    {"TypedBefore",
     [](PWSPText& text, const PWRange&) {
         text.SetSelection(PWRangeSpec(0));
         TypeKeys(text, "BIG ");
     },
     "BIG INT. HOUSE", [](const PWRange& place) { return PWRange(place.start + 4, place.end + 4); }},
    {"DeletedBefore", [](PWSPText& text, const PWRange&) { text.DeleteText(PWRangeSpec(3, 4)); }, "INT HOUSE",
     [](const PWRange& place) { return PWRange(place.start - 1, place.end - 1); }},
    {"TypedInside",
     [](PWSPText& text, const PWRange& place) {
         text.SetSelection(PWRangeSpec(place.start + 2));
         TypeKeys(text, "--");
     },
     "",
     [](const PWRange& place) { return place.start + 2 < place.end ? PWRange(place.start, place.end + 2) : place; }},
    {"TypedAfter",
     [](PWSPText& text, const PWRange&) {
         text.SetSelection(PWRangeSpec(text.GetTextLength()));
         TypeKeys(text, " AGAIN");
     },
     "INT. HOUSE", [](const PWRange& place) { return place; }},
};

/// The words with their elements, the font sizes from where each begins, and the embedded objects.
std::string DescribePlaces(const PWSPDocument& document) {
    const PWSPText& text = *document.GetScriptText();
    std::string description;
    for (const auto& [element, words] : DumpScript(*document.GetScript()))
        description += element + ": " + words + "\n";
    std::string size;
    for (int at = 0; at < text.GetTextLength(); ++at)
        if (std::string here = std::to_string(text.GetFontDesc(PWRangeSpec(at, at + 1)).GetSize()); here != size) {
            description += "size " + here + " from " + std::to_string(at) + "\n";
            size = std::move(here);
        }
    text.ForEachEmbeddedRef(WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int at) {
        description +=
            "object " + std::to_string(static_cast<int>(object.GetKind())) + " at " + std::to_string(at) + "\n";
    });
    return description;
}

class CollabInFlightTest : public CollabTextTest,
                           public testing::WithParamInterface<std::tuple<InFlightEdit, HostEdit>> {};

TEST_P(CollabInFlightTest, AGuestsEditLandsWhereTheGuestChoseIt) {
    const auto& [command, edit] = GetParam();
    host = MakeTextWriter("Ann");
    guest = MakeTextWriter("Bob");
    StartHost(host, kInFlightScript);
    StartGuest(guest);

    command.prepare(Script(guest))(Script(guest), command.range);
    edit.edit(Script(host), command.range);
    EXPECT_THAT(TextOf(*host.document), testing::StartsWith(edit.start));
    Settle();

    // The same two edits on a script of one writer, the guest's at the place it has after the host's.
    PWSPDocument alone;
    alone.InitializeNew();
    FillScript(*alone.GetScript(), kInFlightScript);
    PWSPText& text = *alone.GetScriptText();
    const auto seen = command.prepare(text);
    edit.edit(text, command.range);
    seen(text, edit.moved(command.range));

    EXPECT_EQ(DescribePlaces(*host.document), DescribePlaces(alone));
    EXPECT_EQ(DescribePlaces(*guest.document), DescribePlaces(*host.document));
}

INSTANTIATE_TEST_SUITE_P(EveryPlacedCommand, CollabInFlightTest,
                         testing::Combine(testing::ValuesIn(kInFlightEdits), testing::ValuesIn(kHostEdits)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST_F(CollabTextTest, AGuestsPasteLandsWhereItWasChosenAfterAnotherGuestsTyping) {
    Writer host = MakeTextWriter("Ann");
    Writer first = MakeTextWriter("Bob");
    Writer second = MakeTextWriter("Cy");
    StartHost(host);
    StartGuest(first);
    StartGuest(second);

    // Cy's key reaches the host first, and Bob pastes over "HOUSE" before hearing of it.
    Script(second).SetSelection(PWRangeSpec(0));
    TypeKeys(Script(second), "A ");
    const auto day = Script(first).CopyRangeToTemporaryText(PWRangeSpec(13, 16));
    {
        const PWUndoRecorder step(Script(first), UndoKind::Paste);
        Script(first).PasteText(*day, PWRangeSpec(5, 10));
    }
    Settle();
    EXPECT_EQ(TextOf(*host.document), "A INT. DAY - DAY");
    EXPECT_TRUE(AllEqual());
}

/// A key that edits the script, pressed as the keyboard gives it where the row puts the caret or the selection.
struct EditingKey {
    const char* name;
    Paragraphs script;
    /// Readies the script, the same on every copy, and answers where the key is pressed.
    std::function<PWRange(PWSPText&)> prepare;
    KeyCode code;
    bool control = false;
    bool shift = false;
};

void PrintTo(const EditingKey& key, std::ostream* out) {
    *out << key.name;
}

void Press(PWSPText& text, const EditingKey& key) {
    PWKeyEvent event(key.control, false, key.shift, PWEvent::GetCurrentTicks(), PWKey(key.code));
    text.HandleKeyEvent(event);
}

// Paragraphs from 0, 17, 29, 41 and 45; the last one's words end at 51.
const Paragraphs kKeyScript = {{"Scene Heading", "INT. HOUSE - DAY"},
                               {"Action", "Rain falls."},
                               {"Action", "Wind blows."},
                               {"Character", "ANN"},
                               {"Dialogue", "Hello."}};
const Paragraphs kSpeeches = {{"Scene Heading", "INT. HOUSE - DAY"},
                              {"Character", "ANN"},
                              {"Dialogue", "Hello."},
                              {"Character", "BOB"},
                              {"Dialogue", "Hi."},
                              {"Action", "They part."}};

std::function<PWRange(PWSPText&)> At(int start, int end) {
    return [=](PWSPText&) { return PWRange(start, end); };
}
std::function<PWRange(PWSPText&)> At(int caret) {
    return At(caret, caret);
}

/// The two speeches after the heading folded into one block; the key is pressed at the block's start or end.
std::function<PWRange(PWSPText&)> AtFoldedSpeeches(bool end) {
    return [end](PWSPText& text) {
        const int cue = text.GetParagraphRange(0).end;
        text.InsertDualDialogue(PWRangeSpec(cue));
        const int at = end ? text.GetParagraphRange(cue).end - 1 : cue;
        return PWRange(at, at);
    };
}

const EditingKey kEditingKeys[] = {
    {"BackspaceInAWord", kKeyScript, At(10), KeyCode::Backspace},
    {"DeleteInAWord", kKeyScript, At(5), KeyCode::ForwardDelete},
    {"BackspaceOverASelection", kKeyScript, At(5, 10), KeyCode::Backspace},
    {"DeleteOverParagraphs", kKeyScript, At(22, 34), KeyCode::ForwardDelete},
    {"BackspaceJoinsParagraphs", kKeyScript, At(29), KeyCode::Backspace},
    {"DeleteJoinsParagraphs", kKeyScript, At(28), KeyCode::ForwardDelete},
    {"BackspaceAtACuesStart", kKeyScript, At(41), KeyCode::Backspace},
    {"BackspaceInAnEmptyParagraph",
     {{"Scene Heading", "INT. HOUSE - DAY"}, {"Action", ""}, {"Action", "Rain falls."}},
     At(17),
     KeyCode::Backspace},
    {"ControlBackspaceDeletesAWord", kKeyScript, At(33), KeyCode::Backspace, true},
    {"ControlDeleteDeletesAWord", kKeyScript, At(29), KeyCode::ForwardDelete, true},
    {"ControlShiftBackspaceDeletesTheParagraph", kKeyScript, At(31), KeyCode::Backspace, true, true},
    {"EnterAtTheScriptsStart", kKeyScript, At(0), KeyCode::Enter},
    {"EnterAtAParagraphsStart", kKeyScript, At(29), KeyCode::Enter},
    {"EnterSplitsAction", kKeyScript, At(22), KeyCode::Enter},
    {"EnterAfterACue", kKeyScript, At(44), KeyCode::Enter},
    {"EnterOverASelection", kKeyScript, At(5, 10), KeyCode::Enter},
    {"ShiftEnterBreaksTheLine", kKeyScript, At(22), KeyCode::Enter, false, true},
    {"TabAfterAction", kKeyScript, At(28), KeyCode::Tab},
    {"TabInAnEmptyParagraph",
     {{"Scene Heading", "INT. HOUSE - DAY"}, {"Action", ""}, {"Action", "Rain falls."}},
     At(17),
     KeyCode::Tab},
    {"BackspaceAtTheEndOfFoldedSpeeches", kSpeeches, AtFoldedSpeeches(true), KeyCode::Backspace},
    {"DeleteAtTheStartOfFoldedSpeeches", kSpeeches, AtFoldedSpeeches(false), KeyCode::ForwardDelete},
};

/// Ann hosts, Bob and Cy join; the row's key is pressed by Ann, or by Bob. With windows, the keys go through the
/// windows of Ann, Bob and the writer alone, and Cy has none.
class CollabKeyTest : public CollabTextTest, public testing::WithParamInterface<std::tuple<EditingKey, bool, bool>> {};

TEST_P(CollabKeyTest, EveryCopyTakesTheKeyAsTheWritersOwnScriptWould) {
    const auto& [key, fromGuest, inWindows] = GetParam();
    WritersPanes* windows = inWindows ? &InstallWindows() : nullptr;
    const auto paneOf = [&](const Writer& writer) { return inWindows ? PaneOf(writer) : nullptr; };
    const auto select = [&](PWSPText& text, TestPane* pane, const PWRange& range) {
        if (pane != nullptr)
            pane->SelectRange(PWRangeSpec(range), true);
        else
            text.SetSelection(PWRangeSpec(range));
    };
    const auto press = [&](PWSPText& text, TestPane* pane) {
        if (pane != nullptr)
            pane->HandleKeyEvent(
                PWKeyEvent(key.control, false, key.shift, PWEvent::GetCurrentTicks(), PWKey(key.code)));
        else
            Press(text, key);
    };
    Writer third = StartAnnBobAndCy(key.script);
    const PWRange place = key.prepare(Script(host));
    Settle();
    ASSERT_TRUE(AllEqual());
    const Paragraphs before = DumpScript(*host.document->GetScript());
    if (windows)
        for (const Writer* writer : {&host, &guest})
            windows->panes[writer->document.get()] = std::make_unique<TestPane>(Script(*writer));

    // The same key on a script of one writer.
    PWSPDocument alone;
    alone.InitializeNew();
    FillScript(*alone.GetScript(), key.script);
    PWSPText& own = *alone.GetScriptText();
    std::optional<TestPane> ownPane;
    if (inWindows)
        ownPane.emplace(own);
    key.prepare(own);
    select(own, ownPane ? &*ownPane : nullptr, place);
    press(own, ownPane ? &*ownPane : nullptr);
    const Paragraphs after = DumpScript(*alone.GetScript());
    const PWRange caret = own.GetSelectionOffsets();
    // The window refuses Enter inside a heading, which the script alone splits: then no copy changes.
    const bool refused = after == before;
    ASSERT_TRUE(!refused || inWindows);
    // Undone, the script is as before, though a folded block that the key opened stays open.
    if (!refused)
        alone.Undo();
    const Paragraphs undone = DumpScript(*alone.GetScript());
    ASSERT_TRUE(refused || undone != after);

    const Writer& writer = fromGuest ? guest : host;
    // The others' carets wait at the end, behind every edit.
    for (const Writer& other : writers)
        select(Script(other), paneOf(other),
               other.controller == writer.controller
                   ? place
                   : PWRange(Script(other).GetTextLength(), Script(other).GetTextLength()));
    Settle();
    const int behind = Script(third).GetTextLength() - Script(third).GetSelectionOffsets().start;
    press(Script(writer), paneOf(writer));
    if (fromGuest) {
        EXPECT_EQ(DumpScript(*guest.document->GetScript()), before) << "nothing of it runs before the host's copy";
    }
    Settle();
    for (const Writer& copy : writers) {
        EXPECT_EQ(DumpScript(*copy.document->GetScript()), after) << copy.name;
        const PWRange selection = Script(copy).GetSelectionOffsets();
        if (copy.controller == writer.controller) {
            EXPECT_EQ(selection.start, caret.start) << copy.name;
            EXPECT_EQ(selection.end, caret.end) << copy.name;
        } else {
            EXPECT_EQ(Script(copy).GetTextLength() - selection.start, behind) << copy.name;
        }
        EXPECT_EQ(copy.document->GetUndoMgr()->GetUndoCount(), host.document->GetUndoMgr()->GetUndoCount())
            << copy.name;
        // A window shows its writer's selection, whoever pressed the key.
        if (const TestPane* pane = paneOf(copy)) {
            EXPECT_EQ(pane->GetSelection(), selection) << copy.name;
        }
    }

    if (refused)
        return;

    // The key is the newest step on every copy: a writer who did not press it takes it back everywhere.
    third.document->Undo();
    Settle();
    for (const Writer& copy : writers)
        EXPECT_EQ(DumpScript(*copy.document->GetScript()), undone) << copy.name;
    writer.document->Redo();
    Settle();
    for (const Writer& copy : writers)
        EXPECT_EQ(DumpScript(*copy.document->GetScript()), after) << copy.name;
    writer.document->Undo();
    Settle();
    for (const Writer& copy : writers)
        EXPECT_EQ(DumpScript(*copy.document->GetScript()), undone) << copy.name;
}

INSTANTIATE_TEST_SUITE_P(EveryEditingKey, CollabKeyTest,
                         testing::Combine(testing::ValuesIn(kEditingKeys), testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_FromGuest" : "_FromHost") +
                                    (std::get<2>(info.param) ? "_InWindows" : "");
                         });

constexpr std::array<std::string_view, 3> kWriterNames = {"Ann", "Bob", "Cy"};

/// Keys of two writers in turns, Ann's at the script's start and Bob's at its end, with Cy watching; one of the
/// three undoes.
class CollabKeyStepsTest : public CollabTextTest, public testing::WithParamInterface<int> {};

TEST_P(CollabKeyStepsTest, EveryCopyMakesAndUndoesTheStepsOfAWriterAlone) {
    Writer third = StartAnnBobAndCy();
    Script(third).SetSelection(PWRangeSpec(5));
    PWSPDocument alone;
    alone.InitializeNew();
    FillScript(*alone.GetScript(), {{"Scene Heading", "INT. HOUSE - DAY"}});
    PWSPText& own = *alone.GetScriptText();

    // A Backspace right after typing is a step of its own, and typing after it joins it, for either writer; a key
    // right after the other writer's step is one of its own, wherever the copy's own caret is.
    struct Turn {
        bool byGuest;
        std::string_view keys;
    };
    constexpr Turn kTurns[] = {{false, "BIG\b"}, {true, " AT\bND"}, {false, " "}, {true, "\rRain.\b!"}};
    int annsCaret = 0;
    for (const Turn& turn : kTurns) {
        for (PWSPText* text : {&own, &Script(turn.byGuest ? guest : host)}) {
            text->SetSelection(PWRangeSpec(turn.byGuest ? text->GetTextLength() : annsCaret));
            TypeAsTheWindow(*text, turn.keys);
        }
        Settle();
        if (!turn.byGuest)
            annsCaret = own.GetSelectionOffsets().start;
        ASSERT_TRUE(AllEqual()) << turn.keys;
        ASSERT_EQ(DumpScript(*host.document->GetScript()), DumpScript(*alone.GetScript())) << turn.keys;
    }
    ASSERT_EQ(TextOf(*host.document), "BI INT. HOUSE - DAY AND\rRain!");

    const Writer& undoer = writers[GetParam()];
    const auto depth = [](PWDocument& copy) { return copy.GetUndoMgr()->GetUndoCount(); };
    for (int step = 0; alone.CanUndo(); ++step) {
        for (const Writer& copy : writers)
            ASSERT_EQ(depth(*copy.document), depth(alone)) << copy.name << " at step " << step;
        undoer.document->Undo();
        Settle();
        alone.Undo();
        for (const Writer& copy : writers)
            ASSERT_EQ(DumpScript(*copy.document->GetScript()), DumpScript(*alone.GetScript()))
                << copy.name << " at step " << step;
    }
    EXPECT_EQ(TextOf(*host.document), "INT. HOUSE - DAY");
}

INSTANTIATE_TEST_SUITE_P(EachWriterUndoes, CollabKeyStepsTest, testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(kWriterNames.at(info.param)); });

TEST_F(CollabTextTest, AnotherWritersKeyGoesThroughTheWindowAndLeavesItsViewAlone) {
    WritersPanes& windows = InstallWindows();
    Paragraphs lines = {{"Scene Heading", "INT. HOUSE - DAY"}, {"Character", "ANN"}, {"Dialogue", "Hello."}};
    for (int line = 0; line < 150; ++line)
        lines.emplace_back("Action", "Line " + std::to_string(line) + ".");
    Writer third = StartAnnBobAndCy(lines);
    // Cy has no window: the keys reach the script there as they are.
    for (const Writer* writer : {&host, &guest})
        windows.panes[writer->document.get()] = std::make_unique<TestPane>(Script(*writer));
    TestPane& annsPane = *windows.panes[host.document.get()];
    TestPane& bobsPane = *windows.panes[guest.document.get()];

    // Bob presses Enter at the start of Ann's cue as Ann, not having heard, types a letter there: by the time the
    // host takes Bob's key it falls inside the name, where the window splits no cue.
    bobsPane.SelectRange(PWRangeSpec(17), true);
    PressAs(guest, PWKey(KeyCode::Enter));
    annsPane.SelectRange(PWRangeSpec(17), true);
    PressAs(host, PWKey("X"));
    Settle();
    for (const Writer& copy : writers) {
        const Paragraphs script = DumpScript(*copy.document->GetScript());
        ASSERT_EQ(script.size(), lines.size()) << copy.name;
        EXPECT_EQ(script[1], (Paragraph{"Character", "XANN"})) << copy.name;
    }

    // Bob types far below Ann's view: Ann's caret and view stay, in the window and in the script.
    annsPane.SelectRange(PWRangeSpec(2), true);
    const PWPoint annsView = Script(host).GetScrollPosition();
    const int end = Script(guest).GetTextLength();
    bobsPane.SelectRange(PWRangeSpec(end), true);
    PressAs(guest, PWKey("S"));
    Settle();
    EXPECT_TRUE(AllEqual());
    EXPECT_THAT(TextOf(*host.document), testing::EndsWith("Line 149.S"));
    EXPECT_EQ(Script(host).GetSelectionOffsets(), PWRange(2, 2));
    EXPECT_EQ(annsPane.GetSelection(), PWRange(2, 2));
    EXPECT_EQ(Script(host).GetScrollPosition(), annsView);
    EXPECT_EQ(bobsPane.GetSelection(), PWRange(end + 1, end + 1));

    // Each key is a step of its own on every copy, which any writer takes back everywhere.
    third.document->Undo();
    Settle();
    EXPECT_THAT(TextOf(*guest.document), testing::EndsWith("Line 149."));
    EXPECT_TRUE(AllEqual());
    guest.document->Undo();
    Settle();
    for (const Writer& copy : writers)
        EXPECT_EQ(DumpScript(*copy.document->GetScript()), lines) << copy.name;
}

/// An edit of the row's far down the script, by Ann or by Bob, while every writer's window shows the script's top
/// and its caret waits before the last paragraph; then Cy takes it back.
class CollabViewTest : public CollabTextTest, public testing::WithParamInterface<std::tuple<InFlightEdit, bool>> {};

TEST_P(CollabViewTest, AnotherWritersEditLeavesTheViewAndTheCaretWhereTheyWere) {
    const auto& [command, fromGuest] = GetParam();
    WritersPanes& windows = InstallWindows();
    Paragraphs script;
    int far = 0;
    for (int line = 0; line < 150; ++line) {
        script.emplace_back("Action", "Line " + std::to_string(line) + ".");
        far += static_cast<int>(script.back().second.size()) + 1;
    }
    script.insert(script.end(), kInFlightScript.begin(), kInFlightScript.end());
    const std::string last = "The end.";
    script.emplace_back("Action", last);
    Writer third = StartAnnBobAndCy(script);
    for (const Writer& copy : writers)
        windows.panes[copy.document.get()] = std::make_unique<TestPane>(Script(copy));
    const Writer& writer = fromGuest ? guest : host;
    const auto edit = command.prepare(Script(writer));
    for (const Writer& copy : writers) {
        windows.panes[copy.document.get()]->SelectRange(
            PWRangeSpec(Script(copy).GetTextLength() - static_cast<int>(last.size())), true);
        Script(copy).SetScrollPosition({0, 0});
    }
    Settle();
    const std::string before = DescribePlaces(*host.document);
    const auto expectLeftAlone = [&](const Writer& copy, const PWPoint& view) {
        const PWRange caret = Script(copy).GetSelectionOffsets();
        EXPECT_EQ(Script(copy).GetScrollPosition(), view) << copy.name;
        EXPECT_EQ(caret, PWRange(caret.start, caret.start)) << copy.name;
        EXPECT_EQ(Script(copy).GetTextLength() - caret.start, static_cast<int>(last.size())) << copy.name;
        EXPECT_EQ(windows.panes[copy.document.get()]->GetSelection(), caret) << copy.name;
    };

    {
        const PWUndoRecorder step(Script(writer), UndoKind::TextChange);
        edit(Script(writer), {far + command.range.start, far + command.range.end});
    }
    Settle();
    ASSERT_TRUE(AllEqual());
    ASSERT_NE(DescribePlaces(*host.document), before);
    for (const Writer& copy : writers)
        if (copy.controller != writer.controller)
            expectLeftAlone(copy, {0, 0});

    // Cy's undo moves no view but Cy's own, and leaves the writer's where the edit took it.
    const PWPoint writersView = Script(writer).GetScrollPosition();
    third.document->Undo();
    Settle();
    EXPECT_EQ(DescribePlaces(*host.document), before);
    EXPECT_TRUE(AllEqual());
    EXPECT_EQ(Script(writer).GetScrollPosition(), writersView);
    if (fromGuest)
        expectLeftAlone(host, {0, 0});
    else
        expectLeftAlone(guest, {0, 0});
}

INSTANTIATE_TEST_SUITE_P(EveryPlacedCommand, CollabViewTest,
                         testing::Combine(testing::ValuesIn(kInFlightEdits), testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_FromGuest" : "_FromHost");
                         });

/// A window that counts the moves of its caret that it tells a screen reader of.
class ReadAloudPane : public TestPane {
public:
    using TestPane::TestPane;
    int caretMoves = 0;

protected:
    void NotifyAutomation(const PWRange&) override { ++caretMoves; }
};

/// Counts "Selection Changed" from one writer's window, which the window's listeners follow, and the changes of the
/// window's text.
class SelectionNotices : public PWObserver {
public:
    SelectionNotices(const PWSPText& text, const PWTextDisplay& window) : mWindow(&window) {
        pw::Notifications().AddObserver(this, notifications::kSelectionChanged, &window);
        pw::Notifications().AddObserver(this, notifications::kTextChanged, &text);
        pw::Notifications().AddObserver(this, notifications::kUndoOccurred, &text);
    }
    ~SelectionNotices() override { pw::Notifications().RemoveObserver(this); }
    void Notify(const PWNotification& notification) override {
        if (notification.GetMessageName() != notifications::kSelectionChanged)
            ++textChanges;
        else if (notification.GetSender() == mWindow)
            ++selections;
    }
    void Clear() { selections = textChanges = 0; }
    int selections = 0, textChanges = 0;

private:
    const PWSubject* mWindow;
};

// A writer who listens to the script hears the moves of their own caret and that the text changed, and nothing of
// the others' carets.
TEST_F(CollabTextTest, AScreenReaderHearsOnlyItsOwnWritersCaret) {
    WritersPanes& windows = InstallWindows();
    const Paragraphs lines = SceneOfLines(100);
    Writer third = StartAnnBobAndCy(lines);
    std::map<const Writer*, ReadAloudPane*> panes;
    std::map<const Writer*, std::unique_ptr<SelectionNotices>> heard;
    for (const Writer* writer : {&host, &guest, &third}) {
        auto pane = std::make_unique<ReadAloudPane>(Script(*writer));
        panes[writer] = pane.get();
        heard[writer] = std::make_unique<SelectionNotices>(Script(*writer), *pane);
        windows.panes[writer->document.get()] = std::move(pane);
    }
    panes[&host]->SelectRange(PWRangeSpec(40), true);
    panes[&third]->SelectRange(PWRangeSpec(2), true);
    panes[&guest]->SelectRange(PWRangeSpec(Script(guest).GetTextLength()), true);
    Settle();
    const auto listen = [&] {
        for (auto& [writer, pane] : panes) {
            pane->caretMoves = 0;
            heard[writer]->Clear();
        }
    };
    // A caret that the edit shifts is news to the window's listeners, once.
    const auto expectSilent = [&](const Writer& copy, const std::string& what, bool shifted = false) {
        EXPECT_EQ(panes[&copy]->caretMoves, 0) << copy.name << ": " << what;
        EXPECT_EQ(heard[&copy]->selections, shifted ? 1 : 0) << copy.name << ": " << what;
        EXPECT_GT(heard[&copy]->textChanges, 0) << copy.name << ": " << what;
    };

    // Bob types and pastes at the end; Ann and Cy hear that the text changed, Bob his own caret.
    listen();
    PressAs(guest, PWKey("S"));
    Settle();
    const auto copied = Script(guest).CopyRangeToTemporaryText(PWRangeSpec(0, 4));
    {
        const PWUndoRecorder step(Script(guest), UndoKind::Paste);
        Script(guest).PasteText(*copied, PWRangeSpec(Script(guest).GetTextLength()));
    }
    Settle();
    ASSERT_THAT(TextOf(*host.document), testing::EndsWith("Line 99.SINT."));
    ASSERT_TRUE(AllEqual());
    expectSilent(host, "Bob's key and paste");
    expectSilent(third, "Bob's key and paste");
    EXPECT_GT(panes[&guest]->caretMoves, 0);

    // Ann's key is heard by Ann alone.
    listen();
    PressAs(host, PWKey("A"));
    Settle();
    EXPECT_GT(panes[&host]->caretMoves, 0);
    expectSilent(guest, "Ann's key", true);
    expectSilent(third, "Ann's key");

    // Bob's key before Ann's caret shifts it: Ann's window follows and tells its listeners once, and the screen
    // reader hears nothing of it.
    listen();
    panes[&guest]->SelectRange(PWRangeSpec(0), true);
    PressAs(guest, PWKey("X"));
    Settle();
    ASSERT_TRUE(AllEqual());
    EXPECT_EQ(Script(host).GetSelectionOffsets(), PWRange(42, 42));
    EXPECT_EQ(panes[&host]->GetSelection(), PWRange(42, 42));
    expectSilent(host, "Bob's key before Ann's caret", true);

    // Cy takes every step back; Ann and Bob hear that the text changed.
    for (int step = 0; third.document->CanUndo(); ++step) {
        listen();
        const PWRange anns = Script(host).GetSelectionOffsets(), bobs = Script(guest).GetSelectionOffsets();
        third.document->Undo();
        Settle();
        const std::string what = "Cy's undo " + std::to_string(step);
        expectSilent(host, what, Script(host).GetSelectionOffsets() != anns);
        expectSilent(guest, what, Script(guest).GetSelectionOffsets() != bobs);
    }
    for (const Writer& copy : writers)
        EXPECT_EQ(DumpScript(*copy.document->GetScript()), lines) << copy.name;
}

/// Who published which command, and for whom.
struct PublishedCommand {
    std::uint64_t sender = 0;
    std::uint64_t originator = 0;
    std::string name;
};

std::vector<PublishedCommand> PublishedCommands(const FakeCollabNetwork& network) {
    std::vector<PublishedCommand> commands;
    for (const auto& publication : network.GetPublications()) {
        if (publication.packet.GetName() != collab::messages::kCommand)
            continue;
        collab::PayloadReader payload(publication.packet.GetPayload());
        std::int32_t start = 0, end = 0, length = 0;
        PublishedCommand command{publication.sender};
        std::uint64_t sequence = 0;
        payload.GetStream() >> start >> end >> command.originator >> sequence >> length >> command.name;
        commands.push_back(std::move(command));
    }
    return commands;
}

/// A command as a guest of the tests' own sends it to the host: the selection, the writer that the command names, a
/// sequence of 0, and the operation with its parameters.
void SendRawCommand(FakeCollabClient& from, std::uint64_t hostId, const PWRange& selection, std::uint64_t originator,
                    const std::string& name, const std::function<void(PWOStream&)>& parameters = {}) {
    collab::PayloadWriter payload;
    payload << std::int32_t{selection.start} << std::int32_t{selection.end} << originator << std::uint64_t{0};
    payload.GetStream().WriteWithLength([&] {
        payload.GetStream() << name;
        if (parameters)
            parameters(payload.GetStream());
    });
    PWCollabPacket packet(collab::messages::kCommand, payload.GetBytes(), PWCollabDestination::Recipients);
    packet.SetRecipients({hostId});
    from.Send(packet);
}

// A guest may name any place, and the text has only so many: a caret far past the script's end is taken at its end,
// and the edits that follow, an undo that brings back a whole scene among them, keep it within the text on every
// copy.
TEST_F(CollabTextTest, AGuestsPlacesPastTheScriptsEndAreTakenAtItsEnd) {
    StartAnnAndBob();
    const std::uint64_t hostId = host.controller->GetSessionId(), guestId = guest.controller->GetSessionId();
    constexpr int kFar = 2147483646;
    SendRawCommand(ClientOf(guest), hostId, {kFar, kFar}, guestId, std::string(tokens::kSelectionChanged),
                   [](PWOStream& stream) { stream << PWGenericRange<int>(kFar, kFar); });
    Settle();
    const auto expectWithin = [&](const std::string& what) {
        for (const Writer& copy : writers) {
            const PWCollabCursor cursor = copy.controller->GetCursor(guestId, 0);
            const int length = Script(copy).GetTextLength();
            EXPECT_TRUE(cursor.range.start >= 0 && cursor.range.start <= cursor.range.end && cursor.range.end <= length)
                << what << ": Bob's cursor " << cursor.range.start << "-" << cursor.range.end << " on " << copy.name
                << "'s copy of " << length;
        }
    };
    expectWithin("the far caret");
    EXPECT_EQ(host.controller->GetCursor(guestId, 0).range.start, Script(host).GetTextLength());

    // The host types ahead of the guest's caret, cuts the scene and takes the cut back.
    PWSPText& text = Script(host);
    text.SetSelection(PWRangeSpec(0));
    Type(text, "AB");
    Settle();
    expectWithin("the host's keys");
    {
        const PWUndoRecorder step(text, UndoKind::Typing);
        text.DeleteText(PWRangeSpec(0, text.GetTextLength()));
    }
    Settle();
    expectWithin("the cut");
    host.document->Undo();
    Settle();
    expectWithin("the undo");
    const std::string restored = TextOf(*host.document);
    ASSERT_FALSE(restored.empty());
    // The far places of a guest's edit are the script's end too.
    SendRawCommand(ClientOf(guest), hostId, {kFar, kFar}, guestId, std::string(tokens::kTypeText),
                   [](PWOStream& stream) { stream << std::string("!"); });
    Settle();
    expectWithin("the guest's text");
    EXPECT_EQ(TextOf(*host.document), restored + "!");
    EXPECT_EQ(TextOf(*guest.document), TextOf(*host.document));
}

// What a faulty guest may send in its own name: counts and places at the ends of their range, a note that no script
// holds, a writer id for another, a payload cut short or of the wrong kind. None of it changes the script, on the
// host's copy or the guest's, and the session goes on: the guest's next edit reaches both.
TEST_F(CollabTextTest, AGuestsCommandsOfAbsurdValuesChangeNoCopyAndTheSessionGoesOn) {
    StartAnnAndBob();
    const std::uint64_t hostId = host.controller->GetSessionId(), guestId = guest.controller->GetSessionId();
    const std::string before = TextOf(*host.document);
    constexpr int kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr int kMost = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        std::string_view name;
        PWRange selection;
        std::function<void(PWOStream&)> parameters;
    };
    const auto number = [](std::int32_t value) { return [value](PWOStream& stream) { stream << value; }; };
    const std::vector<Case> cases = {
        {"the next alternate, the least count back", tokens::kNextAlt, {0, 0}, number(kLeast)},
        {"the previous alternate, the least count", tokens::kPrevAlt, {0, 0}, number(kLeast)},
        {"an alternate past the list", tokens::kChooseAlt, {0, 0}, number(kMost)},
        {"an alternate before the list", tokens::kChooseAlt, {0, 0}, number(-3)},
        {"a note that no script holds, deleted", tokens::kDeleteScriptNote, {0, 0}, number(987654)},
        {"a note that no script holds, retitled",
         tokens::kChangeScriptNoteTitle,
         {0, 0},
         [](PWOStream& stream) { stream << std::int32_t{987654} << std::string("Stolen"); }},
        {"a note locked for another writer",
         tokens::kLockScriptNote,
         {0, 0},
         [](PWOStream& stream) { stream << std::int32_t{-1} << std::string("someone-else"); }},
        {"dual dialogue opened past the end", tokens::kExpandDualDialogue, {0, 0}, number(kMost)},
        {"dual dialogue edited before the start",
         tokens::kBeginEditDualDialogue,
         {0, 0},
         [](PWOStream& stream) { stream << std::int32_t{kLeast} << PWGenericRange<int>(kMost, kLeast); }},
        {"a tracked change reversed and past the end",
         tokens::kAcceptTrackedChange,
         {0, 0},
         [](PWOStream& stream) { stream << PWGenericRange<int>(kMost, kLeast) << PWGenericRange<int>(kMost, -1); }},
        {"typed text whose count runs past the payload",
         tokens::kTypeText,
         {0, 0},
         [](PWOStream& stream) { stream << std::uint32_t{0x7FFFFFF0}; }},
        {"typed text over a selection reversed at the ends",
         tokens::kTypeText,
         {kMost, kLeast},
         [](PWOStream& stream) { stream << std::uint32_t{1}; }},
        {"an operation that no writer sends", "NoSuchOperation", {0, 0}, number(1)},
    };
    for (const Case& bad : cases) {
        SendRawCommand(ClientOf(guest), hostId, bad.selection, guestId, std::string(bad.name), bad.parameters);
        Settle();
        EXPECT_EQ(TextOf(*host.document), before) << bad.what;
        EXPECT_TRUE(AllEqual()) << bad.what;
    }
    SendRawCommand(ClientOf(guest), hostId, {0, 0}, guestId, std::string(tokens::kTypeText),
                   [](PWOStream& stream) { stream << std::string("Z"); });
    Settle();
    EXPECT_EQ(TextOf(*host.document), "Z" + before);
    EXPECT_EQ(TextOf(*guest.document), TextOf(*host.document));
}

// A guest's places lie in the script as the guest had it. One near its end may lie past the end of the host's copy,
// which an edit that the guest had not yet seen has shortened; it is moved over that edit, not cut to the end first.
TEST_F(CollabTextTest, AGuestsEditNearTheEndLandsWhereItWasAfterTheScriptGotShorter) {
    host = MakeTextWriter("Ann");
    guest = MakeTextWriter("Bob");
    StartHost(host, SceneOfLines(2));
    StartGuest(guest);
    PWSPText& bobs = Script(guest);
    const std::string original = TextOf(*guest.document);
    const int lastLine = static_cast<int>(original.rfind("Line 1"));
    const int firstLine = static_cast<int>(original.find("Line 0"));
    // Bob's copy changes only when the host's copies come back: both edits are made against the text as it was.
    bobs.DeleteText(PWRangeSpec(firstLine, firstLine + 5));
    bobs.SetText("Row", PWRangeSpec(lastLine, lastLine + 4), true);
    Settle();
    EXPECT_EQ(TextOf(*host.document), "INT. HOUSE - DAY\r0.\rRow 1.");
    EXPECT_EQ(TextOf(*guest.document), TextOf(*host.document));
}

// A guest that opens a step and never closes it keeps nobody else's edits in it: the host's own key and another
// guest's edit are steps of their own on every copy.
TEST_F(CollabTextTest, AStepAGuestLeavesOpenTakesInNobodyElsesEdits) {
    Writer third = StartAnnBobAndCy();
    const std::uint64_t hostId = host.controller->GetSessionId(), guestId = guest.controller->GetSessionId();
    const auto type = [](const std::string& typed) { return [typed](PWOStream& stream) { stream << typed; }; };
    SendRawCommand(ClientOf(guest), hostId, {0, 0}, guestId, std::string(tokens::kStartUndoRecording),
                   [](PWOStream& stream) { stream << static_cast<std::int32_t>(UndoKind::Paste) << false; });
    SendRawCommand(ClientOf(guest), hostId, {0, 0}, guestId, std::string(tokens::kTypeText), type("B"));
    Settle();
    PWSPText& text = Script(host);
    text.SetSelection(PWRangeSpec(text.GetTextLength()));
    TypeAsTheWindow(text, "a");
    Settle();
    {
        const PWUndoRecorder step(Script(third), UndoKind::Typing);
        Script(third).SetSelection(PWRangeSpec(1));
        Script(third).TypeText("c");
    }
    Settle();
    const std::string typed = TextOf(*host.document);
    EXPECT_EQ(typed, "BcINT. HOUSE - DAYa");
    for (const Writer* copy : {&guest, &third})
        EXPECT_EQ(TextOf(*copy->document), typed) << copy->name;

    // One history holds every writer's steps, the newest first: each Undo takes back one writer's edit.
    for (const char* left : {"BINT. HOUSE - DAYa", "BINT. HOUSE - DAY", "INT. HOUSE - DAY"}) {
        host.document->Undo();
        Settle();
        EXPECT_EQ(TextOf(*host.document), left);
        for (const Writer* copy : {&guest, &third})
            EXPECT_EQ(TextOf(*copy->document), TextOf(*host.document)) << copy->name;
    }
}

// Each guest speaks for itself alone: what a guest sends in the name of another writer, the host's own included,
// the host neither takes nor passes on, whatever its sequence says; the guest's own edit it takes.
TEST_F(CollabTextTest, AGuestsCommandInAnotherWritersNameIsRefused) {
    StartAnnAndBob();
    const std::uint64_t hostId = host.controller->GetSessionId(), guestId = guest.controller->GetSessionId();
    const std::string before = TextOf(*host.document);
    network.ClearPublications();
    const auto type = [](const std::string& typed) { return [typed](PWOStream& stream) { stream << typed; }; };
    for (const std::uint64_t sequence : {0, 1, 1000}) {
        collab::PayloadWriter payload;
        payload << std::int32_t{0} << std::int32_t{0} << hostId << std::uint64_t{sequence};
        payload.GetStream().WriteWithLength([&] { payload.GetStream() << std::string(tokens::kTypeText) << "X"; });
        PWCollabPacket packet(collab::messages::kCommand, payload.GetBytes(), PWCollabDestination::Recipients);
        packet.SetRecipients({hostId});
        ClientOf(guest).Send(packet);
    }
    SendRawCommand(ClientOf(guest), hostId, {0, 0}, 12345, std::string(tokens::kTypeText), type("Y"));
    Settle();
    EXPECT_EQ(TextOf(*host.document), before);
    EXPECT_EQ(TextOf(*guest.document), before);
    for (const PublishedCommand& command : PublishedCommands(network))
        EXPECT_EQ(command.sender, guestId) << command.name << " passed on in the name of " << command.originator;

    SendRawCommand(ClientOf(guest), hostId, {0, 0}, guestId, std::string(tokens::kTypeText), type("Z"));
    Settle();
    EXPECT_EQ(TextOf(*host.document), "Z" + before);
    EXPECT_EQ(TextOf(*guest.document), TextOf(*host.document));
}

// While another writer's command is replayed the text holds that writer's selection and says so, as it would of its
// own writer's; that goes to nobody. Only the writer who acts, and the host passing it on, publish anything, and
// every copy shows each writer's cursor where that writer's own caret is. Ann and Cy have windows, Bob none.
TEST_F(CollabTextTest, AReplayedCommandSendsNothingBackAndLeavesEveryCursorWithItsWriter) {
    Writer third = StartAnnBobAndCyWithTwoWindows();
    PaneOf(host)->SelectRange(PWRangeSpec(40), true);
    PaneOf(third)->SelectRange(PWRangeSpec(2), true);
    Script(guest).SetSelection(PWRangeSpec(Script(guest).GetTextLength()));
    (void)PWScriptToken(Script(guest), tokens::kSelectionChanged, Script(guest).GetSelectionOffsets());
    Settle();
    const auto id = [](const Writer& writer) { return writer.controller->GetSessionId(); };
    const auto expectQuietReplays = [&](const Writer& actor, const std::string& what) {
        Settle();
        ASSERT_TRUE(AllEqual()) << what;
        int sent = 0, passedOn = 0;
        for (const PublishedCommand& command : PublishedCommands(network)) {
            EXPECT_EQ(command.originator, id(actor)) << what << ": " << command.name << " from " << command.sender;
            EXPECT_TRUE(command.sender == id(actor) || command.sender == id(host)) << what << ": " << command.name;
            if (command.name == tokens::kSelectionChanged)
                ++(command.sender == id(actor) ? sent : passedOn);
        }
        // The host's own caret goes out once; another writer's is passed on as often as it came.
        if (actor.controller != host.controller) {
            EXPECT_EQ(passedOn, sent) << what;
        }
        ExpectEveryCursorAtItsWritersCaret(what);
        network.ClearPublications();
    };
    network.ClearPublications();

    PressAs(guest, PWKey("S"));
    expectQuietReplays(guest, "Bob's key");
    PressAs(guest, PWKey(KeyCode::Enter));
    expectQuietReplays(guest, "Bob's Enter");
    PressAs(host, PWKey(KeyCode::Enter));
    expectQuietReplays(host, "Ann's Enter");
    PressAs(third, PWKey("C"));
    expectQuietReplays(third, "Cy's key");
    // Cy, Bob and Ann in turn take a step back, the newest first, whoever made it.
    int undone = 0;
    for (; host.document->CanUndo(); ++undone) {
        const Writer& undoer = writers.at(2 - undone % 3);
        undoer.document->Undo();
        expectQuietReplays(undoer, undoer.name + "'s undo");
    }
    EXPECT_EQ(undone, 3);
    for (const Writer& copy : writers)
        EXPECT_EQ(DumpScript(*copy.document->GetScript()), SceneOfLines(10)) << copy.name;
}

// After a writer's undo every copy shows that writer where the undo left their caret, and the writer's next move of
// the caret, the host's or a guest's, with a window or without, moves their cursor on every copy: the note that
// follows an undo concerns the undo's own selection alone. Ann and Cy have windows, Bob none.
TEST_F(CollabTextTest, AnUndoThenACaretMoveLeavesEveryCursorAtItsWritersCaret) {
    Writer third = StartAnnBobAndCyWithTwoWindows();
    const auto moveCaret = [&](const Writer& writer, int offset) {
        if (TestPane* window = PaneOf(writer))
            window->SelectRange(PWRangeSpec(offset), true);
        else
            Script(writer).SetEngineSelection(PWRangeSpec(offset));
        Settle();
    };
    const auto type = [&](const Writer& writer, const char* key) {
        PressAs(writer, PWKey(key));
        Settle();
    };
    const auto expectCursorsAtCarets = [&](const std::string& what) {
        ASSERT_TRUE(AllEqual()) << what;
        ExpectEveryCursorAtItsWritersCaret(what);
    };
    moveCaret(host, 40);
    moveCaret(guest, Script(guest).GetTextLength());
    moveCaret(third, 2);
    type(host, "A");
    type(guest, "B");
    type(third, "C");
    expectCursorsAtCarets("typed");

    // The host's note that the selection which follows is its undo's goes just before that selection, as peers that
    // hold back the next selection after the note read it; a guest's undo, whose selection nobody sends, ends with
    // the note alone.
    const auto published = [&] {
        std::vector<std::pair<std::string, std::string>> names;
        for (const PublishedCommand& command : PublishedCommands(network))
            for (const Writer& writer : writers)
                if (writer.controller->GetSessionId() == command.originator)
                    names.emplace_back(command.name, writer.name);
        network.ClearPublications();
        return names;
    };
    using Names = std::vector<std::pair<std::string, std::string>>;
    const auto stepBack = [&](const Writer& undoer) {
        const Names undo = {{std::string(tokens::kUndo), undoer.name},
                            {std::string(tokens::kDirectSelectionChanged), undoer.name}};
        if (&undoer != &host)
            return undo;
        return Names{undo[0], undo[1], {std::string(tokens::kSelectionChanged), undoer.name}};
    };

    // Each takes a step back, the newest first, and then puts the caret somewhere else.
    int place = 10;
    for (const Writer* undoer : {&host, &guest, &third}) {
        network.ClearPublications();
        undoer->document->Undo();
        Settle();
        const Names sent = published();
        // A guest's request goes to the host, which sends the step on.
        const Names fromHost(sent.end() - std::min(sent.size(), stepBack(*undoer).size()), sent.end());
        EXPECT_EQ(fromHost, stepBack(*undoer)) << undoer->name;
        expectCursorsAtCarets(undoer->name + "'s undo");
        moveCaret(*undoer, place);
        expectCursorsAtCarets(undoer->name + "'s caret moved after the undo");
        ASSERT_EQ(Script(*undoer).GetSelectionOffsets(), PWRange(place, place));
        // A second move after the first goes out as well.
        moveCaret(*undoer, place + 3);
        expectCursorsAtCarets(undoer->name + "'s second move");
        place += 12;
    }
    // And a redo, the host's and a guest's, the same.
    for (const Writer* redoer : {&guest, &host}) {
        redoer->document->Redo();
        Settle();
        expectCursorsAtCarets(redoer->name + "'s redo");
        moveCaret(*redoer, 1);
        expectCursorsAtCarets(redoer->name + "'s caret moved after the redo");
    }
}

// A host of an earlier build sends its note of an undo after the undo's own selection, and a note of a guest's undo
// too: neither holds back a later move of any writer's caret, and a note of another writer's undo moves nobody.
TEST_F(CollabTextTest, AnUndosNoteAfterItsSelectionHoldsBackNoLaterMove) {
    Writer third = StartAnnBobAndCy({{"Scene Heading", "INT. HOUSE - DAY"}, {"Action", "Rain falls on the roof."}});
    const auto id = [](const Writer& writer) { return writer.controller->GetSessionId(); };
    const auto fromHost = [&](const Writer& originator, std::string_view name, int at) {
        collab::PayloadWriter payload, token;
        payload << static_cast<std::int32_t>(at) << static_cast<std::int32_t>(at) << id(originator)
                << static_cast<std::uint64_t>(DelegateOf(host).GetTextDelegate().GetHistorySize());
        token.GetStream().WriteWithLength(
            [&] { token.GetStream() << std::string(name) << PWGenericRange<int>(at, at); });
        ClientOf(host).Send(PWCollabPacket(collab::messages::kCommand, payload.GetBytes() + token.GetBytes(),
                                           PWCollabDestination::Others));
        Settle();
    };
    const auto cursorOn = [&](const Writer& copy, const Writer& writer) {
        const PWCollabCursor cursor = copy.controller->GetCursor(id(writer), 0);
        return std::pair(cursor.range.start, cursor.range.end);
    };
    fromHost(host, tokens::kSelectionChanged, 5);
    fromHost(host, tokens::kDirectSelectionChanged, 5);
    fromHost(host, tokens::kSelectionChanged, 12);
    fromHost(guest, tokens::kSelectionChanged, 3);
    fromHost(guest, tokens::kDirectSelectionChanged, 20);
    EXPECT_EQ(cursorOn(third, guest), std::pair(3, 3));
    fromHost(guest, tokens::kSelectionChanged, 7);
    for (const Writer* copy : {&guest, &third})
        EXPECT_EQ(cursorOn(*copy, host), std::pair(12, 12)) << copy->name;
    EXPECT_EQ(cursorOn(third, guest), std::pair(7, 7));
}

// Completion follows the settings of the writer at the keyboard: another writer's key opens no list here.
TEST_F(CollabTextTest, AnotherWritersSpaceOpensNoCompletionListInTheWindow) {
    WritersPanes& windows = InstallWindows();
    PWScopedInstance<PWTypewiseMgr> typewise(std::make_unique<PWTypewiseMgrImp>());
    const Paragraphs script = {
        {"Scene Heading", "INT. HOUSE - DAY"}, {"Character", "ANN"}, {"Dialogue", "Hi."}, {"Character", ""}};
    host = MakeTextWriter("Ann");
    guest = MakeTextWriter("Bob");
    StartHost(host, script);
    StartGuest(guest);
    windows.panes[host.document.get()] = std::make_unique<TestPane>(Script(host));
    const int cue = Script(host).GetParagraphRange(Script(host).GetTextLength()).start;

    Script(guest).SetSelection(PWRangeSpec(cue));
    (void)PWScriptToken(Script(guest), tokens::kCharTyped, false, false, false, std::string(" "),
                        Script(guest).GetFontDesc(PWRangeSpec(cue)), std::string());
    Settle();
    EXPECT_EQ(PWTypewiseMgr::GetInstance()->GetState(), TypewiseState::Idle);
    EXPECT_EQ(DumpScript(*host.document->GetScript()), script);
    EXPECT_TRUE(AllEqual());
}

/// Ann hosts, Bob and Cy join; the key is typed by Ann, or by Bob.
class CollabTypedFontTest : public CollabTextTest, public testing::WithParamInterface<bool> {};

TEST_P(CollabTypedFontTest, AKeyLandsInTheFontOfTheCaretWhereItWasTypedOnEveryCopy) {
    Writer third = StartAnnBobAndCy();
    const Writer& writer = GetParam() ? guest : host;
    const PWFontDesc plain = Script(host).GetFontDesc(PWRangeSpec(2, 3));

    // The caret's format for what is typed next, as the window leaves it for a language's own font, or Bold with
    // nothing selected: the copies know nothing of it.
    PWFontDesc typing = PWFontDesc::Font("Times New Roman");
    typing.SetSize(18);
    typing.SetStyle(PWStyleBits::Bold | PWStyleBits::Italic);
    PWSPText& typed = Script(writer);
    typed.SetSelection(PWRangeSpec(3));
    typed.PWMultiPageText::SetFontSpec(typing, PWRangeSpec(3), false);
    TypeAsTheWindow(typed, "X");
    Settle();
    for (const Writer& copy : writers) {
        ASSERT_EQ(TextOf(*copy.document), "INTX. HOUSE - DAY") << copy.name;
        const PWFontDesc key = Script(copy).GetFontDesc(PWRangeSpec(3, 4));
        EXPECT_EQ(key.GetName(), "Times New Roman") << copy.name;
        EXPECT_EQ(key.GetSize(), 18) << copy.name;
        EXPECT_TRUE(key.HasStyle(PWStyleBits::Bold | PWStyleBits::Italic)) << copy.name;
        EXPECT_EQ(Script(copy).GetFontDesc(PWRangeSpec(4, 5)), plain) << copy.name;
    }

    third.document->Undo();
    Settle();
    for (const Writer& copy : writers) {
        EXPECT_EQ(TextOf(*copy.document), "INT. HOUSE - DAY") << copy.name;
        EXPECT_EQ(Script(copy).GetFontDesc(PWRangeSpec(0, 16)), plain) << copy.name;
    }
}

TEST_P(CollabTypedFontTest, BoldChosenWithNothingSelectedGoesWithTheWritersNextKey) {
    Writer third = StartAnnBobAndCy();
    const Writer& writer = GetParam() ? guest : host;
    const Writer& other = GetParam() ? host : guest;
    Script(other).SetSelection(PWRangeSpec(10));
    Settle();

    // The writer chooses Bold with nothing selected, and types.
    PWSPText& typed = Script(writer);
    typed.SetSelection(PWRangeSpec(3));
    {
        const PWUndoRecorder step(typed, UndoKind::TextChange);
        typed.SetFontDesc(PWFontDesc::StyleOn(PWStyleBits::Bold), PWRangeSpec(3));
    }
    Settle();
    TypeAsTheWindow(typed, "X");
    Settle();
    TypeAsTheWindow(Script(other), "Y");
    Settle();
    for (const Writer& copy : writers) {
        ASSERT_EQ(TextOf(*copy.document), "INTX. HOUSEY - DAY") << copy.name;
        EXPECT_TRUE(Script(copy).GetFontDesc(PWRangeSpec(3, 4)).HasStyle(PWStyleBits::Bold)) << copy.name;
        EXPECT_FALSE(Script(copy).GetFontDesc(PWRangeSpec(11, 12)).HasStyle(PWStyleBits::Bold)) << copy.name;
        EXPECT_EQ(copy.document->GetUndoMgr()->GetUndoCount(), host.document->GetUndoMgr()->GetUndoCount())
            << copy.name;
    }
    // The other writer's key goes first; then the writer's, with its Bold.
    third.document->Undo();
    Settle();
    third.document->Undo();
    Settle();
    for (const Writer& copy : writers)
        EXPECT_EQ(TextOf(*copy.document), "INT. HOUSE - DAY") << copy.name;
}

INSTANTIATE_TEST_SUITE_P(HostAndGuest, CollabTypedFontTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "FromGuest" : "FromHost"; });

// What a key's command says is another program's word: the copies take of its font only what a script can hold,
// and no key that a script never shares.
TEST_F(CollabTextTest, AKeysCommandIsTakenOnlyAsFarAsAScriptSharesIt) {
    StartAnnAndBob();
    const PWFontDesc plain = Script(host).GetFontDesc(PWRangeSpec(2, 3));
    const auto sendKey = [&](const std::string& key, const PWFontDesc& font) {
        Script(guest).SetSelection(PWRangeSpec(3));
        (void)PWScriptToken(Script(guest), tokens::kCharTyped, false, false, false, key, font, std::string());
        Settle();
    };

    PWFontDesc sent = PWFontDesc::Font("No Such Face");
    sent.SetSize(100000);
    sent.SetTextColor(PWColor(70000, 0, 0));
    sent.SetStyle(PWStyleBits::Italic | 0x40000000);
    sendKey("X", sent);
    for (const Writer* copy : {&host, &guest}) {
        ASSERT_EQ(TextOf(*copy->document), "INTX. HOUSE - DAY") << copy->name;
        const PWFontDesc key = Script(*copy).GetFontDesc(PWRangeSpec(3, 4));
        EXPECT_EQ(key.GetName(), plain.GetName()) << copy->name;
        EXPECT_EQ(key.GetSize(), plain.GetSize()) << copy->name;
        EXPECT_EQ(key.GetTextColor(), plain.GetTextColor()) << copy->name;
        EXPECT_EQ(key.GetStyle(), plain.GetStyle() | PWStyleBits::Italic) << copy->name;
    }

    // Keys that move the caret or open a list on the writer's own copy alone are nobody else's to replay.
    for (const KeyCode code : {KeyCode::DownArrow, KeyCode::End, KeyCode::Tab, KeyCode::F5}) {
        Script(host).SetSelection(PWRangeSpec(1));
        sendKey(PWKey(code).GetName(), plain);
        EXPECT_EQ(TextOf(*host.document), "INTX. HOUSE - DAY");
        EXPECT_EQ(Script(host).GetSelectionOffsets(), PWRange(1, 1));
        EXPECT_TRUE(AllEqual());
    }
}

// The time handlers that wait for a pause in the writer's input wait for this writer's keys, not the others'.
TEST_F(CollabTextTest, AnotherWritersKeyHoldsBackNoneOfThePauseWork) {
    StartAnnAndBob();
    const PWKeyEvent ownKey(PWKey("a"));
    const PWTicks typed = PWClock::Now();
    scheduler.Advance(1000);
    // Bob's key arrives, and no key is pressed in this process.
    Script(guest).SetSelection(PWRangeSpec(3));
    (void)PWScriptToken(Script(guest), tokens::kCharTyped, false, false, false, std::string("X"),
                        Script(guest).GetFontDesc(PWRangeSpec(3)), std::string());
    Settle();
    ASSERT_EQ(TextOf(*host.document), "INTX. HOUSE - DAY");
    ASSERT_EQ(TextOf(*guest.document), "INTX. HOUSE - DAY");
    EXPECT_EQ(PWEvent::GetLastInputTicks(), typed);
    EXPECT_EQ(PWEvent::GetLastInputKind(), PWLastInputKind::Key);

    struct Pause : PWTimeHandler {
        void HandleTime() override { ran = true; }
        bool ran = false;
    } pause;
    PWTimeHandler::SetEntry(&pause, PWClock::Now(), 0, 500);
    scheduler.Advance();
    EXPECT_TRUE(pause.ran);
}

TEST_F(CollabTextTest, AKeyThatTheLockedPagesRefuseIsAnsweredOnceWhereItWasPressed) {
    Paragraphs lines;
    for (int line = 0; line < 3 * 54; ++line)
        lines.emplace_back("Action", "line " + std::to_string(line) + ".");
    host = MakeTextWriter("Ann");
    guest = MakeTextWriter("Bob");
    StartHost(host, lines);
    (void)Script(host).CountPages();
    Script(host).GetLockedPageMgr().LockPages();
    StartGuest(guest);
    ASSERT_GT(Script(guest).GetLockedPageMgr().CountRuns(), 1);
    const Paragraphs before = DumpScript(*host.document->GetScript());

    for (const Writer* writer : {&host, &guest}) {
        const std::size_t shown = dialogs->GetMessageTexts().size();
        PWSPText& text = Script(*writer);
        text.SetSelection(PWRangeSpec(text.GetPageRangeOfLinked(1).start));
        ASSERT_TRUE(text.GetLockedPageMgr().IsDeletionBlocked(KeyCode::Backspace));
        TypeKey(text, '\b');
        Settle();
        // The writer who pressed it hears why nothing happened; the others' copies are not asked.
        EXPECT_EQ(dialogs->GetMessageTexts().size(), shown + 1) << writer->name;
        EXPECT_EQ(DumpScript(*host.document->GetScript()), before);
        EXPECT_TRUE(AllEqual());
    }
}

TEST_F(CollabTextTest, WhatAnAidChangesTravelsAsEditsOfItsOwn) {
    PWScopedInstance<PWAutocorrector> corrections(std::make_unique<Corrections>());
    PWAppPrefs::GetAppPrefs().SetAutocorrect(true);
    StartAnnAndBob();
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

/// Ann or Bob types words that the autocorrection changes, straight into the script or as the window does, with
/// Cy watching; one of the three undoes.
class CollabAidStepsTest : public CollabTextTest, public testing::WithParamInterface<std::tuple<bool, bool, int>> {};

TEST_P(CollabAidStepsTest, EveryCopyKeepsAndUndoesTheSameStepsOfACorrectedKey) {
    const auto& [byGuest, asTheWindow, undoerIndex] = GetParam();
    PWScopedInstance<PWAutocorrector> corrections(std::make_unique<Corrections>());
    PWAppPrefs::GetAppPrefs().SetAutocorrect(true);
    Writer third = StartAnnBobAndCy();
    const Writer& typist = byGuest ? guest : host;
    const Writer& undoer = writers[undoerIndex];
    const auto type = [&](std::string_view keys) {
        PWSPText& text = Script(typist);
        text.SetSelection(PWRangeSpec(text.GetTextLength()));
        asTheWindow ? TypeAsTheWindow(text, keys) : Type(text, keys);
        Settle();
    };
    const auto depth = [](const Writer& copy) { return copy.document->GetUndoMgr()->GetUndoCount(); };
    const auto expectSame = [&](std::string_view when) {
        for (const Writer& copy : writers) {
            EXPECT_EQ(TextOf(*copy.document), TextOf(*host.document)) << copy.name << " " << when;
            EXPECT_EQ(depth(copy), depth(host)) << copy.name << " " << when;
        }
    };

    // "dont" grows by a character as it is corrected, so the key after it lands elsewhere than it was pressed.
    type(" dont teh ");
    if (!byGuest) {
        EXPECT_EQ(TextOf(*host.document), "INT. HOUSE - DAY don't the ");
    }
    expectSame("after typing");
    undoer.document->Undo();
    Settle();
    expectSame("after an undo");
    type("x");
    expectSame("after typing on");
    while (undoer.document->CanUndo()) {
        undoer.document->Undo();
        Settle();
        expectSame("undoing all");
    }
    EXPECT_EQ(TextOf(*third.document), "INT. HOUSE - DAY");
}

INSTANTIATE_TEST_SUITE_P(TypistWayAndUndoer, CollabAidStepsTest,
                         testing::Combine(testing::Bool(), testing::Bool(), testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Bob" : "Ann") +
                                    (std::get<1>(info.param) ? "AsTheWindow" : "Straight") + "_" +
                                    std::string(kWriterNames.at(std::get<2>(info.param))) + "Undoes";
                         });

// Completion types the parenthesis of a cue's extension where the host types "(", and the rest of the extension at
// Enter; every copy keeps the steps of a writer alone, and takes them back alike.
TEST_F(CollabTextTest, WhatCompletionTypesInACueMakesTheStepsOfAWriterAloneOnEveryCopy) {
    PWScopedInstance<PWTypewiseMgr> typewise(std::make_unique<PWTypewiseMgrImp>());
    const Paragraphs cue = {{"Scene Heading", "INT. HOUSE - DAY"}, {"Character", "ANN"}};
    constexpr std::array<std::string_view, 4> kKeys = {"(", "V", "\r", "Hi."};
    const auto depth = [](PWDocument& copy) { return copy.GetUndoMgr()->GetUndoCount(); };
    struct State {
        std::string text;
        int depth;
    };
    // The writer alone, first: completion follows one script at a time.
    std::vector<State> expected;
    {
        PWSPDocument alone;
        alone.InitializeNew();
        FillScript(*alone.GetScript(), cue);
        PWSPText& text = *alone.GetScriptText();
        text.SetActive(true);
        text.SetSelection(PWRangeSpec(text.GetTextLength()));
        for (const std::string_view keys : kKeys) {
            TypeAsTheWindow(text, keys);
            expected.push_back({TextOf(alone), depth(alone)});
        }
        while (alone.CanUndo()) {
            alone.Undo();
            expected.push_back({TextOf(alone), depth(alone)});
        }
        text.SetActive(false);
    }
    ASSERT_EQ(expected.at(2).text, "INT. HOUSE - DAY\rANN (V.O.)\r");

    (void)StartAnnBobAndCy(cue);
    std::size_t at = 0;
    const auto expectAlone = [&](std::string_view when) {
        for (const Writer& copy : writers) {
            EXPECT_EQ(TextOf(*copy.document), expected.at(at).text) << copy.name << " after " << when;
            EXPECT_EQ(depth(*copy.document), expected.at(at).depth) << copy.name << " after " << when;
        }
        ++at;
    };
    PWSPText& text = Script(host);
    text.SetActive(true);
    text.SetSelection(PWRangeSpec(text.GetTextLength()));
    for (const std::string_view keys : kKeys) {
        TypeAsTheWindow(text, keys);
        Settle();
        expectAlone(keys);
    }
    // Cy, Bob and Ann in turn undo a step.
    for (int turn = 0; at < expected.size(); ++turn) {
        const Writer& undoer = writers.at(2 - turn % 3);
        undoer.document->Undo();
        Settle();
        expectAlone(undoer.name);
    }
    EXPECT_FALSE(host.document->CanUndo());
}

TEST_F(CollabTextTest, EveryWriterKeepsTheSameUndoStepsAndUndoesThemOnce) {
    StartAnnAndBob();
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

// The host's step after a guest's own is a step of its own on the guest's copy too, wherever the guest's caret is,
// so that an undo takes back the same on every copy.
TEST_F(CollabTextTest, AStepOfTheHostsAfterAGuestsStaysItsOwnOnTheGuestsCopy) {
    StartAnnAndBob();
    const std::string original = TextOf(*host.document);
    auto typeAt = [&](const Writer& writer, int at, std::string_view words) {
        PWSPText& text = Script(writer);
        text.SetSelection(PWRangeSpec(at));
        const PWUndoRecorder step(text, UndoKind::Typing);
        text.TypeText(words);
    };
    auto depth = [](const Writer& writer) { return writer.document->GetUndoMgr()->GetUndoCount(); };
    typeAt(guest, 0, "BIG ");
    Settle();
    typeAt(host, 20, " LATER");
    Settle();
    // The host's keys that go on where its step ended still join that step, on every copy.
    typeAt(host, 26, "R");
    Settle();
    ASSERT_EQ(TextOf(*host.document), "BIG " + original + " LATERR");
    EXPECT_EQ(depth(guest), depth(host));

    host.document->Undo();
    Settle();
    EXPECT_EQ(TextOf(*host.document), "BIG " + original);
    EXPECT_EQ(TextOf(*guest.document), TextOf(*host.document));
    guest.document->Undo();
    Settle();
    EXPECT_EQ(TextOf(*host.document), original);
    EXPECT_EQ(TextOf(*guest.document), original);
}

TEST_F(CollabTextTest, GuestIsAskedAboutTheScriptWhenTheHostEndsTheSession) {
    PWTagManager::SetInTagMode(true);
    StartAnnAndBob();
    Settle();
    // Tagging stays off while the script is shared, and comes back with the session's end.
    EXPECT_FALSE(PWTagManager::TagsEnabled());
    EXPECT_FALSE(PWTagManager::InTagMode());
    PWTagManager::SetInTagMode(true);
    EXPECT_FALSE(PWTagManager::InTagMode());
    host.controller->GetChatController()->Leave();
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->GetState() == PWCollabController::SessionState::Idle; }));
    Settle();
    const auto texts = dialogs->GetMessageTexts();
    EXPECT_THAT(texts, testing::Contains(testing::StartsWith("The host has ended this collaboration session.")));
    EXPECT_THAT(texts, testing::Not(testing::Contains(testing::StartsWith("Your session Host is no longer"))));
    // The texts are their own again.
    EXPECT_NE(Script(guest).GetCommandDelegate(), &DelegateOf(guest).GetTextDelegate());
    EXPECT_NE(Script(host).GetCommandDelegate(), &DelegateOf(host).GetTextDelegate());
    EXPECT_TRUE(PWTagManager::TagsEnabled());
}

TEST_F(CollabTextTest, KeepingTheSharedScriptsStateAsksNothing) {
    StartAnnAndBob();
    const std::size_t asked = dialogs->GetMessageTexts().size();
    // A script that has arrived needs saving; finding that out, or saving a copy, is no reason to leave the session.
    EXPECT_TRUE(guest.document->HasUnsavedChanges());
    const TemporaryFolder folder;
    guest.document->SaveToFile(PWFile(PWFileSpec(folder.Path("Copy.pwx"))), true);
    EXPECT_TRUE(guest.document->HasUnsavedChanges());
    EXPECT_EQ(dialogs->GetMessageTexts().size(), asked);
    EXPECT_TRUE(guest.controller->IsInSession());
}

TEST_F(CollabTextTest, SharedTextPaintsWhereTheOtherWritersAreUntilTheSessionEnds) {
    StartAnnAndBob();
    textengine::TextRecord& record = Script(host).GetEngineRef();
    EXPECT_TRUE(record.hooks.paintCaret);
    EXPECT_TRUE(record.hooks.markLine);
    const auto window = std::make_shared<textengine::RecordingWindow>();
    record.device.window = window;
    Script(host).SetVisibleArea(PWRect(0, 0, 800, 1000));

    // The guest's caret moves: the host repaints the guest's mark where it was and where it is now.
    Script(guest).SetEngineSelection(PWRangeSpec(5));
    Settle();
    const PWCollabCursor cursor = host.controller->GetCursor(ClientOf(guest).GetSessionId(), 0);
    EXPECT_EQ(cursor.range.start, 5);
    const auto mark = PWCollabWriterMarkRect(record, 5);
    ASSERT_TRUE(mark);
    const auto shown = textengine::SectRect(textengine::TextToDeviceRect(record, textengine::InsetRect(*mark, -1, -1)),
                                            textengine::GetVisibleDeviceRect(record));
    ASSERT_TRUE(shown);
    EXPECT_THAT(window->invalidated, testing::Contains(*shown));

    host.controller->GetChatController()->Leave();
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->GetState() == PWCollabController::SessionState::Idle; }));
    Settle();
    EXPECT_FALSE(record.hooks.paintCaret);
    EXPECT_FALSE(record.hooks.markLine);
    EXPECT_FALSE(Script(guest).GetEngineRef().hooks.markLine);
    record.device.window = nullptr;
}

TEST_F(CollabTextTest, OnlyTheWriterHoldingControlEditsTheBeatBoard) {
    StartAnnAndBob();
    auto boardOf = [](const Writer& writer) {
        auto board = std::make_shared<PWBeatDisplayBoard>();
        writer.document->GetScript()->AddDisplayBoard(PWScript::BoardSlot::BeatBoard, board);
        return board;
    };
    const auto hostBoard = boardOf(host);
    const auto guestBoard = boardOf(guest);

    dialogs->answers.push_back(DialogResponse::Yes);
    guest.controller->GetChatController()->RequestControl();
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->HoldsControlOfShared(); }));
    Settle();
    EXPECT_TRUE(guestBoard->IsEnabled());
    EXPECT_FALSE(hostBoard->IsEnabled());

    // Once the session is over, every board is the writer's own again.
    host.controller->GetChatController()->Leave();
    ASSERT_TRUE(PumpUntil([&] { return guest.controller->GetState() == PWCollabController::SessionState::Idle; }));
    Settle();
    EXPECT_TRUE(hostBoard->IsEnabled());
    EXPECT_TRUE(guestBoard->IsEnabled());
}

TEST_F(CollabTextTest, UndoInTheScriptAfterTheBeatBoardStillTravels) {
    StartAnnAndBob();
    const std::string before = TextOf(*guest.document);
    PWSPText& text = Script(guest);
    text.SetActive(true);
    text.SetSelection(PWRangeSpec(text.GetTextLength()));
    TypeAsTheWindow(text, "Z");
    Settle();
    ASSERT_EQ(TextOf(*host.document), before + "Z");

    // Bob works on the Beat Board, which takes the undo history, then comes back to the script and takes back his key.
    auto board = std::make_shared<PWBeatDisplayBoard>();
    PWUndoMgrDelegate& undo = *guest.document->GetUndoMgr()->GetDelegate();
    undo.PopContext();
    undo.PushContext(board.get());
    text.SetActive(false);
    text.SetActive(true);
    guest.document->Undo();
    Settle();
    EXPECT_EQ(TextOf(*guest.document), before);
    EXPECT_EQ(TextOf(*host.document), before);
    undo.PopContext();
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

/// What the replays below change besides the words: the look, the notes and the alternates.
std::string DescribeExtras(const PWSPText& text) {
    std::string description = std::to_string(text.GetPageColorValue().GetRed()) + " " +
                              std::to_string(text.GetTextColorValue().GetBlue()) + " " +
                              std::to_string(text.GetFontDesc(PWRangeSpec(0, 3)).GetSize()) + "|";
    for (const auto& note : text.GetScriptNoteMgr()->GetAllNotes())
        description += std::to_string(note->GetId()) + ":" + note->GetName() + ":" + note->GetType() + ":" +
                       std::to_string(note->GetColor().GetGreen()) + ":" +
                       note->GetText()->GetText(PWDocumentRangeSpec()) + ":" + note->GetWriter().GetName() + "|";
    text.ForEachEmbeddedRef(WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int at) {
        if (object.GetKind() == EmbedKind::Image)
            description += "picture " + PWEmbeddedData::GetIDOf(object.GetEngineRecord()).ToString() + " at " +
                           std::to_string(at) + "|";
    });
    for (int paragraph = 0; paragraph < text.GetTextLength(); paragraph = text.GetParagraphRange(paragraph).end) {
        const PWAlternateLines alternates(const_cast<PWSPText&>(text), paragraph);
        if (alternates.GetCount() > 1)
            for (const std::string& line : alternates.GetTexts())
                description += line + (alternates.GetTexts()[alternates.GetShownIndex()] == line ? "*" : "") + ",";
    }
    return description;
}

// A peer that resizes a picture sends it anew under "ResizeImage": each copy takes it as the picture at that range.
TEST_F(CollabTextTest, AResizedPictureFromAPeerTakesItsPlace) {
    StartAnnAndBob();
    const PWUUID id = PWUUIDTools::CreateUUID();
    const PWEmbeddedImageToText picture(PWEmbeddedImage(id, {60, 40}, "still.png", {1, 2, 3}));
    collab::PayloadWriter payload, token;
    payload << static_cast<std::int32_t>(4) << static_cast<std::int32_t>(4) << host.controller->GetSessionId()
            << static_cast<std::uint64_t>(DelegateOf(host).GetTextDelegate().GetHistorySize());
    token.GetStream().WriteWithLength([&] {
        token.GetStream() << std::string(tokens::kResizeImage) << static_cast<const PWStreamObject&>(picture)
                          << PWGenericRange<int>(4, 4);
    });
    ClientOf(host).Send(
        PWCollabPacket(collab::messages::kCommand, payload.GetBytes() + token.GetBytes(), PWCollabDestination::Others));
    Settle();
    EXPECT_THAT(DescribeExtras(Script(guest)), testing::HasSubstr("picture " + id.ToString() + " at 4|"));
}

class CollabReplayTest : public CollabTextTest, public testing::WithParamInterface<bool> {
protected:
    /// Ann hosts a scene in which she and then Bob speak, and Bob has it too.
    void StartSpeeches(const char* annSays) {
        host = MakeTextWriter("Ann");
        guest = MakeTextWriter("Bob");
        StartHost(host, {{"Scene Heading", "INT. HOUSE - DAY"},
                         {"Character", "ANN"},
                         {"Dialogue", annSays},
                         {"Character", "BOB"},
                         {"Dialogue", "Hi."}});
        StartGuest(guest);
    }
    /// Starts the speeches, and the writer of the test's turn folds them into a block at the first cue's end, which
    /// is returned.
    int FoldSpeechesByTurn() {
        StartSpeeches("Hello.");
        const int cue = Script(host).GetParagraphRange(0).end;
        Script(Turn()).SetSelection(PWRangeSpec(cue));
        Script(Turn()).InsertDualDialogue(PWRangeSpec(cue));
        Settle();
        return cue;
    }
    /// The host or the guest, as the test's parameter says.
    const Writer& Turn() const { return GetParam() ? guest : host; }
    /// Runs the operation on the host or on the guest, which sends it to the host first, and checks that both
    /// copies agree on it, and again once its writer has undone it.
    void CheckReplayed(const std::function<void(PWSPText&)>& operation,
                       const std::function<void(const std::string&)>& expect, bool undoes = true) {
        StartAnnAndBob();
        const Writer& writer = GetParam() ? guest : host;
        const std::string before = DescribeExtras(Script(host)) + TextOf(*host.document);

        operation(Script(writer));
        Settle();
        const std::string after = DescribeExtras(Script(host)) + TextOf(*host.document);
        EXPECT_NE(after, before);
        EXPECT_EQ(DescribeExtras(Script(guest)) + TextOf(*guest.document), after);
        EXPECT_TRUE(AllEqual());
        expect(after);
        if (!undoes)
            return;

        writer.document->Undo();
        Settle();
        EXPECT_EQ(DescribeExtras(Script(host)) + TextOf(*host.document), before);
        EXPECT_EQ(DescribeExtras(Script(guest)) + TextOf(*guest.document), before);
    }
};

TEST_P(CollabReplayTest, ColourOfThePage) {
    // Colours are settings of the script, which no writer undoes.
    CheckReplayed(
        [](PWSPText& text) { text.SetPageColor(PWColor(0x1234, 0x1234, 0x1234)); },
        [](const std::string& state) { EXPECT_THAT(state, testing::StartsWith(std::to_string(0x1234) + " ")); }, false);
}

TEST_P(CollabReplayTest, ColourOfTheText) {
    CheckReplayed([](PWSPText& text) { text.SetTextColor(PWColor(0, 0, 0x2345)); },
                  [](const std::string& state) { EXPECT_THAT(state, testing::HasSubstr(" 9029 ")); }, false);
}

TEST_P(CollabReplayTest, FontsSetThroughTheTextInterface) {
    CheckReplayed(
        [](PWSPText& text) {
            const PWUndoRecorder step(text, UndoKind::TextChange);
            text.SetFontSpec(PWFontDesc::Size(18), PWRangeSpec(0, 3));
        },
        [](const std::string& state) { EXPECT_THAT(state, testing::HasSubstr(" 18|")); });
}

TEST_P(CollabReplayTest, PastedText) {
    CheckReplayed(
        [](PWSPText& text) {
            const auto pasted = text.CopyRangeToTemporaryText(PWRangeSpec(5, 10));
            const PWUndoRecorder step(text, UndoKind::Paste);
            text.PasteText(*pasted, PWRangeSpec(0));
        },
        [](const std::string& state) { EXPECT_THAT(state, testing::EndsWith("|HOUSEINT. HOUSE - DAY")); });
}

TEST_P(CollabReplayTest, AlternateLines) {
    CheckReplayed(
        [](PWSPText& text) {
            text.SetSelection(PWRangeSpec(2));
            const PWUndoRecorder step(text, UndoKind::TextChange);
            PWAlternateLines(text, 2).Add();
            text.TypeText("EXT. ROAD - NIGHT");
            PWAlternateLines(text, 2).JumpTo(0);
        },
        [](const std::string& state) {
            EXPECT_THAT(state, testing::HasSubstr("INT. HOUSE - DAY*,EXT. ROAD - NIGHT,"));
        });
}

// Alternate lines are edits of the text, which a writer without control makes too: the guest's Add Alt and Remove
// Alt wait for the host's copy to come back, and every copy ends with the same alternates.
TEST_F(CollabTextTest, AGuestWithoutControlAddsAndRemovesAnAlternateOnEveryCopy) {
    host = MakeTextWriter("Ann");
    guest = MakeTextWriter("Bob");
    StartHost(host, {{"Scene Heading", "INT. HOUSE - DAY"}, {"Character", "ANN"}, {"Dialogue", "Hello there."}});
    StartGuest(guest);
    ASSERT_FALSE(guest.controller->HoldsControlOfShared());
    const int speech = Script(host).GetParagraphRange(Script(host).GetTextLength()).start;
    const auto alternates = [&](const Writer& writer) { return PWAlternateLines(Script(writer), speech).GetCount(); };
    const auto enabled = [&](CommandId id) {
        return MenuItem::After(id, [&](PWCommandUIObject& ui) { EXPECT_TRUE(guest.document->UpdateCommand(ui)); })
            .enabled;
    };
    Script(host).SetSelection(PWRangeSpec(2));
    Script(guest).SetSelection(PWRangeSpec(speech + 3));
    Settle();
    const std::string before = TextOf(*host.document);

    ASSERT_TRUE(enabled(CommandId::AddAlt));
    guest.document->AddAlt();
    EXPECT_EQ(alternates(guest), 1) << "the guest's copy changes only with the host's";
    ASSERT_TRUE(PumpUntil([&] { return alternates(host) == 2 && alternates(guest) == 2; }));
    Settle();
    EXPECT_NE(TextOf(*host.document), before);
    const auto lines = [&](const Writer& writer) { return PWAlternateLines(Script(writer), speech).GetTexts(); };
    EXPECT_THAT(lines(host), testing::ElementsAre("Hello there.", ""));
    EXPECT_EQ(lines(guest), lines(host));
    EXPECT_TRUE(AllEqual());

    ASSERT_TRUE(enabled(CommandId::RemoveAlt));
    guest.document->RemoveAlt();
    ASSERT_TRUE(PumpUntil([&] { return alternates(host) == 1 && alternates(guest) == 1; }));
    Settle();
    EXPECT_EQ(TextOf(*host.document), before);
    EXPECT_EQ(TextOf(*guest.document), before);
    EXPECT_TRUE(AllEqual());
}

TEST_P(CollabReplayTest, PastedBoardCards) {
    CheckReplayed(
        [](PWSPText& text) {
            PWListItemsStream cards;
            auto beat = std::make_shared<PWListItem>(kListItemTypeBeat);
            beat->FindValue(attributes::kTitle)->Set(std::string("Meet"));
            beat->FindValue(attributes::kContent)->Get()->GetText()->ReplaceText("They meet.", PWDocumentRangeSpec());
            cards.AddListItem(beat);
            PWMemObject record;
            PWOStream(record).WriteObject(cards);
            text.SetSelection(PWRangeSpec(text.GetTextLength()));
            const PWUndoRecorder step(text, UndoKind::Paste);
            PWPasteCommand(&text).PasteListItems(record);
        },
        [](const std::string& state) { EXPECT_THAT(state, testing::EndsWith("INT. HOUSE - DAY\rMeet\rThey meet.")); });
}

TEST_P(CollabReplayTest, InsertedPicture) {
    const PWUUID id = PWUUIDTools::CreateUUID();
    CheckReplayed(
        [&](PWSPText& text) {
            const PWUndoRecorder step(text, UndoKind::TextChange);
            text.InsertImage(PWEmbeddedImage(id, {30, 20}, "still.png", {1, 2, 3}), PWRangeSpec(4));
        },
        [&](const std::string& state) {
            EXPECT_THAT(state, testing::HasSubstr("picture " + id.ToString() + " at 4|"));
        });
}

TEST_P(CollabReplayTest, NewNoteKeepsItsIdEverywhere) {
    CheckReplayed(
        [](PWSPText& text) {
            text.SetSelection(PWRangeSpec(0, 3));
            text.GetScriptNoteMgr()->InsertNote(true);
        },
        [](const std::string& state) { EXPECT_THAT(state, testing::ContainsRegex("\\|[0-9]+:::65536::")); });
}

/// Whether changes are tracked, the words, and each marked run: where it is and whether it was added or deleted.
std::string DescribeTracking(const PWSPText& text) {
    std::string description = text.IsTrackingChanges() ? "tracking|" : "not tracking|";
    for (PWStyleWalker run(text, PWDocumentRangeSpec()); run.Current();) {
        const PWTrackedMarks marks = PWTrackedMarks::Of(run.GetStyle());
        if (!marks.IsMarked())
            continue;
        const PWRange at = run.GetClippedRange();
        description +=
            std::to_string(at.start) + "-" + std::to_string(at.end) + (marks.deletedBy != 0 ? " deleted|" : " added|");
    }
    return description + text.GetText(PWDocumentRangeSpec());
}

TEST_P(CollabReplayTest, TrackedChangesAreMarkedAcceptedAndRejectedAlike) {
    StartAnnAndBob();
    const Writer& writer = GetParam() ? guest : host;
    const Writer& other = GetParam() ? host : guest;
    auto same = [&](const std::string& expected) {
        Settle();
        EXPECT_EQ(DescribeTracking(Script(host)), expected);
        EXPECT_EQ(DescribeTracking(Script(guest)), expected);
        EXPECT_EQ(guest.document->GetUndoMgr()->GetUndoCount(), host.document->GetUndoMgr()->GetUndoCount());
        EXPECT_EQ(guest.document->GetUndoMgr()->GetRedoCount(), host.document->GetUndoMgr()->GetRedoCount());
    };
    auto typeAt = [&](const Writer& who, int at, std::string_view words) {
        PWSPText& text = Script(who);
        text.SetSelection(PWRangeSpec(at));
        {
            const PWUndoRecorder step(text, UndoKind::Typing);
            text.TypeText(words);
        }
        Settle();
    };

    writer.document->SetTrackChanges(true, true);
    same("tracking|INT. HOUSE - DAY");
    // Either writer's words are marked on both copies, and deleted words stay until they are settled.
    typeAt(writer, 0, "BIG ");
    typeAt(other, 20, " LATER");
    Script(other).DeleteText(PWRangeSpec(9, 14));
    Settle();
    same("tracking|0-4 added|9-14 deleted|20-26 added|BIG INT. HOUSE - DAY LATER");

    Script(writer).RejectTrackedChange({0, 4}, {});
    same("tracking|5-10 deleted|16-22 added|INT. HOUSE - DAY LATER");
    writer.document->Undo();
    same("tracking|0-4 added|9-14 deleted|20-26 added|BIG INT. HOUSE - DAY LATER");
    writer.document->Redo();
    same("tracking|5-10 deleted|16-22 added|INT. HOUSE - DAY LATER");
    Script(writer).AcceptTrackedChange({5, 10}, {});
    same("tracking|11-17 added|INT.  - DAY LATER");
    Script(other).RejectTrackedChanges(PWDocumentRangeSpec());
    same("tracking|INT.  - DAY");

    typeAt(other, 0, "EXT");
    Script(writer).AcceptTrackedChanges(PWDocumentRangeSpec());
    same("tracking|EXTINT.  - DAY");
    // Turning tracking off settles what is left as the writer chose.
    typeAt(other, 0, "A ");
    writer.document->SetTrackChanges(false, false);
    same("not tracking|EXTINT.  - DAY");
}

/// Split views of their own for each writer's script, of which only the first panel counts.
class WritersWindows : public PWDisplayMgr {
public:
    class Window : public PWSplitView {
    public:
        struct Panel : PWView {
            PanelType GetPanelType() const override { return type; }
            PWDisplayPane* GetDisplayPane() const override { return nullptr; }
            void Refresh() override {}
            PanelType type = PanelType::Script;
        };
        PWView* GetFirstPane() const override { return &panel; }
        PWView* GetSecondPane() const override { return nullptr; }
        PWView* GetActivePane() const override { return &panel; }
        void ActivatePane(PWView*) override {}
        bool SetPanelType(int, PanelType type, int) override {
            panel.type = type;
            return true;
        }
        SplitMode GetSplitMode() const override { return SplitMode::None; }
        void SetSplitMode(SplitMode) override {}
        void SwapPanes() override {}
        int GetFirstPaneSize() const override { return 0; }
        int GetTotalSize() const override { return 0; }
        void SetFirstPaneSize(int) override {}

        mutable Panel panel;
    };

    PWDisplayPane* GetActiveDisplayPane() const override { return nullptr; }
    PWDocument* GetActiveDocument() const override { return nullptr; }
    PWSplitView* GetActiveSplitView() const override { return nullptr; }
    PWTextDisplay* GetTextDisplayOf(const PWDocument&) const override { return nullptr; }
    PWSplitView* GetSplitViewOf(const PWDocument& document) const override { return &windows[&document]; }

    mutable std::map<const PWDocument*, Window> windows;
};

TEST_P(CollabReplayTest, APanelChangeShowsOnEveryWriter) {
    PWScopedInstance<PWDisplayMgr> scope(std::make_unique<WritersWindows>());
    auto& displays = static_cast<WritersWindows&>(*PWDisplayMgr::GetInstance());
    StartAnnAndBob();
    const Writer& writer = GetParam() ? guest : host;
    auto panelOf = [&](const Writer& who) { return displays.windows[who.document.get()].panel.type; };

    EXPECT_TRUE(PWChangePanelTypeCommand::ChangePanelType(displays.windows[writer.document.get()],
                                                          {PanelType::IndexCard, 0}, Script(writer)));
    Settle();
    EXPECT_EQ(panelOf(host), PanelType::IndexCard);
    EXPECT_EQ(panelOf(guest), PanelType::IndexCard);

    // A kind of panel that no window has is not shown.
    const auto unknown = static_cast<std::int16_t>(9);
    (void)PWScriptToken(Script(writer), tokens::kChangePanelType, unknown, 0);
    Settle();
    EXPECT_EQ(panelOf(host), PanelType::IndexCard);
    EXPECT_EQ(panelOf(guest), PanelType::IndexCard);
}

TEST_P(CollabReplayTest, ScrollingToASelectionShowsItOnTheOtherWriter) {
    Writer host = MakeTextWriter("Ann");
    Writer guest = MakeTextWriter("Bob");
    Paragraphs lines;
    for (int line = 0; line < 200; ++line)
        lines.emplace_back("Action", "Line " + std::to_string(line));
    StartHost(host, lines);
    StartGuest(guest);
    const Writer& writer = GetParam() ? guest : host;
    const Writer& other = GetParam() ? host : guest;
    constexpr int kHeight = 400;
    int window = 0;
    for (const Writer* who : {&host, &guest})
        Script(*who).SetDisplay(
            PWPaintSurface(std::make_shared<PWPaintSurfaceImp>(&window, PWRect(0, 0, 600, kHeight), PWPoint(), 1)));
    PWSPText& scrolled = Script(other);
    const int end = scrolled.GetTextLength() - 1;
    auto shows = [](const PWSPText& text, int offset) {
        const int top = text.GetLineRectAt(offset).y;
        return top >= 0 && top < kHeight;
    };
    ASSERT_FALSE(shows(scrolled, end));

    Script(writer).SetSelection(PWRangeSpec(end));
    if (const PWScriptToken token(Script(writer), tokens::kScrollTo); token.IsAccepted())
        Script(writer).ScrollRangeIntoView(RevealMode::Nearest, PWRangeSpec(end));
    Settle();
    EXPECT_TRUE(shows(scrolled, end));
    EXPECT_TRUE(shows(Script(writer), end));
    // The other writer's caret stays where it was.
    EXPECT_EQ(scrolled.GetSelectionOffsets().start, 0);
}

TEST_P(CollabReplayTest, DualDialogueIsOpenedAndUnfoldedOnEveryWriter) {
    int cue = 0;
    ASSERT_NO_FATAL_FAILURE(cue = FoldSpeechesByTurn());
    const Writer& writer = Turn();
    const Writer& other = GetParam() ? host : guest;
    ASSERT_TRUE(Script(host).IsDualDialogueAt(cue));
    ASSERT_TRUE(AllEqual());

    Script(writer).SetSelection(PWRangeSpec(cue));
    // A guest's own opening waits for the host's copy.
    EXPECT_EQ(Script(writer).BeginEditDualDialogue(PWRangeSpec(cue)).IsNull(), GetParam());
    Settle();
    for (const Writer* who : {&host, &guest}) {
        int at = cue;
        EXPECT_TRUE(Script(*who).IsEditingDualDialogue(&at));
    }
    EXPECT_TRUE(AllEqual());
    // The opener's caret is in the block on its own copy, and its mark on the other's.
    const PWRange opened = Script(host).GetDualDialogueEditState().range;
    const int caret = Script(writer).GetSelectionOffsets().start;
    EXPECT_GE(caret, opened.start);
    EXPECT_LE(caret, opened.end);
    EXPECT_EQ(other.controller->GetCursor(ClientOf(writer).GetSessionId(), 0).range.start, caret);

    const Paragraphs open = DumpScript(*host.document->GetScript());
    {
        const PWUndoRecorder step(Script(writer), undokinds::kDualDialogue);
        Script(writer).ExpandDualDialogue(cue);
    }
    Settle();
    for (const Writer* who : {&host, &guest}) {
        EXPECT_FALSE(Script(*who).IsEditingDualDialogue());
        EXPECT_FALSE(Script(*who).IsDualDialogueAt(cue));
    }
    EXPECT_TRUE(AllEqual());
    writer.document->Undo();
    Settle();
    EXPECT_EQ(DumpScript(*host.document->GetScript()), open);
    EXPECT_TRUE(AllEqual());
    writer.document->Redo();
    Settle();
    EXPECT_TRUE(AllEqual());
    EXPECT_THAT(DumpScript(*host.document->GetScript()), testing::Contains(Paragraph{"Dialogue", "Hi."}));
}

/// The writing statistics of one writer of a session, on a record of their own, with that writer's script in front.
class WritersStatistics {
public:
    explicit WritersStatistics(const std::shared_ptr<PWSPDocument>& script) {
        static_cast<OneScript&>(*PWDisplayMgr::GetInstance()).document = script;
        (void)Manager();
        pw::Notifications().PostGenericNotification(notifications::kAppSessionStarted);
        pw::Notifications().PostGenericNotification(notifications::kActiveDocumentChanged);
    }
    ~WritersStatistics() { PWProductivityMgrFactory::GetInstance()->Release(); }
    WritersStatistics(const WritersStatistics&) = delete;
    WritersStatistics& operator=(const WritersStatistics&) = delete;

    /// The words written since the stretch began, once the script has been measured.
    [[nodiscard]] float WordsAdded() {
        pw::Notifications().PostGenericNotification(notifications::kBufferedDocumentWasPaginated);
        Manager().MeasureIfDue();
        return Manager().GetActivityWordsAdded();
    }
    [[nodiscard]] int WordsDeleted() const {
        const auto session = Manager().GetCurrentSession();
        return session ? session->GetWordsDeleted() : -1;
    }
    [[nodiscard]] static PWProductivityMgr& Manager() {
        return PWProductivityMgrFactory::GetInstance()->GetProductivityMgr();
    }

private:
    static std::unique_ptr<PWProductivityDatabaseMgr> FreshRecord() {
        auto fresh = std::make_unique<PWProductivityDatabaseMgr>();
        std::filesystem::remove(fresh->GetDatabasePath());
        fresh->Initialize();
        return fresh;
    }

    PWScopedInstance<PWProductivityDatabaseMgr> mRecord{FreshRecord()};
    PWScopedInstance<PWDisplayMgr> mDisplays{std::make_unique<OneScript>()};
    PWScopedInstance<PWProductivityMgrFactory> mFactory{std::make_unique<PWProductivityMgrFactory>()};
};

TEST_P(CollabReplayTest, TheWritingStatisticsCountOnlyTheWritersOwnWords) {
    StartAnnAndBob();
    const Writer& writer = GetParam() ? guest : host;
    const Writer& other = GetParam() ? host : guest;
    WritersStatistics statistics(writer.document);
    ASSERT_NE(statistics.Manager().GetCurrentSession(), nullptr);
    const auto typeAt = [&](const Writer& who, int offset, std::string_view keys) {
        Script(who).SetSelection(PWRangeSpec(offset));
        Type(Script(who), keys);
        Settle();
    };
    const auto end = [&] { return Script(writer).GetTextLength(); };

    typeAt(other, end(), " NEAR THE RIVER");
    ASSERT_THAT(TextOf(*writer.document), testing::HasSubstr("RIVER"));
    EXPECT_EQ(statistics.WordsAdded(), 0) << "the other writer's words are theirs";
    typeAt(writer, end(), " AT DUSK");
    EXPECT_EQ(statistics.WordsAdded(), 2) << "the writer's own, on a guest when the host's copy comes back";

    // Both write before the next measurement, the other writer in the middle of a word of the writer's and at the
    // start of the script, where a split word is one more.
    typeAt(writer, end(), " SLOWLY");
    typeAt(other, end() - 3, " ");
    typeAt(other, 0, "\rLATER ON\r");
    ASSERT_THAT(TextOf(*writer.document), testing::HasSubstr("SLO WLY"));
    // The other writer's Enter at the heading's start moved the heading down, the caret staying at its start.
    ASSERT_THAT(TextOf(*writer.document), testing::StartsWith("\rLATER ON\rINT. HOUSE"));
    typeAt(writer, 0, "AND ");
    EXPECT_EQ(statistics.WordsAdded(), 4);
    EXPECT_EQ(statistics.WordsDeleted(), 0);

    // The other writer takes out words the writer wrote: that is not the writer deleting, nor less written.
    const std::string text = TextOf(*writer.document);
    const auto dusk = static_cast<int>(PWStringUtils::GetWStringFromUTF8(text.substr(0, text.find("AT DUSK"))).size());
    const auto deleteText = [&](const Writer& who, int start, int end) {
        const PWUndoRecorder step(Script(who), UndoKind::TextChange);
        Script(who).DeleteText(PWRangeSpec(start, end));
    };
    deleteText(other, dusk, dusk + 8);
    Settle();
    ASSERT_THAT(TextOf(*writer.document), testing::Not(testing::HasSubstr("DUSK")));
    EXPECT_EQ(statistics.WordsAdded(), 4);
    EXPECT_EQ(statistics.WordsDeleted(), 0);
    // The other writer's Undo, which brings those words back, is the other writer's edit too.
    other.document->Undo();
    Settle();
    ASSERT_THAT(TextOf(*writer.document), testing::HasSubstr("AT DUSK"));
    EXPECT_EQ(statistics.WordsAdded(), 4);
    EXPECT_EQ(statistics.WordsDeleted(), 0);
    // So is the other writer's Backspace, through a word of the writer's.
    const std::string split = TextOf(*writer.document);
    typeAt(other,
           static_cast<int>(PWStringUtils::GetWStringFromUTF8(split.substr(0, split.find("SLO WLY") + 7)).size()),
           "\b\b\b\b");
    ASSERT_THAT(TextOf(*writer.document), testing::Not(testing::HasSubstr("WLY")));
    EXPECT_EQ(statistics.WordsAdded(), 4);
    EXPECT_EQ(statistics.WordsDeleted(), 0);

    // The writer's own deletion counts as ever, with Backspace too.
    deleteText(writer, 0, 4);
    Settle();
    ASSERT_THAT(TextOf(*writer.document), testing::StartsWith("\rLATER"));
    EXPECT_EQ(statistics.WordsAdded(), 4);
    EXPECT_EQ(statistics.WordsDeleted(), 1);
    const std::string words = TextOf(*writer.document);
    typeAt(writer, static_cast<int>(PWStringUtils::GetWStringFromUTF8(words.substr(0, words.find("SLO") + 3)).size()),
           "\b\b\b\b");
    ASSERT_THAT(TextOf(*writer.document), testing::Not(testing::HasSubstr("SLO")));
    EXPECT_EQ(statistics.WordsAdded(), 4);
    EXPECT_EQ(statistics.WordsDeleted(), 2);
}

/// Notes the messages shown, and answers each with OK.
class MessagesShown final : public PWHeadlessDialogFactory {
public:
    explicit MessagesShown(std::vector<std::string>& texts) : mTexts(texts) {}

protected:
    Answer MessageImp(const PWMessageRequest& request) override {
        mTexts.push_back(request.text);
        return {DialogResponse::OK};
    }

private:
    std::vector<std::string>& mTexts;
};

TEST_P(CollabReplayTest, AClickOnABlockThatAnotherWriterHasOpenChangesNothing) {
    int cue = 0;
    ASSERT_NO_FATAL_FAILURE(cue = FoldSpeechesByTurn());
    const Writer& writer = Turn();
    const Writer& other = GetParam() ? host : guest;
    ASSERT_TRUE(Script(host).IsDualDialogueAt(cue));
    PWExpandDualDialogueAction(Script(writer), cue, 0).Perform();
    Settle();
    ASSERT_TRUE(Script(other).IsEditingDualDialogue());
    const PWRange opened = Script(other).GetDualDialogueEditState().range;

    std::vector<std::string> shown;
    {
        const PWScopedInstance<PWDialogFactory> dialogs(std::make_unique<MessagesShown>(shown));
        const std::string before = TextOf(*host.document);
        const PWRange caret = Script(other).GetSelectionOffsets();
        PWExpandDualDialogueAction(Script(other), cue, 0).Perform();
        Settle();
        EXPECT_EQ(shown, std::vector<std::string>{"A different Dual Dialogue is currently being edited by a "
                                                  "collaborator. Close that Dual Dialogue to edit this one."});
        EXPECT_EQ(Script(other).GetSelectionOffsets().start, caret.start);
        EXPECT_EQ(TextOf(*host.document), before);
        EXPECT_TRUE(AllEqual());

        // The writer who has it open clicks in it again, and the other writer hears where.
        shown.clear();
        PWExpandDualDialogueAction(Script(writer), cue, 2).Perform();
        Settle();
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(Script(writer).GetSelectionOffsets().start, opened.start + 2);
        EXPECT_EQ(other.controller->GetCursor(ClientOf(writer).GetSessionId(), 0).range.start, opened.start + 2);
    }
}

TEST_P(CollabReplayTest, AnotherWritersDualDialogueIsNotTheWritersWriting) {
    ASSERT_NO_FATAL_FAILURE(StartSpeeches("Hello there."));
    const Writer& writer = GetParam() ? guest : host;
    const Writer& other = GetParam() ? host : guest;
    WritersStatistics statistics(writer.document);

    // The writer types in the heading, and then the other writer folds the speeches into a block, unfolds it and
    // folds it again by typing outside it, before the next measurement.
    Script(writer).SetSelection(PWRangeSpec(3));
    Type(Script(writer), " HALL");
    Settle();
    const int cue = Script(host).GetParagraphRange(0).end;
    Script(other).SetSelection(PWRangeSpec(cue));
    Script(other).InsertDualDialogue(PWRangeSpec(cue));
    Settle();
    ASSERT_TRUE(Script(writer).IsDualDialogueAt(cue));
    Script(other).SetSelection(PWRangeSpec(cue));
    (void)Script(other).BeginEditDualDialogue(PWRangeSpec(cue));
    Settle();
    ASSERT_TRUE(Script(writer).IsEditingDualDialogue());
    Script(other).SetSelection(PWRangeSpec(0));
    Type(Script(other), " ");
    Settle();
    ASSERT_FALSE(Script(writer).IsEditingDualDialogue());
    ASSERT_THAT(TextOf(*writer.document), testing::StartsWith(" INT HALL. HOUSE"));
    EXPECT_EQ(statistics.WordsAdded(), 1);
    EXPECT_EQ(statistics.WordsDeleted(), 0);
}

INSTANTIATE_TEST_SUITE_P(HostAndGuest, CollabReplayTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "FromGuest" : "FromHost"; });

/// The writer that the copy credits each marked run of its text to.
std::string DescribeWritersOfMarks(const PWSPDocument& document) {
    const PWSPText& text = *document.GetScriptText();
    std::string description;
    for (PWStyleWalker run(text, PWDocumentRangeSpec()); run.Current();) {
        const PWTrackedMarks marks = PWTrackedMarks::Of(run.GetStyle());
        if (!marks.IsMarked())
            continue;
        const int writer = marks.deletedBy != 0 ? marks.deletedBy : marks.addedBy;
        description += std::to_string(writer) + " " +
                       document.GetWriterManager().GetWriter(static_cast<WriterNumber>(writer)).GetID() + "|";
    }
    return description;
}

// A guest replaces a word all through a long scene, as Replace All does, with changes tracked: a command for every
// word reaches the host and comes back to every copy, and each copy ends with the same words and the same marks,
// credited to the same writer, and with the same steps to undo.
TEST_F(CollabTextTest, AGuestsReplaceAllLeavesEveryCopyTheSame) {
    Writer cy = StartAnnBobAndCyWithTwoWindows();
    host.document->SetTrackChanges(true, true);
    Settle();
    // Ann's caret stays where she is while the replacements go on around it.
    Script(host).SetSelection(PWRangeSpec(30));
    Settle();

    PWSPText& replaced = Script(guest);
    std::vector<PWRange> lines;
    const std::u16string words = replaced.GetWideText(PWRangeSpec(0, replaced.GetTextLength()));
    for (std::size_t at = words.find(u"Line"); at != std::u16string::npos; at = words.find(u"Line", at + 4))
        lines.emplace_back(static_cast<int>(at), static_cast<int>(at + 4));
    ASSERT_EQ(lines.size(), 10U);
    {
        const PWTextUpdateBlocker held(replaced);
        const PWUndoRecorder step(replaced, UndoKind::Replace);
        // The guest's copy changes only when the host's copies come back, so every match stays where it was found.
        for (const PWRange& line : lines)
            replaced.SetText("Row", PWRangeSpec(line.start, line.end), true);
    }
    Settle();

    const std::string tracked = DescribeTracking(Script(host));
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), '|'), 1 + 2 * 10) << tracked;
    EXPECT_THAT(tracked, testing::HasSubstr("LineRow 9."));
    const std::string credited = DescribeWritersOfMarks(*host.document);
    for (const Writer* copy : {&host, &guest, &cy}) {
        EXPECT_EQ(DescribeTracking(Script(*copy)), tracked) << copy->name;
        EXPECT_EQ(DescribeWritersOfMarks(*copy->document), credited) << copy->name;
        EXPECT_EQ(copy->document->GetUndoMgr()->GetUndoCount(), host.document->GetUndoMgr()->GetUndoCount())
            << copy->name;
    }
    EXPECT_TRUE(AllEqual());
    const int caret = Script(host).GetSelectionOffsets().start;
    EXPECT_EQ(Script(host).GetText(PWRangeSpec(caret, caret + 2)), "1.");
}

// A guest's Replace All, made in the guest's window as the Find window makes it, is one step on every copy: one Undo
// by the guest takes back every word on every copy, and so does one by the host after a Redo.
TEST_F(CollabTextTest, AGuestsReplaceAllIsOneStepToUndoOnEveryCopy) {
    Writer cy = StartAnnBobAndCyWithTwoWindows();
    const std::string original = TextOf(*host.document);
    const auto depth = [](const Writer& writer) { return writer.document->GetUndoMgr()->GetUndoCount(); };
    std::map<std::string, std::size_t> before;
    for (const Writer* copy : {&host, &guest, &cy})
        before[copy->name] = depth(*copy);

    PWSpecificEngineFindReplace find(*PaneOf(cy));
    ASSERT_EQ(find.ReplaceAll({.text = "Line", .matchCase = true}, "Row"), 10);
    Settle();
    ASSERT_EQ(std::count(original.begin(), original.end(), 'L'), 10);
    const std::string replaced = TextOf(*host.document);
    EXPECT_EQ(replaced.find("Line"), std::string::npos) << replaced;
    for (const Writer* copy : {&host, &guest, &cy}) {
        EXPECT_EQ(TextOf(*copy->document), replaced) << copy->name;
        EXPECT_EQ(depth(*copy), before[copy->name] + 1) << copy->name;
    }

    cy.document->Undo();
    Settle();
    for (const Writer* copy : {&host, &guest, &cy}) {
        EXPECT_EQ(TextOf(*copy->document), original) << copy->name;
        EXPECT_EQ(depth(*copy), before[copy->name]) << copy->name;
    }
    guest.document->Redo();
    Settle();
    for (const Writer* copy : {&host, &guest, &cy})
        EXPECT_EQ(TextOf(*copy->document), replaced) << copy->name;
    host.document->Undo();
    Settle();
    for (const Writer* copy : {&host, &guest, &cy})
        EXPECT_EQ(TextOf(*copy->document), original) << copy->name;
}

// What another writer changes in the script makes each copy's script changed, to be saved; where another writer's
// caret goes does not.
TEST_F(CollabTextTest, AReceivedEditMarksTheScriptChangedAndAReceivedCaretMoveDoesNot) {
    StartAnnAndBob();
    struct Case {
        const char* what;
        std::function<void(PWSPText&)> act;
        bool changes;
    };
    const Case cases[] = {
        {"a caret move", [](PWSPText& text) { text.SetSelection(PWRangeSpec(3)); }, false},
        {"a selection", [](PWSPText& text) { text.SetSelection(PWRangeSpec(0, 5)); }, false},
        {"typing", [](PWSPText& text) { text.TypeText("NEW "); }, true},
        {"an element", [](PWSPText& text) { text.ApplyElementType(ElementType::Action, PWRangeSpec(0)); }, true},
        {"the page's colour", [](PWSPText& text) { text.SetPageColor(PWColor(65535, 60000, 50000)); }, true},
        {"smart quotes", [](PWSPText& text) { text.SetSmartQuotes(!text.GetSmartQuotes()); }, true},
    };
    for (const Case& each : cases)
        for (Writer* writer : {&host, &guest}) {
            Writer& other = writer == &host ? guest : host;
            Settle();
            for (Writer* copy : {&host, &guest})
                copy->document->SetModified(false);
            each.act(Script(*writer));
            Settle();
            EXPECT_EQ(other.document->HasUnsavedChanges(), each.changes) << each.what << " by " << writer->name;
        }
}

/// Hears, as the Navigator's scene rows and the Story Map do, that a script's scenes are to be looked for afresh.
class SceneListeners : public PWScriptEditListener {
public:
    explicit SceneListeners(PWScript& script) : mScript(script) { script.AddEditListener(this); }
    ~SceneListeners() { mScript.RemoveEditListener(this); }
    void TextChanged(int, int) override {}
    void FormatsChanged(const PWRange&) override {}
    void AllChanged() override { ++rebuilds; }
    int rebuilds = 0;

private:
    PWScript& mScript;
};

// Another writer's edits have the scene list, and the Navigator and the Story Map that show it, looked for afresh
// once the run of them is over and the writer pauses: once for the run, not once for each edit.
TEST_F(CollabTextTest, TheSceneListIsMadeAnewOnceAfterARunOfAnotherWritersEdits) {
    StartAnnAndBob();
    PWScript& bobs = *guest.document->GetScript();
    SceneListeners listeners(bobs);
    const NotificationLog rebuilt({notifications::kDidRebuildSceneList});
    const auto announced = [&] {
        return static_cast<int>(std::ranges::count(rebuilt.senders, static_cast<const PWSubject*>(&bobs)));
    };
    PWSPText& anns = Script(host);
    for (int scene = 0; scene < 3; ++scene) {
        anns.SetSelection(PWRangeSpec(anns.GetTextLength()));
        anns.TypeText("\rEXT. YARD - NIGHT");
        anns.ApplyElementType(ElementType::SceneHeading, PWRangeSpec(anns.GetTextLength()));
    }
    ASSERT_TRUE(PumpUntil([&] { return TextOf(*guest.document) == TextOf(*host.document); }));
    // The last heading's element follows its words: the run is over only once nothing is on its way.
    Settle();
    EXPECT_EQ(listeners.rebuilds, 0) << "made anew before the run was over";
    scheduler.Advance(PWNotificationCenter::kDeferredDelay + 1);
    EXPECT_EQ(listeners.rebuilds, 1);
    EXPECT_EQ(announced(), 1);
    EXPECT_EQ(bobs.GetSceneCount(), 4);
    EXPECT_FALSE(bobs.IsSceneListDirty());
    // Nothing more is made anew without another edit, however long the writer pauses.
    scheduler.Advance(PWNotificationCenter::kDeferredDelay + 1);
    EXPECT_EQ(listeners.rebuilds, 1);
}

TEST_F(CollabTextTest, NotesChangedByEitherWriterReachEveryCopy) {
    StartAnnAndBob();
    Script(guest).SetSelection(PWRangeSpec(0, 3));
    Script(guest).GetScriptNoteMgr()->InsertNote(true);
    Settle();
    ASSERT_EQ(Script(host).GetScriptNoteMgr()->GetNoteCount(), 1);
    const int id = Script(host).GetScriptNoteMgr()->GetAllNotes().front()->GetId();
    auto noteOf = [id](const Writer& writer) { return Script(writer).GetScriptNoteMgr()->GetNote(id); };
    ASSERT_TRUE(noteOf(guest));

    noteOf(guest)->ChangeTitle("Rain", PWWriter::GetCurrentWriter(), Script(guest));
    noteOf(host)->ChangeColor(PWColor(0, 0x4000, 0), PWWriter::GetCurrentWriter(), Script(host));
    noteOf(guest)->ChangeType("Plot", PWWriter::GetCurrentWriter(), Script(guest));
    PWStyledText body;
    body.TypeText("It pours.");
    noteOf(host)->ChangeBody(body, PWWriter::GetCurrentWriter(), Script(host));
    Settle();
    EXPECT_EQ(noteOf(guest)->GetName(), "Rain");
    EXPECT_EQ(noteOf(guest)->GetType(), "Plot");
    EXPECT_EQ(noteOf(guest)->GetText()->GetText(PWDocumentRangeSpec()), "It pours.");
    EXPECT_EQ(DescribeExtras(Script(guest)), DescribeExtras(Script(host)));

    Script(guest).GetScriptNoteMgr()->DeleteNote(id);
    Settle();
    EXPECT_EQ(Script(host).GetScriptNoteMgr()->GetNoteCount(), 0);
    EXPECT_EQ(Script(guest).GetScriptNoteMgr()->GetNoteCount(), 0);
}

/// A note's card that keeps to itself: it hears of no other writer's card, as in a program of its own.
class NoteCard : public PWScriptNoteDialogController {
public:
    void StartObserving() override {}
    bool Show(bool, bool, bool editable) override {
        shown = true;
        this->editable = editable;
        return true;
    }
    bool IsShown() const override { return shown; }
    void Reposition() override {}
    void MakeEditable() override { editable = true; }
    void Close(bool, bool) override {
        shown = false;
        GetDialogsMgr()->OnControllerClosed(*this);
    }
    void Refresh() override {}
    void RefreshTypes() override {}
    void FocusField(int) override {}
    std::string GetTypeText() const override { return {}; }
    void SelectColorIndex(int) override {}

    bool shown = false, editable = false;
};

class NoteCards : public PWScriptNoteDialogFactory {
public:
    std::shared_ptr<PWScriptNoteDialogController> CreateDialogController() override {
        return std::make_shared<NoteCard>();
    }
};

TEST_F(CollabTextTest, ANoteIsHeldByOneWriterAtATime) {
    PWScriptNoteDialogsMgr::Install();
    const PWScopedHandler noCards([] { PWScriptNoteDialogs::InstallMaker({}); });
    PWScopedInstance<PWScriptNoteDialogFactory> cards(std::make_unique<NoteCards>());
    StartAnnAndBob();
    // Writers in processes of their own take part under ids of their own.
    const std::uint64_t bob = ClientOf(guest).GetSessionId();
    guest.controller->SetOwnUser("Bob", PWColor(), "bob");
    host.controller->GetUsers().at(bob)->writerId = "bob";
    Script(host).SetSelection(PWRangeSpec(0, 3));
    const int first = Script(host).GetScriptNoteMgr()->InsertNote(false);
    Script(host).SetSelection(PWRangeSpec(5, 10));
    const int second = Script(host).GetScriptNoteMgr()->InsertNote(false);
    Settle();
    auto dialogsOf = [](const Writer& writer) {
        return std::static_pointer_cast<PWScriptNoteDialogsMgr>(Script(writer).GetScriptNoteMgr()->GetDialogsMgr());
    };
    auto open = [&](const Writer& writer, int id) {
        dialogsOf(writer)->ShowNoteDialog(Script(writer).GetScriptNoteMgr()->GetNote(id));
        return std::static_pointer_cast<NoteCard>(dialogsOf(writer)->GetCurrentController());
    };
    auto holder = [](const Writer& writer, int id) {
        return Script(writer).GetCommandDelegate()->GetScriptNoteLockOwner(id);
    };
    const std::string ann = host.controller->GetOwnWriterId();

    // The guest's card can be edited once the host has granted the note.
    const auto guestCard = open(guest, first);
    ASSERT_TRUE(guestCard);
    EXPECT_FALSE(guestCard->editable);
    Settle();
    EXPECT_TRUE(guestCard->editable);
    EXPECT_EQ(holder(host, first), "bob");
    EXPECT_EQ(holder(guest, first), "bob");

    // The host's card of that note is read-only, and says who has it.
    const auto hostCard = open(host, first);
    Settle();
    EXPECT_FALSE(hostCard->editable);
    EXPECT_EQ(hostCard->GetBeingEditedText(), "Being edited by Bob");
    hostCard->Close(true, false);
    Settle();
    EXPECT_EQ(holder(guest, first), "bob");

    // Closing the card lets the note go everywhere; then the host may have it.
    guestCard->Close(true, false);
    Settle();
    EXPECT_EQ(holder(host, first), "");
    EXPECT_EQ(holder(guest, first), "");
    EXPECT_TRUE(open(host, first)->editable);
    Settle();
    EXPECT_EQ(holder(guest, first), ann);

    // A writer holds one note: opening another lets the first go.
    open(host, second);
    Settle();
    for (const Writer* writer : {&host, &guest}) {
        EXPECT_EQ(holder(*writer, first), "");
        EXPECT_EQ(holder(*writer, second), ann);
    }

    // A guest cannot let go of the host's note, nor take one in the host's name.
    hostCard->Close(true, false);
    Settle();
    const int cardsShown = dialogsOf(host)->GetCurrentNoteId();
    // As a guest's program that names another writer would ask.
    (void)PWScriptToken(Script(guest), tokens::kUnlockScriptNote, second, ann);
    (void)PWScriptToken(Script(guest), tokens::kLockScriptNote, first, ann);
    Settle();
    EXPECT_EQ(holder(host, second), ann);
    EXPECT_EQ(holder(host, first), "");
    EXPECT_EQ(dialogsOf(host)->GetCurrentNoteId(), cardsShown);
}

/// A writer who leaves (false), or whom the host removes after they fell silent (true).
class CollabLeavingWriterTest : public CollabTextTest, public testing::WithParamInterface<bool> {};

TEST_P(CollabLeavingWriterTest, LetsGoOfTheNoteTheyHeldOnEveryCopy) {
    PWScriptNoteDialogsMgr::Install();
    const PWScopedHandler noCards([] { PWScriptNoteDialogs::InstallMaker({}); });
    PWScopedInstance<PWScriptNoteDialogFactory> cards(std::make_unique<NoteCards>());
    Writer third = StartAnnBobAndCy();
    // Writers in processes of their own take part under ids of their own.
    for (const auto& [writer, id] : {std::pair{&guest, "bob"}, std::pair{&third, "cy"}})
        for (const Writer* copy : {&host, &guest, &third})
            copy->controller->GetUsers().at(ClientOf(*writer).GetSessionId())->writerId = id;
    Script(host).SetSelection(PWRangeSpec(0, 3));
    const int note = Script(host).GetScriptNoteMgr()->InsertNote(false);
    Settle();
    auto open = [&](const Writer& writer) {
        const auto dialogs =
            std::static_pointer_cast<PWScriptNoteDialogsMgr>(Script(writer).GetScriptNoteMgr()->GetDialogsMgr());
        dialogs->ShowNoteDialog(Script(writer).GetScriptNoteMgr()->GetNote(note));
        Settle();
        return std::static_pointer_cast<NoteCard>(dialogs->GetCurrentController());
    };
    auto holder = [&](const Writer& writer) {
        return Script(writer).GetCommandDelegate()->GetScriptNoteLockOwner(note);
    };
    open(guest);
    ASSERT_EQ(holder(host), "bob");
    ASSERT_EQ(holder(third), "bob");
    const auto readOnly = open(third);
    EXPECT_FALSE(readOnly->editable);
    readOnly->Close(true, false);
    Settle();

    if (GetParam())
        ClientOf(host).Send(PWCollabPacket(collab::messages::kUserLost,
                                           collab::EncodeId(ClientOf(guest).GetSessionId()),
                                           PWCollabDestination::Everyone));
    else
        guest.controller->GetChatController()->Leave();
    Settle();
    EXPECT_EQ(holder(host), "");
    EXPECT_EQ(holder(third), "");

    // The note may be held again, by the writers still there.
    EXPECT_TRUE(open(third)->editable);
    EXPECT_EQ(holder(host), "cy");
}

INSTANTIATE_TEST_SUITE_P(LeavesOrIsRemoved, CollabLeavingWriterTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Removed" : "Leaves"; });

/// Corrections a writer may keep, in the pattern of capitals typed: one that lengthens a word, and one of a word
/// that opens a scene, which the full stop after it also makes a heading of.
class WritersCorrections : public PWAutocorrector {
public:
    std::string GetCorrection(const std::string& word) const override {
        std::string lower = word;
        std::ranges::transform(lower, lower.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string correction = lower == "dont" ? "don't" : lower == "ext" ? "exterior" : "";
        if (!correction.empty() && std::isupper(static_cast<unsigned char>(word.front())) != 0)
            correction.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(correction.front())));
        return correction;
    }
};

/// Keys that the host's typing aids work on, typed at the end of the script's last paragraph but one: those typed
/// first, settled, and those during which another writer types in the last paragraph. Those typed first may end
/// in a cue.
struct AidedKeys {
    std::string_view name;
    Paragraphs script;
    std::string_view before;
    std::string_view aided;
    bool cue = false;
};

void PrintTo(const AidedKeys& keys, std::ostream* out) {
    *out << keys.name;
}

const Paragraphs kActionBelowAction = {{"Scene Heading", "INT. HOUSE - DAY"}, {"Action", "Rain"}, {"Action", "Wind"}};

const AidedKeys kAidedKeys[] = {
    {"CorrectedAtASpace", kActionBelowAction, " dont", " "},
    {"CorrectedAtAComma", kActionBelowAction, " dont", ","},
    {"CorrectedAndMadeAHeading", kActionBelowAction, "\rext", "."},
    {"CompletedInACue",
     {{"Scene Heading", "INT. HOUSE - DAY"}, {"Character", "ANN"}, {"Dialogue", "Hi."}, {"Action", "Wind"}},
     "\r",
     "A(V\rHi.",
     true},
};

/// Ann types keys that autocorrection or completion change, and after each Bob types a letter at the end of his
/// copy, below Ann's paragraph, once his copy has taken none, some or all of what the host sent for her key; Cy
/// watches. The host places Bob's letter by the count of changes that came with the last part of her key that he
/// had: one too many, and the letter would land before the end.
class CollabAidedKeyTest : public CollabTextTest, public testing::WithParamInterface<std::tuple<AidedKeys, bool>> {};

TEST_P(CollabAidedKeyTest, ALetterTypedWhileTheHostsEchoIsHalfThroughLandsAfterTheAidedKey) {
    const auto& [keys, asTheWindow] = GetParam();
    PWScopedInstance<PWAutocorrector> corrections(std::make_unique<WritersCorrections>());
    PWScopedInstance<PWTypewiseMgr> typewise(std::make_unique<PWTypewiseMgrImp>());
    PWAppPrefs::GetAppPrefs().SetAutocorrect(true);
    (void)StartAnnBobAndCy(keys.script);
    PWSPText& typist = Script(host);
    typist.SetActive(true);
    typist.SetSelection(PWRangeSpec(typist.GetParagraphRange(typist.GetTextLength()).start - 1));
    const auto type = [&](std::string_view typed) {
        asTheWindow ? TypeAsTheWindow(typist, typed) : Type(typist, typed);
    };
    std::mt19937 random(30);
    char letter = 'A';
    for (int round = 0; round < 6; ++round) {
        type(keys.before);
        if (keys.cue)
            typist.ApplyElementType(ElementType::Character, PWRangeSpec(typist.GetSelectionOffsets().start));
        Settle();
        for (const char key : keys.aided) {
            SCOPED_TRACE(testing::Message() << "round " << round << " key '" << key << "'");
            const std::string before = TextOf(*guest.document);
            type(std::string_view(&key, 1));
            const std::string made = TextOf(*host.document);
            // Bob's copy takes the host's commands one at a time: he types once it has changed that often.
            const int changes = static_cast<int>(random() % 4);
            int changed = 0;
            std::string seen = before;
            const auto halfThrough = [&] {
                if (TextOf(*guest.document) != seen) {
                    seen = TextOf(*guest.document);
                    ++changed;
                }
                return changed == changes || seen == made;
            };
            ASSERT_TRUE(changes == 0 || PumpUntil(halfThrough));
            PWSPText& bob = Script(guest);
            bob.SetSelection(PWRangeSpec(bob.GetTextLength()));
            TypeKey(bob, letter);
            Settle();
            const std::string expected = made + letter;
            for (const Writer& copy : writers)
                ASSERT_EQ(TextOf(*copy.document), expected) << copy.name << " after " << changes << " changes";
            letter = letter == 'Z' ? 'A' : static_cast<char>(letter + 1);
        }
    }
    typist.SetActive(false);
}

INSTANTIATE_TEST_SUITE_P(KeysAndWay, CollabAidedKeyTest,
                         testing::Combine(testing::ValuesIn(kAidedKeys), testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "AsTheWindow" : "Straight");
                         });

} // namespace

// A place between the two units of an object, which no caret can take, from a faulty or hostile guest: the edit is
// made at the object's edge, and every copy keeps its block of dual dialogue whole, with both speeches in it.
TEST_F(CollabTextTest, AGuestsPlaceInsideABlockOfDualDialogueIsTakenAtItsEdge) {
    host = MakeTextWriter("Ann");
    guest = MakeTextWriter("Bob");
    StartHost(host, {{"Scene Heading", "INT. HOUSE - DAY"},
                     {"Character", "ANN"},
                     {"Dialogue", "Hello."},
                     {"Character", "BOB"},
                     {"Dialogue", "Hi."},
                     {"Action", "They part."}});
    StartGuest(guest);
    const int cue = Script(host).GetParagraphRange(0).end;
    Script(host).SetSelection(PWRangeSpec(cue));
    ASSERT_EQ(Script(host).InsertDualDialogue(PWRangeSpec(cue)), cue);
    Settle();
    const std::uint64_t hostId = host.controller->GetSessionId(), guestId = guest.controller->GetSessionId();
    // As Bob's copy has the script now: it has seen every change of the host's.
    const auto send = [&](const PWRange& selection, std::string_view name,
                          const std::function<void(PWOStream&)>& parameters) {
        collab::PayloadWriter payload;
        payload << std::int32_t{selection.start} << std::int32_t{selection.end} << guestId
                << static_cast<std::uint64_t>(DelegateOf(host).GetTextDelegate().GetHistorySize());
        payload.GetStream().WriteWithLength([&] {
            payload.GetStream() << std::string(name);
            parameters(payload.GetStream());
        });
        PWCollabPacket packet(collab::messages::kCommand, payload.GetBytes(), PWCollabDestination::Recipients);
        packet.SetRecipients({hostId});
        ClientOf(guest).Send(packet);
        Settle();
    };
    // The block on each copy, as its two columns read; empty when there is none, or more than one.
    const auto columns = [](const PWSPText& text) {
        std::vector<std::string> found;
        text.ForEachEmbeddedRef(WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int) {
            if (object.GetKind() != EmbedKind::DualDialogue)
                return;
            const PWEmbeddedDualDialogue block(const_cast<PWSPText*>(&text), object);
            found.push_back(block.GetLeftText()->GetText(PWDocumentRangeSpec()) + "|" +
                            block.GetRightText()->GetText(PWDocumentRangeSpec()));
        });
        return found.size() == 1 ? found.front() : std::string();
    };
    const std::string whole = columns(Script(host));
    ASSERT_THAT(whole, testing::HasSubstr("Hello."));
    const auto inside = [&] {
        int at = 0;
        (void)Script(host).FindEmbeddedRefFrom(at, EmbedKind::DualDialogue);
        return at + 1;
    };
    const auto range = [](int start, int end) {
        return [=](PWOStream& stream) { stream << PWGenericRange<int>(start, end); };
    };
    struct Case {
        const char* what;
        std::function<void()> send;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a word typed between its units",
         [&] {
             send({inside(), inside()}, tokens::kTypeText, [](PWOStream& stream) { stream << std::string("X"); });
         },
         "INT. HOUSE - DAY\rX[]\rThey part."},
        {"its second unit deleted with the mark after it",
         [&] {
             send({0, 0}, tokens::kDeleteText, range(inside(), inside() + 2));
         },
         "INT. HOUSE - DAY\rX[]They part."},
        {"its first unit deleted with the letter before it",
         [&] {
             send({0, 0}, tokens::kDeleteText, range(inside() - 2, inside()));
         },
         "INT. HOUSE - DAY\r[]They part."},
        {"a text set over its second unit",
         [&] {
             send({0, 0}, tokens::kSetText, [&](PWOStream& stream) {
                 stream << std::u16string(u"Y") << PWGenericRange<int>(inside(), inside() + 1) << true;
             });
         },
         "INT. HOUSE - DAY\r[]YThey part."},
    };
    for (const Case& odd : cases) {
        odd.send();
        for (const Writer& copy : writers)
            EXPECT_EQ(columns(Script(copy)), whole) << odd.what << " on " << copy.name << "'s copy";
        EXPECT_EQ(TextOf(*host.document), odd.text) << odd.what;
        EXPECT_TRUE(AllEqual()) << odd.what;
    }
}

// The host passes on what a writer did just before leaving, and that may reach another writer after the leaving
// itself: it is still that writer's. Here Bob's new note, as the host sent it on before it heard that Bob had gone.
TEST_F(CollabTextTest, WhatAWriterDidJustBeforeLeavingIsStillTheirsOnEveryCopy) {
    Writer third = StartAnnBobAndCy();
    const std::uint64_t bobs = ClientOf(guest).GetSessionId();
    for (const Writer* copy : {&host, &guest, &third}) {
        copy->controller->GetUsers().at(bobs)->writerId = "bob";
        copy->document->GetWriterManager().AddWriter(PWWriter("Bob", PWColor(0, 0, 60000), "bob"));
    }
    guest.controller->GetChatController()->Leave();
    ASSERT_TRUE(PumpUntil([&] { return !third.controller->GetUsers().contains(bobs); }));
    collab::PayloadWriter payload;
    payload << std::int32_t{0} << std::int32_t{3} << bobs
            << static_cast<std::uint64_t>(DelegateOf(host).GetTextDelegate().GetHistorySize());
    payload.GetStream().WriteWithLength(
        [&] { payload.GetStream() << std::string(tokens::kInsertScriptNote) << false << std::int32_t{77}; });
    network.Publish(ClientOf(host).GetSessionId(),
                    PWCollabPacket(collab::messages::kCommand, payload.GetBytes(), PWCollabDestination::Others));
    Settle();
    const auto note = Script(third).GetScriptNoteMgr()->GetNote(77);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->GetWriter().GetName(), "Bob");
}

// A scene omitted by one writer is omitted on every copy, its whole text kept hidden in the object that stands for
// it, and it comes back on every copy when that writer restores it or takes the step back.
class CollabOmitTest : public CollabTextTest, public testing::WithParamInterface<bool> {};

TEST_P(CollabOmitTest, EveryCopyOmitsTheSceneAndKeepsItsText) {
    host = MakeTextWriter("Ann");
    guest = MakeTextWriter("Bob");
    StartHost(host, {{"Scene Heading", "INT. HOUSE - DAY"},
                     {"Action", "Rain."},
                     {"Scene Heading", "EXT. YARD - NIGHT"},
                     {"Action", "Wind."}});
    StartGuest(guest);
    const Writer& writer = GetParam() ? guest : host;
    const std::string original = TextOf(*host.document);
    // What each copy holds: its words, and the words hidden in each omitted scene.
    const auto held = [](const PWSPText& text) {
        std::string words = text.GetText(PWDocumentRangeSpec());
        text.ForEachEmbeddedRef(
            WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int at) {
                if (object.GetKind() == EmbedKind::OmittedScene)
                    words += " hiding at " + std::to_string(at) + ": " +
                             PWEmbeddedOmittedScene(object.GetEngineRecord()).GetText()->GetText(PWDocumentRangeSpec());
            });
        return words;
    };
    const auto toggle = [&] {
        Script(writer).SetSelection(PWRangeSpec(2));
        (void)writer.document->GetScript()->GetScene(0).ToggleOmitted();
        Settle();
    };

    toggle();
    const std::string omitted = held(Script(host));
    EXPECT_THAT(omitted, testing::HasSubstr("INT. HOUSE - DAY\rRain."));
    EXPECT_EQ(held(Script(guest)), omitted);
    EXPECT_TRUE(AllEqual());
    toggle();
    for (const Writer& copy : writers)
        EXPECT_EQ(held(Script(copy)), original) << "restored on " << copy.name << "'s copy";
    writer.document->Undo();
    Settle();
    for (const Writer& copy : writers)
        EXPECT_EQ(held(Script(copy)), omitted) << "the restoring undone on " << copy.name << "'s copy";
}

INSTANTIATE_TEST_SUITE_P(ByEitherWriter, CollabOmitTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "ByTheGuest" : "ByTheHost"; });
