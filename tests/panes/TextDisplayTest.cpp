#include "core/input/PWMouseEvent.h"
#include "core/streams/PWOStream.h"
#include "panes/PWPaneNavigator.h"
#include "panes/PWURLHandler.h"
#include "panes/PaneNotifications.h"
#include "panes/script/PWScriptPaneCommandFactory.h"
#include "panes/script/PWScriptPaneCommandHandler.h"
#include "panes/windows/PWOmittedSceneWindow.h"
#include "platform/prefs/PWPreference.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/panes/support/PaneTest.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>

namespace {

const Paragraphs kScenes{{"Scene Heading", "INT. BARN - DAY"},
                         {"Action", "One two three. Four."},
                         {"Scene Heading", "EXT. YARD - DAY"},
                         {"Action", "Mud everywhere, as far as the eye can see"}};

class TextDisplayTest : public PaneTest {
protected:
    void SetUp() override { Open(kScenes); }

    void Drag(std::string_view words, int offset, bool copy) {
        Pane().SelectRange(RangeOf(words), true);
        PWMemObjectMap items;
        const auto& data = items[datatypes::kScrap] = std::make_unique<PWMemObject>();
        PWOStream(*data).WriteObject(*Text().CopyToScrap(RangeOf(words)));
        data->SetPosition(0);
        const PWUndoRecorder step(Text(), UndoKind::DragAndDrop);
        Pane().InsertDroppedData(items, offset, true, copy);
    }
    void Bookmark(std::string_view words, std::string name) {
        Click(OffsetOf(words));
        platform.dialogs->inputs = {std::move(name)};
        Run(CommandId::NewBookmark);
    }
    void Run(CommandId id) { EXPECT_TRUE(PWScriptPaneCommandHandler(Pane()).HandleCommand(id)); }
};

TEST_F(TextDisplayTest, EachPaneOfASplitKeepsItsOwnSelection) {
    Pane().SelectRange(RangeOf("Mud"), true);
    TestPane other(Text());
    other.SelectRange(PWRangeSpec(OffsetOf("two")), true);
    other.HandleKeyEvent(PWKeyEvent(PWKey("x")));
    EXPECT_EQ(Dump()[1].second, "One xtwo three. Four.");

    Pane().Activate();
    EXPECT_EQ(Text().GetSelectionOffsets(), RangeOf("Mud"));
    other.Activate();
    EXPECT_EQ(Caret(), OffsetOf("two"));
}

TEST_F(TextDisplayTest, ADisplayIsSilentWhileItsDocumentOpens) {
    const NotificationLog log{notifications::kSelectionDidChange};
    Text().Post(notifications::kDocumentIsBeingOpened);
    Click(1);
    Text().Post(notifications::kDocumentHasFinishedOpening);
    Text().SetEngineSelection(PWRange(2, 3));
    EXPECT_EQ(log.names.size(), 1);
    EXPECT_EQ(Pane().GetSelection(), PWRange(2, 3));
}

TEST_F(TextDisplayTest, DraggedWordsLandWhereTheyAreDropped) {
    Drag("two", OffsetOf("wo"), false);
    EXPECT_EQ(Dump(), kScenes);
    Drag("two", OffsetOf("Four"), false);
    EXPECT_EQ(Dump()[1].second, "One three. two Four.");
    Drag("three", OffsetOf("One"), true);
    EXPECT_EQ(Dump()[1].second, "three One three. two Four.");
    History().Undo();
    History().Undo();
    EXPECT_EQ(Dump(), kScenes);
}

TEST_F(TextDisplayTest, ADoubleClickOnASceneMovesOnlyThatScriptsPanes) {
    TestScript stranger(kScenes);
    const TestPane strangersPane(*stranger.script.GetText());
    pw::Notifications().PostGenericNotification(notifications::kSceneDoubleClick, "1", &strangersPane);
    EXPECT_EQ(Caret(), 0);

    const TestPane sibling(Text());
    pw::Notifications().PostGenericNotification(notifications::kSceneDoubleClick, "1", &sibling);
    EXPECT_EQ(Pane().GetSelection().start, OffsetOf("EXT."));
    PWPaneNavigator::Create(&Pane())->GoToScene(2);
    EXPECT_EQ(Caret(), 0);
}

TEST_F(TextDisplayTest, WholeParagraphsBelongToTheScenesThatTheyCover) {
    Click(OffsetOf("two"));
    Run(CommandId::SelectScene);
    EXPECT_EQ(Pane().GetSelection(), PWRange(0, OffsetOf("EXT.")));
    EXPECT_EQ(Pane().GetSelectedScenes().size(), 1);
    EXPECT_EQ(Pane().GetCurrentScene().GetHeadingOffset(), 0);
}

TEST_F(TextDisplayTest, BookmarksAreSuggestedAndFound) {
    for (const auto& [words, suggestion] :
         {std::pair{"BARN", "INT. BARN - DAY"}, {"Four", "One two three."}, {"Mud", "Mud everywhere, as far as..."}}) {
        Bookmark(words, std::string("At ") + words);
        EXPECT_EQ(platform.dialogs->inputRequests.back().initialText, suggestion);
    }
    Click(0);
    Run(CommandId::PreviousBookmark);
    EXPECT_EQ(platform.liaison->beeps, 1);
    Run(CommandId::NextBookmark);
    EXPECT_EQ(Selected(), "One two three. Four.\r");
    Run(kBookmarkCommands.At(2));
    EXPECT_EQ(Selected(), kScenes[3].second);
    Run(CommandId::PreviousBookmark);
    EXPECT_EQ(Selected(), "One two three. Four.\r");
    // From inside a bookmarked paragraph, the next bookmark is that paragraph's own.
    Click(OffsetOf("Four"));
    Run(CommandId::NextBookmark);
    EXPECT_EQ(Selected(), "One two three. Four.\r");
    Run(CommandId::NextBookmark);
    EXPECT_EQ(Selected(), kScenes[3].second);

    EXPECT_TRUE(PWURLHandler(&Pane()).HandleURL("gotobookmark", "at barn"));
    EXPECT_EQ(Selected(), "INT. BARN - DAY\r");
}

TEST_F(TextDisplayTest, ALinkStopsAtItsFirstFailure) {
    EXPECT_TRUE(PWURLHandler(&Pane()).HandleURL("gototext", "yard"));
    EXPECT_EQ(Selected(), "EXT. YARD - DAY\r");
    EXPECT_FALSE(PWURLHandler(&Pane()).HandleURL("GoToText", "barn"));
    EXPECT_TRUE(PWURLHandler::HandleLink("penwick:///"));
    EXPECT_TRUE(PWURLHandler::HandleLink("penwick://no pair;a=b=c/"));
    EXPECT_FALSE(PWURLHandler::HandleLink("penwick://gototext=no%20display"));
}

TEST_F(TextDisplayTest, AnotherViewKeepsTheCaretAtItsHeight) {
    Open(GenerateScreenplay(5));
    Click(Text().GetLength() / 2);
    Pane().SetSelectionAndReveal(RevealMode::UpperThird, PWSelectionRangeSpec());
    const int top = Pane().GetCaretTop();
    for (const CommandId view : {CommandId::SpeedView, CommandId::NormalView, CommandId::PageView}) {
        Pane().ExecuteCommand(view);
        EXPECT_TRUE(Item(view).checked);
        EXPECT_NEAR(Pane().GetCaretTop(), top, 1);
    }
}

// The question offers Unomit, Open and Cancel: Open shows the hidden text in a window of its own, beside the mark,
// and leaves the scene omitted; Cancel leaves it as it is; Unomit restores it.
TEST_F(TextDisplayTest, AClickOnAnOmittedSceneOffersToRestoreItOrToOpenIt) {
    struct Window : PWOmittedSceneWindow {
        PWRect GetPlacementRect() const override { return {}; }
        void SetPlacementRect(const PWRect&) override {}
        bool IsPlacementBlocked(const PWRect&) const override { return false; }
        void RequestClose() override {}
    };
    struct Factory : PWOmittedSceneWindowFactory {
        std::shared_ptr<PWOmittedSceneWindowInterface> CreateWindow() override { return std::make_shared<Window>(); }
    };
    const PWScopedInstance<PWOmittedSceneWindowFactory> factory(std::make_unique<Factory>());
    Script().GetScene(0).Omit();
    const auto omitted = Dump();
    const auto clickTheMark = [&](PW3BttnResult answer) {
        const PWRect mark = Text().GetOffsetRect(OffsetOf("[]"));
        PWMouseEvent click(false, false, false, 0, 1, {mark.x + 2, mark.GetCenter().y});
        platform.dialogs->threeButtonAnswers = {answer};
        Pane().OnMouseDown(click);
        Pane().OnMouseUp(click);
    };

    clickTheMark(PW3BttnResult::Dismissed);
    EXPECT_EQ(Dump(), omitted);
    EXPECT_EQ(Text().GetScriptNoteMgr()->GetOmittedSceneWindow(), nullptr);
    ASSERT_EQ(platform.dialogs->threeButtonMessages.size(), 1U);
    EXPECT_THAT(platform.dialogs->threeButtonMessages[0].labels, testing::ElementsAre("&Unomit", "&Open", "Cancel"));

    clickTheMark(PW3BttnResult::Second);
    EXPECT_EQ(Dump(), omitted);
    const auto* window = dynamic_cast<Window*>(Text().GetScriptNoteMgr()->GetOmittedSceneWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetText()->GetText(PWRangeSpec(PWRange(0, 15))), "INT. BARN - DAY");
    Text().GetScriptNoteMgr()->CloseOmittedSceneWindow();

    clickTheMark(PW3BttnResult::First);
    EXPECT_EQ(Dump(), kScenes);
}

TEST_F(TextDisplayTest, TheWindowOfAnOmittedSceneStoresItsEditsAndItsPlace) {
    // Whether a window in front covers every place.
    bool covered = false;
    struct Window : PWOmittedSceneWindow {
        explicit Window(const bool& covered) : covered(covered) {}
        PWRect GetPlacementRect() const override { return rect; }
        void SetPlacementRect(const PWRect& value) override { rect = value; }
        bool IsPlacementBlocked(const PWRect&) const override { return covered; }
        void RequestClose() override {}
        const bool& covered;
        PWRect rect;
    };
    struct Factory : PWOmittedSceneWindowFactory {
        explicit Factory(const bool& covered) : covered(covered) {}
        std::shared_ptr<PWOmittedSceneWindowInterface> CreateWindow() override {
            return std::make_shared<Window>(covered);
        }
        const bool& covered;
    };
    const PWScopedInstance<PWOmittedSceneWindowFactory> factory(std::make_unique<Factory>(covered));
    const auto show = [&]() -> Window& {
        Text().GetScriptNoteMgr()->ShowOmittedSceneAt(OffsetOf("[]"));
        return dynamic_cast<Window&>(*Text().GetScriptNoteMgr()->GetOmittedSceneWindow());
    };
    Script().GetScene(0).Omit();
    Window& window = show();
    EXPECT_EQ(window.rect.width, 500);
    window.rect = PWRect(1, 2, 30, 40);
    window.GetText()->SetSelection(PWRange(0, 3));
    window.GetText()->TypeText("EXT");
    EXPECT_TRUE(window.GetHistory().CanUndo());
    window.EndEditing();

    Window& again = show();
    EXPECT_EQ(again.rect, PWRect(1, 2, 30, 40));
    again.EndEditing();
    covered = true;
    Window& elsewhere = show();
    EXPECT_EQ(elsewhere.rect.width, 500);
    elsewhere.EndEditing();
    Script().GetScene(0).Restore();
    EXPECT_EQ(Dump()[0], Paragraph("Scene Heading", "EXT. BARN - DAY"));
}

TEST_F(TextDisplayTest, ASecuredScriptKeepsItsViewAndItsText) {
    Pane().SetCommandFactory(std::make_unique<PWSecureScriptPaneCommandFactory>());
    Pane().ExecuteCommand(CommandId::SelectAll);
    for (const CommandId id : {CommandId::Copy, CommandId::Cut, CommandId::SpeedView}) {
        EXPECT_FALSE(Item(id).enabled);
        EXPECT_TRUE(Pane().ExecuteCommand(id));
    }
    EXPECT_TRUE(Item(CommandId::PageView).checked);
    EXPECT_EQ(Dump(), kScenes);
}

} // namespace

namespace {

TEST_F(TextDisplayTest, ReachingForTheMouseCallsOffATypewriterScrollUntilTheNextClick) {
    PWPreference().Save("typewriter.scroll", "select");
    Open(GenerateScreenplay(4));
    const int end = Text().GetLength();
    // The selection moves where the view does not follow at once, and the pointer passes over the text.
    const auto scrolledAfterAPause = [&](int offset, bool hover) {
        const int before = Text().GetScrollPosition().y;
        Text().SetEngineSelection(PWRangeSpec(offset), false);
        scheduler.Advance(100);
        if (hover) {
            PWMouseEvent move(false, false, false, 0, 0, {40, 60});
            Pane().OnMouseHover(move);
        }
        scheduler.Advance(1000);
        return Text().GetScrollPosition().y != before;
    };
    // Before the first scroll the mouse was not in reach.
    ASSERT_TRUE(scrolledAfterAPause(end, true));

    EXPECT_FALSE(scrolledAfterAPause(0, true));
    EXPECT_TRUE(scrolledAfterAPause(0, false));
    PWMouseEvent click(false, false, false, 0, 1, {40, 60});
    Pane().OnMouseDown(click);
    Pane().OnMouseUp(click);
    EXPECT_TRUE(scrolledAfterAPause(end, true));
}

} // namespace
