#include "tests/panes/support/ScenePaneFixture.h"

#include "core/color/PWColorMenuMgr.h"
#include "core/commands/CommandId.h"
#include "core/input/PWClickCounter.h"
#include "core/messaging/PWNotificationNames.h"
#include "editing/clipboard/SceneClipboard.h"
#include "navigator/NavigatorNotifications.h"
#include "panes/PWPaneNavigator.h"
#include "panes/PaneNotifications.h"
#include "panes/scenes/PWScenePaneArea.h"
#include "panes/scenes/PWScenePaneCommandFactory.h"
#include "platform/dialogs/PWColorPicker.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/ScriptNotifications.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWSceneCopyScrap.h"
#include "script/text/PWSPText.h"
#include "tests/core/support/NotificationLog.h"
#include "text/undo/PWUndoRecorder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class ScenePanes : public ScenePaneTest {
protected:
    ScenePanes() { LoadScenes(12); }
    ~ScenePanes() override { PWAppPrefs::GetAppPrefs().SetNavigationKeysMimicWord(true); }

    /// Four cards to a row.
    TestCardPane& Cards() {
        if (!mCards) {
            mCards = std::make_unique<TestCardPane>(&Script());
            mCards->list.columns = 4;
        }
        return *mCards;
    }
    bool Press(KeyCode code, KeyModifiers modifiers = {}) { return Cards().HandleKey(KeyEvent(code, modifiers)); }
    std::vector<int>& Selection() { return Cards().list.selection; }

private:
    std::unique_ptr<TestCardPane> mCards;
};

TEST_F(ScenePanes, ArrowsAndEdgeKeysMoveThroughRowsOfCards) {
    struct Case {
        KeyCode key;
        int scenes;
        int expected;
    };
    for (const Case& c : {Case{KeyCode::UpArrow, 12, 2}, Case{KeyCode::DownArrow, 12, 10},
                          Case{KeyCode::LeftArrow, 12, 5}, Case{KeyCode::RightArrow, 12, 7}, Case{KeyCode::Home, 12, 4},
                          Case{KeyCode::End, 12, 7}, Case{KeyCode::End, 7, 6}, Case{KeyCode::DownArrow, 10, 6}}) {
        LoadScenes(c.scenes);
        TestCardPane pane(&Script());
        pane.list.columns = 4;
        pane.list.selection = {6};
        EXPECT_TRUE(pane.HandleKey(KeyEvent(c.key)));
        EXPECT_THAT(pane.list.selection, ElementsAre(c.expected)) << static_cast<int>(c.key) << " of " << c.scenes;
    }
}

TEST_F(ScenePanes, ShiftExtendsFromTheAnchorAndTheFirstRowStopsUp) {
    Selection() = {2};
    EXPECT_TRUE(Press(KeyCode::UpArrow));
    EXPECT_THAT(Selection(), ElementsAre(2));
    EXPECT_TRUE(Press(KeyCode::UpArrow, {.shift = true}));
    EXPECT_THAT(Selection(), ElementsAre(2, 1, 0));
    Selection() = {5};
    EXPECT_TRUE(Press(KeyCode::DownArrow, {.shift = true}));
    EXPECT_THAT(Selection(), ElementsAre(5, 6, 7, 8, 9));
}

TEST_F(ScenePanes, WithoutTheWordProcessorKeysControlJumpsAndPagesOnlyScroll) {
    PWAppPrefs::GetAppPrefs().SetNavigationKeysMimicWord(false);
    Selection() = {1};
    EXPECT_TRUE(Press(KeyCode::DownArrow, {.control = true}));
    EXPECT_THAT(Selection(), ElementsAre(11));

    Cards().list.scroll = 300;
    EXPECT_TRUE(Press(KeyCode::Home));
    EXPECT_THAT(Selection(), ElementsAre(11));
    EXPECT_EQ(Cards().list.scroll, 0);

    // Two rows of 150 show in 300.
    EXPECT_TRUE(Press(KeyCode::PageDown));
    EXPECT_THAT(Selection(), ElementsAre(11));
    EXPECT_EQ(Cards().list.scroll, 300);
}

TEST_F(ScenePanes, APageIsAtLeastOneRow) {
    Cards().list.view.height = 100;
    Selection() = {1};
    EXPECT_TRUE(Press(KeyCode::PageDown));
    EXPECT_THAT(Selection(), ElementsAre(5));
    EXPECT_EQ(Cards().list.scroll, 150);
}

TEST_F(ScenePanes, KeysNeedASelection) {
    for (const KeyCode key : {KeyCode::Enter, KeyCode::Backspace, KeyCode::ForwardDelete, KeyCode::DownArrow})
        EXPECT_FALSE(Press(key));
    EXPECT_EQ(Script().GetSceneCount(), 12);
    EXPECT_FALSE(Cards().editor.open);
}

TEST_F(ScenePanes, EnterEditsTheHeadingWhichIsStoredInCapitalsAsOneStep) {
    Selection() = {3};
    ASSERT_TRUE(Press(KeyCode::Enter));
    ASSERT_TRUE(Cards().editor.open);
    EXPECT_EQ(Cards().GetEditingKind(), SceneFieldKind::Heading);
    EXPECT_EQ(Cards().editor.GetText(), "INT. SCENE 3");
    EXPECT_EQ(Cards().editor.GetSelectionOffsets(), PWRange(0, 0));

    const NotificationLog log({notifications::kScenePropertiesChanged, notifications::kTextFinishedEditing});
    const int steps = History().GetUndoCount();
    Cards().editor.SetText("");
    Cards().editor.TypeText("ext. dock - night");
    Cards().editor.DispatchMessage(PWGenericMessage(notifications::kEditLoseFocus));
    EXPECT_FALSE(Cards().IsEditing());
    EXPECT_EQ(Script().GetScene(3).GetHeadingText(), "EXT. DOCK - NIGHT");
    EXPECT_EQ(History().GetUndoCount(), steps + 1);
    EXPECT_EQ(log.Count(notifications::kScenePropertiesChanged), 1);
    EXPECT_EQ(log.Count(notifications::kTextFinishedEditing), 1);
    History().Undo();
    EXPECT_EQ(Script().GetScene(3).GetHeadingText(), "INT. SCENE 3");
}

TEST_F(ScenePanes, AnUnchangedEditStoresAndPostsNothing) {
    Selection() = {3};
    Press(KeyCode::Enter);
    const NotificationLog log({notifications::kScenePropertiesChanged});
    const int steps = History().GetUndoCount();
    Cards().editor.DispatchMessage(PWGenericMessage(notifications::kEditEscapeKeyPressed));
    EXPECT_FALSE(Cards().IsEditing());
    EXPECT_EQ(History().GetUndoCount(), steps);
    EXPECT_EQ(log.Count(notifications::kScenePropertiesChanged), 0);
}

TEST_F(ScenePanes, AClickOpensTheFieldAfterTheDoubleClickTimeOnlyWithTheFocus) {
    TestCardPane& pane = Cards();
    pane.list.selection = {1};
    const PWPoint heading = pane.GetHeadingBounds(1).GetCenter();
    pane.OnAreaClicked(1, heading);
    EXPECT_FALSE(pane.editor.open);
    scheduler.Advance(PWClickCounter::GetDoubleClickTime());
    EXPECT_TRUE(pane.editor.open);
    EXPECT_EQ(pane.GetEditingKind(), SceneFieldKind::Heading);

    pane.EndEditing();
    pane.OnAreaClicked(1, heading);
    pane.list.focused = false;
    scheduler.Advance(PWClickCounter::GetDoubleClickTime());
    EXPECT_FALSE(pane.editor.open);
}

TEST_F(ScenePanes, KeysTypedBeforeAClickedFieldOpensGoIntoIt) {
    TestCardPane& pane = Cards();
    pane.list.selection = {1};
    pane.OnAreaClicked(1, pane.GetSummaryBounds(1).GetCenter());
    EXPECT_TRUE(pane.HandleKey(PWKeyEvent(PWKey("R"))));
    EXPECT_TRUE(pane.editor.open);
    pane.editor.HandleKey(PWKey("a"));
    // The click's own opening, when it comes, keeps what was typed.
    scheduler.Advance(PWClickCounter::GetDoubleClickTime());
    EXPECT_EQ(pane.editor.GetText(), "Ra");
    pane.EndEditing();
    EXPECT_EQ(Script().GetScene(1).GetSummaryText(), "Ra");

    // With no field clicked, a letter is the list's.
    EXPECT_FALSE(pane.HandleKey(PWKeyEvent(PWKey("b"))));
    EXPECT_FALSE(pane.editor.open);
}

TEST_F(ScenePanes, TheCurrentSceneIsTheLastSelected) {
    Selection() = {5, 2, 7};
    EXPECT_EQ(Cards().GetCurrentSceneIndex(), 7);
    EXPECT_EQ(Cards().GetCurrentScene().GetHeadingText(), "INT. SCENE 7");
    std::vector<std::string> headings;
    for (const PWScene& scene : Cards().GetSelectedScenes())
        headings.push_back(scene.GetHeadingText());
    EXPECT_THAT(headings, ElementsAre("INT. SCENE 5", "INT. SCENE 2", "INT. SCENE 7"));
    // The ranges carry the selection to another pane.
    TestOutlinePane other(&Script());
    other.SetSelectedRanges(Cards().GetSelectedRanges());
    EXPECT_THAT(other.list.selection, ElementsAre(5, 2, 7));
}

TEST_F(ScenePanes, ScrollingShowsAWholeSceneOrItsBottom) {
    TestCardPane& pane = Cards();
    pane.ScrollIntoView(9); // Row 2, from 300 to 450.
    EXPECT_EQ(pane.list.scroll, 450 + 2 - 300);
    pane.ScrollIntoView(0);
    EXPECT_EQ(pane.list.scroll, 0);
    pane.ScrollIntoView(5);
    EXPECT_EQ(pane.list.scroll, 0);

    // One card across: a card taller than the window shows from its top, heading and all.
    pane.list.columns = 1;
    pane.list.cell = {400, 500};
    pane.ScrollIntoView(0);
    EXPECT_EQ(pane.list.scroll, 0);
    pane.ScrollIntoView(1);
    EXPECT_EQ(pane.list.scroll, 500);
    pane.ScrollIntoView(0);
    EXPECT_EQ(pane.list.scroll, 0);
}

TEST_F(ScenePanes, ACaretBeforeTheFirstSceneOpensThePaneAtItsTop) {
    Paragraphs paragraphs{{"Action", "Before the story."}};
    for (int index = 0; index < 12; ++index) {
        paragraphs.emplace_back("Scene Heading", fmt::format("INT. SCENE {}", index));
        paragraphs.emplace_back("Action", fmt::format("Action {}", index));
    }
    Load(paragraphs);
    TestCardPane& pane = Cards();
    pane.SetSelectedRanges({PWRange(0, 0)});
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(pane.list.scroll, 0) << "no scene holds the caret, and none past the last is shown";
    // A caret in a scene still brings that scene into sight.
    pane.SetSelectedRanges({PWRange(Script().GetSceneStart(9), Script().GetSceneStart(9))});
    EXPECT_THAT(Selection(), ElementsAre(9));
    EXPECT_EQ(pane.list.scroll, 450 + 2 - 300);
}

TEST_F(ScenePanes, ASelectionPastTheEndCollapsesToTheLastScene) {
    Selection() = {8, 9, 11};
    {
        const PWUndoRecorder step(Text(), UndoKind::Clear);
        Script().DeleteScenes({Script().GetScene(10), Script().GetScene(11)});
    }
    Script().UpdateSceneList();
    EXPECT_THAT(Selection(), ElementsAre(8, 9));
}

TEST_F(ScenePanes, NewSceneGoesAfterTheCurrentOrAtTheEnd) {
    struct Case {
        std::vector<int> selected;
        int expected;
    };
    for (const Case& c : {Case{{}, 12}, Case{{11}, 12}, Case{{3}, 4}}) {
        LoadScenes(12);
        TestCardPane pane(&Script());
        pane.list.selection = c.selected;
        ASSERT_TRUE(pane.ExecuteCommand(CommandId::NewScene));
        EXPECT_EQ(Script().GetSceneCount(), 13);
        EXPECT_THAT(pane.list.selection, ElementsAre(c.expected));
        EXPECT_EQ(Script().GetScene(c.expected).GetHeadingText(), "");
        History().Undo();
        EXPECT_EQ(Script().GetSceneCount(), 12);
    }
}

TEST_F(ScenePanes, DraggedScenesMoveToTheGapAsOneStep) {
    PWSceneCopyScrap scrap(Script(), {Script().GetScene(1), Script().GetScene(2)});
    Cards().list.dropIndex = 5;
    const NotificationLog log({notifications::kDragAndDropScene});
    const int steps = History().GetUndoCount();
    ASSERT_TRUE(Cards().DropScenes(scrap));
    EXPECT_THAT(Headings(), ElementsAre("INT. SCENE 0", "INT. SCENE 3", "INT. SCENE 4", "INT. SCENE 1", "INT. SCENE 2",
                                        "INT. SCENE 5", "INT. SCENE 6", "INT. SCENE 7", "INT. SCENE 8", "INT. SCENE 9",
                                        "INT. SCENE 10", "INT. SCENE 11"));
    EXPECT_THAT(Selection(), ElementsAre(3, 4));
    EXPECT_EQ(log.Count(notifications::kDragAndDropScene), 1);
    EXPECT_EQ(History().GetUndoCount(), steps + 1);
    History().Undo();
    EXPECT_EQ(Headings().at(1), "INT. SCENE 1");
    EXPECT_EQ(Script().GetSceneCount(), 12);

    // Into themselves, or right after: refused, and nothing is recorded.
    Cards().list.dropIndex = 2;
    EXPECT_FALSE(Cards().DropScenes(scrap));
    EXPECT_EQ(History().GetUndoCount(), steps);
}

TEST_F(ScenePanes, PastedScenesFollowTheCurrentOneAndAreSelected) {
    ASSERT_TRUE(CopyScenes(Script(), {Script().GetScene(0), Script().GetScene(1), Script().GetScene(2)}));
    Selection() = {4};
    ASSERT_TRUE(Cards().ExecuteCommand(CommandId::Paste));
    EXPECT_THAT(Selection(), ElementsAre(5, 6, 7));
    EXPECT_EQ(Headings().at(5), "INT. SCENE 0");
    EXPECT_EQ(Headings().at(7), "INT. SCENE 2");
    EXPECT_EQ(Headings().at(8), "INT. SCENE 5");
}

TEST_F(ScenePanes, CuttingSeveralScenesSelectsWhereTheyStood) {
    Selection() = {6, 3, 4};
    ASSERT_TRUE(Cards().ExecuteCommand(CommandId::Cut));
    EXPECT_EQ(Script().GetSceneCount(), 9);
    EXPECT_THAT(Selection(), ElementsAre(3));
    EXPECT_EQ(Headings().at(3), "INT. SCENE 5");
    // Clearing does the same, without the clipboard.
    Selection() = {5, 1};
    ASSERT_TRUE(Cards().ExecuteCommand(CommandId::Clear));
    EXPECT_EQ(Script().GetSceneCount(), 7);
    EXPECT_THAT(Selection(), ElementsAre(1));
    EXPECT_EQ(Headings().at(1), "INT. SCENE 2");
    // Deleting the last scenes selects the new last one.
    Selection() = {5, 6};
    EXPECT_TRUE(Press(KeyCode::ForwardDelete));
    EXPECT_THAT(Selection(), ElementsAre(4));
    EXPECT_EQ(Script().GetSceneCount(), 5);
}

class Picker : public PWColorPicker {
public:
    explicit Picker(PWColor answer) : mAnswer(answer) {}
    PWColor PickColor(const PWColor*) override { return mAnswer; }

private:
    PWColor mAnswer;
};

class PickerFactory : public PWColorPickerFactory {
public:
    std::unique_ptr<PWColorPicker> CreateColorPicker() override { return std::make_unique<Picker>(answer); }
    PWColor answer = PWColor::kInvalid;
};

TEST_F(ScenePanes, ColoursComeFromTheMenuOrThePicker) {
    PWScopedInstance<PWColorPickerFactory> pickers(std::make_unique<PickerFactory>());
    auto& factory = static_cast<PickerFactory&>(*PWColorPickerFactory::GetInstance());
    Selection() = {1, 2};
    const CommandId second = kColorCommands.At(2);
    const int steps = History().GetUndoCount();
    ASSERT_TRUE(Cards().ExecuteCommand(second));
    EXPECT_EQ(Script().GetScene(1).GetColor().GetColor(), PWColorMenuMgr::GetColorForCommand(second));
    EXPECT_EQ(Script().GetScene(2).GetColor().GetColor(), PWColorMenuMgr::GetColorForCommand(second));
    EXPECT_EQ(History().GetUndoCount(), steps + 1);

    const CommandId custom = PWColorMenuMgr::GetCustomColorCommand();
    EXPECT_TRUE(Cards().ExecuteCommand(custom));
    EXPECT_EQ(History().GetUndoCount(), steps + 1);
    factory.answer = PWColor(1000, 2000, 3000);
    EXPECT_TRUE(Cards().ExecuteCommand(custom));
    EXPECT_EQ(Script().GetScene(1).GetColor().GetColor(), PWColor(1000, 2000, 3000));
}

class RecordingUI : public PWCommandUIObjectImp {
public:
    explicit RecordingUI(CommandId id) : mId(id) {}
    void SetText(const std::string& value) override { text = value; }
    std::string GetText() const override { return text; }
    void Enable(bool on) override { enabled = on; }
    void SetCheck(bool) override {}
    void SetRadio(bool) override {}
    CommandId GetCommandId() const override { return mId; }

    std::string text;
    bool enabled = true;

private:
    CommandId mId;
};

bool IsEnabled(PWScenePane& pane, CommandId id) {
    auto ui = std::make_shared<RecordingUI>(id);
    PWCommandUIObject object(ui);
    EXPECT_TRUE(pane.UpdateCommand(object)) << static_cast<int>(id);
    return ui->enabled;
}

TEST_F(ScenePanes, TextCommandsAreGreyedAndASuspendedScriptTakesNoCommand) {
    Selection() = {1};
    for (const CommandId id : {CommandId::Find, CommandId::Bold, CommandId::Zoom300, CommandId::Spelling,
                               CommandId::SceneHeading, CommandId::TagsMode, static_cast<CommandId>(405)})
        EXPECT_FALSE(IsEnabled(Cards(), id)) << static_cast<int>(id);
    EXPECT_TRUE(IsEnabled(Cards(), CommandId::Cut));
    EXPECT_FALSE(PWScenePaneCommandFactory::IsDisabledInScenePanes(CommandId::Cut));

    Text().SetSuspended(true);
    EXPECT_FALSE(IsEnabled(Cards(), CommandId::Cut));
    EXPECT_TRUE(Cards().ExecuteCommand(CommandId::Cut));
    EXPECT_TRUE(Press(KeyCode::ForwardDelete));
    EXPECT_EQ(Script().GetSceneCount(), 12);
    Text().SetSuspended(false);
}

TEST_F(ScenePanes, NonSpeakingCharactersNeedOneSceneAtMost) {
    Selection() = {1};
    EXPECT_TRUE(IsEnabled(Cards(), CommandId::NonSpeakingCharacter));
    Selection() = {1, 2};
    EXPECT_FALSE(IsEnabled(Cards(), CommandId::NonSpeakingCharacter));
}

TEST_F(ScenePanes, ADoubleClickInOnePaneShowsTheSceneInTheOther) {
    TestOutlinePane other(&Script());
    Selection() = {9};
    Cards().OnSceneDoubleClicked();
    EXPECT_THAT(other.list.selection, ElementsAre(9));
    EXPECT_EQ(other.list.scroll, 9 * other.list.cell.y);
    EXPECT_THAT(Selection(), ElementsAre(9));
}

TEST_F(ScenePanes, ANavigatorTakesThePaneToASceneOrToTheSceneOfANote) {
    Select(RangeOf("Action 10"));
    const int note = Script().GetScriptNoteMgr()->InsertNote();
    const auto navigator = PWPaneNavigator::Create(&Cards());
    ASSERT_NE(navigator, nullptr);
    navigator->GoToScriptNote(note, true);
    EXPECT_THAT(Selection(), ElementsAre(10));
    EXPECT_EQ(Cards().list.scroll, 2 * 150);
    navigator->GoToScriptNote(note + 100, true);
    EXPECT_THAT(Selection(), ElementsAre(10));
    navigator->GoToScene(3);
    EXPECT_THAT(Selection(), ElementsAre(3));
}

} // namespace
