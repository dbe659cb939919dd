#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWNavigatorMessages.h"
#include "core/messaging/messages/PWTextMessages.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/controllers/PWNavBottomPaneController.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/shell/PWNavigatorFilterTimeHandler.h"
#include "navigator/shell/PWNavigatorWindow.h"
#include "navigator/shell/PWPaletteCommands.h"
#include "navigator/tables/PWDynamic.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "tests/navigator/support/NavigatorTest.h"

#include <gmock/gmock.h>

namespace {

using namespace notifications;
using pw::navigator::v2::AuxView;
using pw::navigator::v2::PWNavigatorPanel;
using Navigator = pw::navigator::v2::PWNavigator;

/// The window's side of the Navigator, as a log of what it was asked.
class RecordingDelegate : public pw::navigator::v2::PWNavigatorDelegate {
public:
    PWDynamic* GetDynamic() override { return nullptr; }
    void DidUpdatePanels(Navigator&) override { calls.emplace_back("panels"); }
    void ApplyFilters(const std::vector<std::string>& patterns) override { filters.push_back(patterns); }
    void HideNavigator() override { calls.emplace_back("hide"); }
    void ShowNavigator() override { calls.emplace_back("show"); }

    std::vector<std::string> calls;
    std::vector<std::vector<std::string>> filters;
};

class NavigatorModelTest : public NavigatorTest {
protected:
    NavigatorModelTest() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. HOUSE - DAY"}});
        navigator.SetDelegate(view);
    }

    PWTableSettings Record(const std::string& type, bool selected = false) {
        PWTableSettings record;
        record.id = PWUUIDTools::CreateUUID();
        record.tableIdentifier = type;
        record.selected = selected;
        return record;
    }

    std::shared_ptr<RecordingDelegate> view = std::make_shared<RecordingDelegate>();
    Navigator navigator;
};

TEST_F(NavigatorModelTest, AScriptWithoutPanelsGetsAScriptPanelThatItKeeps) {
    navigator.SyncPanelsToActiveScript(false);
    ASSERT_EQ(navigator.GetPanels().size(), 1U);
    const PWNavigatorPanel& panel = navigator.GetPanels().front();
    EXPECT_EQ(panel.type, "NavDynScenes");
    EXPECT_EQ(panel.label, "Script");
    EXPECT_TRUE(panel.selected);
    EXPECT_EQ(navigator.GetSelectedPanel(), &panel);
    const PWTableSettings* record = Script().FindTableSettings(panel.id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->tableIdentifier, "NavDynScenes");
    EXPECT_EQ(view->calls, (std::vector<std::string>{"hide", "panels"}));
}

TEST_F(NavigatorModelTest, AScriptThatKeepsOtherPanelsGetsNoScenesPanel) {
    PWTableSettings characters = Record("NavDynCharacters");
    Script().SetTableSettings(characters.id, characters);
    navigator.SyncPanelsToActiveScript(false);
    ASSERT_EQ(navigator.GetPanels().size(), 1U);
    EXPECT_EQ(navigator.GetPanels()[0].label, "Characters");
    EXPECT_EQ(navigator.GetSelectedIndex(), 0);
    EXPECT_EQ(navigator.GetSelectedPanel(), nullptr);
    EXPECT_EQ(navigator.FindPanel(characters.id), &navigator.GetPanels()[0]);
    EXPECT_EQ(pw::navigator::v2::GetDefaultLabel("NavDynOther"), "NavDynOther");
}

TEST_F(NavigatorModelTest, TellsTheViewOfNewPanelsOnlyWhenTheDocumentChangesOrWhenForced) {
    navigator.SyncPanelsToActiveScript(false);
    view->calls.clear();
    navigator.SyncPanelsToActiveScript(false);
    EXPECT_EQ(view->calls, std::vector<std::string>{"hide"});
    navigator.SyncPanelsToActiveScript(true);
    EXPECT_EQ(view->calls.back(), "panels");

    // Another document in front.
    OpenParagraphs({{kSceneHeadingElementName, "EXT. SEA - DAY"}});
    view->calls.clear();
    pw::Notifications().PostGenericNotification(kActiveDocumentChanged);
    EXPECT_EQ(view->calls.back(), "panels");

    // No script pane: the panels go and the view hides.
    CloseWindow();
    view->calls.clear();
    pw::Notifications().PostGenericNotification(kPaneActivated);
    EXPECT_TRUE(navigator.GetPanels().empty());
    EXPECT_EQ(view->calls, (std::vector<std::string>{"hide", "panels", "hide"}));
}

TEST_F(NavigatorModelTest, ASceneSelectedInOneScriptIsNoLongerSelectedOnceAnotherOrNoneIsShown) {
    struct Selections final : PWObserver {
        Selections() { pw::Notifications().AddObserver(this, kNavigatorSelectedScene); }
        ~Selections() override { pw::Notifications().RemoveObserver(this); }
        void Notify(const PWNotification& notification) override {
            const auto* message = notification.GetMessageAs<PWSelectSceneMessage>();
            seen.emplace_back(message ? message->GetScene() : 99, notification.GetSender());
        }
        std::vector<std::pair<int, const PWSubject*>> seen;
    } selections;

    navigator.SyncPanelsToActiveScript(false);
    selections.seen.clear();
    navigator.SyncPanelsToActiveScript(true);
    EXPECT_TRUE(selections.seen.empty()) << "the same script is still shown";

    // The first script's window goes, then another script comes to the front.
    OpenParagraphs({{kSceneHeadingElementName, "EXT. SEA - DAY"}});
    pw::Notifications().PostGenericNotification(kActiveDocumentChanged);
    using Seen = std::pair<int, const PWSubject*>;
    EXPECT_THAT(selections.seen, testing::ElementsAre(Seen(-1, nullptr), Seen(-1, &navigator)));

    selections.seen.clear();
    CloseWindow();
    pw::Notifications().PostGenericNotification(kPaneActivated);
    pw::Notifications().PostGenericNotification(kPaneActivated);
    EXPECT_THAT(selections.seen, testing::ElementsAre(Seen(-1, nullptr))) << "once, from no one";
}

TEST_F(NavigatorModelTest, ShowsItselfWhenItWasShownLast) {
    PWPreference().Save("Navigator Visible", true);
    navigator.SyncPanelsToActiveScript(false);
    EXPECT_EQ(view->calls.front(), "show");
}

TEST_F(NavigatorModelTest, FiltersAreTakenLiterallyAndThePanelsComesFirst) {
    Script().SetTableSettings(Record("NavDynScenes", true).id, Record("NavDynScenes", true));
    navigator.SyncPanelsToActiveScript(false);
    navigator.SetFilter("");
    EXPECT_EQ(view->filters.back(), std::vector<std::string>{});
    navigator.SetFilter("Mr. (Big) Jr");
    EXPECT_EQ(view->filters.back(), std::vector<std::string>{"Mr\\.\\ \\(Big\\)\\ Jr"});
    navigator.SetTabFilter("a|b");
    EXPECT_EQ(view->filters.back(), (std::vector<std::string>{"a\\|b", "Mr\\.\\ \\(Big\\)\\ Jr"}));
    EXPECT_EQ(navigator.GetTabFilter(), "a|b");
    EXPECT_EQ(navigator.GetSelectedPanel()->tabFilter, "a|b");
}

TEST_F(NavigatorModelTest, UpdatingDropsTheRecordsThatTheUpdateRefuses) {
    const PWTableSettings scenes = Record("NavDynScenes", true);
    const PWTableSettings notes = Record("NavDynScriptNotes");
    Script().SetTableSettings(scenes.id, scenes);
    Script().SetTableSettings(notes.id, notes);
    navigator.UpdatePanels(
        [&](const PWUUID& id, const PWTableSettings&, PWTableSettings& record) {
            record.label = "Mine";
            return id == notes.id;
        },
        true);
    ASSERT_EQ(navigator.GetPanels().size(), 1U);
    EXPECT_EQ(navigator.GetPanels()[0].label, "Mine");
    EXPECT_EQ(Script().FindTableSettings(scenes.id), nullptr);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(NavigatorModelTest, ARenamedCharacterRebuildsTheScenesPanels) {
    navigator.SyncPanelsToActiveScript(false);
    view->calls.clear();
    Script().RenameCharacter("BOB", "ROBERT");
    EXPECT_EQ(view->calls.back(), "panels");
}

/// A screen for the window: it remembers what it was told, and answers as a test sets it.
class TestPaletteImp : public PWFloatingPaletteImp {
public:
    bool IsVisible() const override { return visible; }
    PWGenericRect<int> GetRect() const override { return rect; }
    void SetRect(const PWGenericRect<int>& placed) override { rect = placed; }
    PWGenericRect<int> GetDefaultRect() const override { return PWGenericRect<int>::FromSize(0, 0, 186, 204); }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Focus() override { focused = true; }
    bool HasFocus() const override { return focused; }

    bool visible = false;
    bool focused = false;
    PWGenericRect<int> rect = PWGenericRect<int>::FromSize(10, 10, 200, 300);
};

class TestController : public PWNavBottomPaneController {
public:
    void Refresh() override { calls.emplace_back("refresh"); }
    void SaveChanges() override { calls.emplace_back("save"); }
    void EditLostFocus() override { calls.emplace_back("lost focus"); }
    void SaveChangesToScript(PWScriptPaneInterface*) override { calls.emplace_back("save to script"); }
    void SelectionChanged() override { calls.emplace_back("selection"); }
    void SetMessageHandler(PWMessageHandler&) override { calls.emplace_back("handler"); }

    std::vector<std::string> calls;
};

class TestWindowBase : public PWNavigatorWindow {
public:
    int GetSplitterPosition() const override { return splitter; }
    void SetSplitterPosition(int position) override { splitter = position; }
    void HandleTabKey(bool shift) override { tabs.push_back(shift); }
    PWDynamic* GetDynamic() override { return nullptr; }
    PWNavBottomPaneController* GetCurrentController() override { return &controller; }
    void SelectPanel(const std::string& name) override { SetCurrentPanelName(name); }
    void RefreshView() override { ++redraws; }
    PWFloatingPaletteImp* GetImp() const override { return &imp; }

    mutable TestPaletteImp imp;
    TestController controller;
    int splitter = 120;
    int redraws = 0;
    std::vector<bool> tabs;
};

class TestWindow : public PWCustomNavWindow<TestWindowBase> {
public:
    explicit TestWindow(Navigator* navigator) : PWCustomNavWindow(navigator) {}
    void OpenPanel(const std::string& type, bool, bool) override { AddPanel(type, "Opened", 0); }
};

class NavigatorWindowTest : public NavigatorModelTest {
protected:
    NavigatorWindowTest() { window.Show(); }

    TestWindow window{&navigator};
};

TEST_F(NavigatorWindowTest, ShowingObservesTheWindowsNamesAndKeepsItsVisibility) {
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(PWPreference().Get("Navigator Visible", false));
    EXPECT_EQ(window.GetObservedNames().size(), 21U);
    window.StartObserving(&window.controller);
    EXPECT_EQ(window.GetObservedNames().size(), 21U);
    EXPECT_EQ(window.controller.calls.back(), "handler");

    window.SetSplitterPositionAndSave(80);
    EXPECT_EQ(PWNavigatorWindow::LoadSplitterPosition(), 80);
    EXPECT_EQ(PWNavigatorWindow::LoadOpenTab(), "Scenes");
    window.SelectPanel("Tags");
    window.SaveVisibility();
    EXPECT_EQ(PWNavigatorWindow::LoadOpenTab(), "Tags");
}

TEST_F(NavigatorWindowTest, EscapeInAPanesFieldHidesTheNavigatorAndTabMovesWithinThePane) {
    window.StartObserving(&window.controller);
    PWNavigatorWindow::PWNavMessageHandler& handler = *window.GetMessageHandler();
    handler.HandleMessage(PWTabKeyMessage(true));
    EXPECT_EQ(window.tabs, std::vector<bool>{true});
    handler.HandleMessage(PWGenericMessage(kEditLoseFocus));
    EXPECT_EQ(window.controller.calls.back(), "lost focus");
    handler.HandleMessage(PWGenericMessage(kEditEscapeKeyPressed));
    EXPECT_FALSE(window.IsVisible());
    EXPECT_FALSE(PWPreference().Get("Navigator Visible", true));
    // Hidden, it hears nothing.
    window.controller.calls.clear();
    pw::Notifications().PostGenericNotification(kUndoOccurred);
    EXPECT_TRUE(window.controller.calls.empty());
}

TEST_F(NavigatorWindowTest, AnotherScriptsChangeOnlyRedrawsTheView) {
    TestScript other;
    window.controller.calls.clear();
    const int redraws = window.redraws;
    pw::Notifications().PostGenericNotification(kBufferedScriptChanged, &other.script);
    EXPECT_TRUE(window.controller.calls.empty());
    EXPECT_EQ(window.redraws, redraws + 1);

    pw::Notifications().PostGenericNotification(kBufferedTextChanged, &Text());
    EXPECT_EQ(window.controller.calls, (std::vector<std::string>{"selection", "refresh"}));
}

TEST_F(NavigatorWindowTest, LeavingAPaneWhileTheNavigatorHasNoFocusChangesNothing) {
    window.controller.calls.clear();
    pw::Notifications().PostGenericNotification(kPaneDeactivated);
    EXPECT_TRUE(window.controller.calls.empty());
    window.imp.focused = true;
    pw::Notifications().PostGenericNotification(kPaneDeactivated);
    EXPECT_EQ(window.controller.calls, (std::vector<std::string>{"save to script", "refresh"}));
}

TEST_F(NavigatorWindowTest, AFieldOfTheActiveScriptHoldsSavingBack) {
    PWNavigatorPalette::SetInstance(nullptr);
    EXPECT_TRUE(PWNavigator::GetInstance()->IsSaveEnabled());
    TestScript other;
    pw::Notifications().PostGenericNotification(kEditSaveDisabled, &other.script);
    EXPECT_TRUE(window.IsSaveEnabled());
    pw::Notifications().PostGenericNotification(kEditSaveDisabled, &Script());
    EXPECT_FALSE(window.IsSaveEnabled());
    pw::Notifications().PostGenericNotification(kEditSaveEnabled, &Script());
    EXPECT_TRUE(window.IsSaveEnabled());
}

TEST_F(NavigatorWindowTest, TheFilterTimerAppliesTheWholeTextOnceAndKeepsThePanelsFilter) {
    navigator.SetTabFilter("int");
    view->filters.clear();
    PWNavigatorFilterTimeHandler timer;
    Navigator* shared = Navigator::GetInstance();
    shared->SetDelegate(view);
    for (const char* text : {"h", "ho", "hou"}) {
        timer.TextChanged(text);
        scheduler.Advance(100);
    }
    EXPECT_TRUE(view->filters.empty());
    scheduler.Advance(200);
    ASSERT_EQ(view->filters.size(), 1U);
    EXPECT_EQ(view->filters.back().back(), "hou");
    shared->SetDelegate(nullptr);
}

TEST_F(NavigatorWindowTest, TheSearchTextGoesThroughTheNavigatorAndTheOpenedDocumentShowsTheWindow) {
    window.SetSearchText("a.b");
    EXPECT_EQ(view->filters.back(), std::vector<std::string>{"a\\.b"});

    // A window not yet shown follows the opening of a document as it was last left.
    TestWindow fresh(&navigator);
    PWPreference().Save("Navigator Visible", true);
    pw::Notifications().PostGenericNotification(kDocumentOpened);
    EXPECT_TRUE(fresh.IsVisible());
    EXPECT_EQ(fresh.GetObservedNames().size(), 21U);
}

TEST(FloatingPaletteTest, ComesBackOntoTheScreen) {
    using Rect = PWGenericRect<int>;
    const Rect screen = Rect::FromSize(0, 0, 1000, 800);
    const struct {
        Rect stored;
        Rect placed;
    } cases[] = {
        {Rect::FromSize(1200, 100, 200, 300), Rect::FromSize(800, 100, 200, 300)}, // right of the screen
        {Rect::FromSize(-100, 100, 200, 300), Rect::FromSize(0, 100, 200, 300)},   // half off the left
        {Rect::FromSize(50, 50, 1200, 300), Rect::FromSize(0, 50, 1000, 300)},     // wider than the screen
        {Rect::FromSize(10, 10, 200, 300), Rect::FromSize(10, 10, 200, 300)},      // inside
        {Rect::FromSize(10, 900, 200, 300), Rect::FromSize(10, 500, 200, 300)},    // below
    };
    for (const auto& each : cases)
        EXPECT_EQ(PWFloatingPalette::Constrain(each.stored, screen), each.placed);
    EXPECT_EQ(PWFloatingPalette::Constrain(Rect::FromSize(40, 50, 200, 300), Rect()), Rect::FromSize(0, 0, 200, 300));
}

/// A command's menu item, as the window layer would show it.
class TestItem : public PWCommandUIObjectImp {
public:
    void SetText(const std::string& shown) override { text = shown; }
    std::string GetText() const override { return text; }
    void Enable(bool on) override { enabled = on; }
    void SetCheck(bool) override {}
    void SetRadio(bool) override {}
    CommandId GetCommandId() const override { return {}; }

    std::string text;
    bool enabled = false;
};

TEST_F(NavigatorWindowTest, CommandsShowAndHideTheNavigatorUnderTheirMenuTexts) {
    auto item = std::make_shared<TestItem>();
    PWCommandUIObject ui(item);
    auto* installed = new TestWindow(&navigator);
    PWNavigatorPalette::SetInstance(std::unique_ptr<PWNavigatorPalette>(installed));

    PWAppPrefs::GetAppPrefs().SetRibbonShown(false);
    PWShowHideNavigatorCommand showHide;
    EXPECT_TRUE(showHide.Update(ui));
    EXPECT_EQ(item->text, "Show &Navigator");
    EXPECT_TRUE(showHide.Execute());
    EXPECT_TRUE(installed->IsVisible());
    PWAppPrefs::GetAppPrefs().SetRibbonShown(true);
    showHide.Update(ui);
    EXPECT_EQ(item->text, "Hide Navigator");

    PWShowCharacterNavigatorCommand characters;
    EXPECT_TRUE(characters.Execute());
    EXPECT_EQ(installed->GetCurrentPanelName(), "Characters");

    PWShowCustomNavigatorCommand custom;
    EXPECT_TRUE(custom.Execute());
    EXPECT_FALSE(installed->IsVisible());
    CloseWindow();
    custom.Update(ui);
    EXPECT_FALSE(item->enabled);
    PWNavigatorPalette::SetInstance(nullptr);
}

} // namespace
