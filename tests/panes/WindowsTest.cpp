#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "document/PWSPDocument.h"
#include "panes/modes/PWDisplayModeMgr.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSPWindow.h"
#include "panes/windows/PWSplitView.h"
#include "panes/windows/WorkspaceFiles.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/panes/support/PaneTest.h"
#include "tests/panes/support/TwoPanelWindow.h"
#include "text/undo/PWUndoMgr.h"

namespace {

using WindowsTest = ScriptTest;

/// Two script panels, of which the second counts only while the window is split.
struct ScriptPanel : PWView, PWDisplayPane {
    PanelType GetPanelType() const override { return type; }
    PWDisplayPane* GetDisplayPane() const override { return const_cast<ScriptPanel*>(this); }
    void Refresh() override {}
    int GetLayoutMode() const override { return mode; }
    int mode = ScriptLayoutMode::Page;
    PanelType type = PanelType::Script;
};

class Window : public TwoPanelWindow<ScriptPanel> {
public:
    Window() : TwoPanelWindow({}, {}, SplitMode::None) {
        SetSplitView(this);
        ObserveNotifications();
    }

    bool SetPanelType(int panel, PanelType type, int mode) override {
        mPanels[panel - 1].type = type;
        mPanels[panel - 1].mode = mode;
        return true;
    }
    void SwapPanes() override { std::swap(mPanels[0].mode, mPanels[1].mode); }
    int GetFirstPaneSize() const override { return mSize; }
    int GetTotalSize() const override { return 2 * mSize; }
    void SetFirstPaneSize(int size) override { mSize = size; }

    PWCommand Command(CommandId id) { return GetCommandFactory().CreateCommand(id, *this); }

private:
    int mSize = 0;
};

class OneWindow : public PWDisplayMgr {
public:
    explicit OneWindow(Window& window) : mWindow(window) {}
    PWDisplayPane* GetActiveDisplayPane() const override { return mWindow.GetActivePane()->GetDisplayPane(); }
    PWDocument* GetActiveDocument() const override { return elsewhere ? elsewhere : mWindow.GetDocument(); }
    PWSplitView* GetActiveSplitView() const override { return &mWindow; }
    PWTextDisplay* GetTextDisplayOf(const PWDocument&) const override { return display; }
    PWSplitView* GetSplitViewOf(const PWDocument&) const override { return &mWindow; }

    /// Another document, in front of the window's.
    PWDocument* elsewhere = nullptr;
    PWTextDisplay* display = nullptr;

private:
    Window& mWindow;
};

TEST_F(WindowsTest, AnArrangementModifiesItsOwnDocumentAndIsRestoredFromAStream) {
    Window window, other;
    const PWScopedInstance<PWDisplayMgr> displays(std::make_unique<OneWindow>(window));
    EXPECT_FALSE(window.Command(CommandId::SwapPanels).Enabled());
    EXPECT_FALSE(window.Command(CommandId::PageView).Execute());
    EXPECT_FALSE(window.GetDocument()->IsModified());

    window.Command(CommandId::SplitVertically).Execute();
    window.SetFirstPaneSize(300);
    window.ActivatePane(window.GetSecondPane());
    window.Command(CommandId::SpeedView).Execute();
    EXPECT_TRUE(window.GetDocument()->IsModified());
    EXPECT_FALSE(other.GetDocument()->IsModified());

    PWMemObject memory;
    PWOStream out(memory);
    ASSERT_TRUE(window.GetState().Write(out));
    EXPECT_EQ(memory.GetBytes(), std::string_view("Splt\0\0\0\1\1\x2C\0\x22\0\1\0\1\0\0\0\0\0\0\0\1", 24));
    memory.SetPosition(0);
    PWIStream in(memory);
    PWSplitViewState state;
    state.Read(in);
    other.ApplySplitViewState(state);
    EXPECT_EQ(other.GetState(), window.GetState());

    state.split = SplitMode::None;
    EXPECT_FALSE(other.ApplyState(state));
}

TEST_F(WindowsTest, AnotherKindOfViewIsOneStepThatUndoesAndRedoesWhileItsDocumentIsInFront) {
    using Panel = PWSplitViewState::Panel;
    Window window, other;
    auto made = std::make_unique<OneWindow>(window);
    OneWindow& displays = *made;
    const PWScopedInstance<PWDisplayMgr> instance(std::move(made));
    PWUndoMgr& history = *window.GetScript()->GetUndoMgr();
    const auto shown = [&] { return window.GetActivePane()->GetPanel(); };

    ASSERT_TRUE(window.Command(CommandId::SpeedView).Execute());
    EXPECT_FALSE(history.CanUndo()) << "another layout of the script is no step";
    ASSERT_TRUE(window.Command(CommandId::IndexCardsScript).Execute());
    ASSERT_EQ(history.GetUndoCount(), 1);
    EXPECT_EQ(history.GetTopUndoObject()->GetName(), "Change View");

    history.Undo();
    EXPECT_EQ(shown(), (Panel{PanelType::Script, ScriptLayoutMode::Speed}));
    ASSERT_TRUE(history.CanRedo());
    history.Redo();
    EXPECT_EQ(shown(), (Panel{PanelType::IndexCard, 1}));

    // The step names a panel of the window in front; behind another document it does nothing, and is gone.
    displays.elsewhere = other.GetDocument();
    history.Undo();
    EXPECT_EQ(shown(), (Panel{PanelType::IndexCard, 1}));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(WindowsTest, UndoingAChangeOfTheSecondPanelOnceItIsGoneChangesTheFirst) {
    Window window;
    const PWScopedInstance<PWDisplayMgr> instance(std::make_unique<OneWindow>(window));
    window.SetSplitMode(SplitMode::Vertical);
    window.ActivatePane(window.GetSecondPane());
    ASSERT_TRUE(window.Command(CommandId::SceneView).Execute());
    window.SetSplitMode(SplitMode::None);
    window.SetPanelType(PWSplitView::kFirstPanel, PanelType::BeatBoard, 0);
    window.GetScript()->GetUndoMgr()->Undo();
    EXPECT_EQ(window.GetFirstPane()->GetPanel(), (PWSplitViewState::Panel{PanelType::Script, ScriptLayoutMode::Page}));
    EXPECT_EQ(window.GetActivePane(), window.GetFirstPane());
}

TEST_F(WindowsTest, InASharedScriptThePanelTurnedToTheScriptIsTheLocalWritersAndTheBeatBoardClearsIt) {
    Window window;
    auto made = std::make_unique<OneWindow>(window);
    OneWindow& displays = *made;
    const PWScopedInstance<PWDisplayMgr> instance(std::move(made));
    PWSPText& text = *window.GetScript()->GetText();
    auto pane = std::make_unique<TestPane>(text);
    displays.display = pane.get();

    ASSERT_TRUE(window.Command(CommandId::IndexCardsSummary).Execute());
    ASSERT_TRUE(window.Command(CommandId::PageView).Execute());
    EXPECT_EQ(displays.GetSharedTextDisplay(), nullptr) << "a script that no session shares";

    PWSPTextCommandDelegate session;
    text.SetCommandDelegate(&session);
    const PWScopedHandler leave({}, [&text] { text.SetCommandDelegate(nullptr); });
    ASSERT_TRUE(window.Command(CommandId::SpeedView).Execute());
    EXPECT_EQ(displays.GetSharedTextDisplay(), pane.get());
    ASSERT_TRUE(window.Command(CommandId::IndexCardsSummary).Execute());
    EXPECT_EQ(displays.GetSharedTextDisplay(), pane.get()) << "only the Beat Board takes the writer away";
    ASSERT_TRUE(window.Command(CommandId::BeatBoardView).Execute());
    EXPECT_EQ(displays.GetSharedTextDisplay(), nullptr);

    ASSERT_TRUE(window.Command(CommandId::PageView).Execute());
    ASSERT_EQ(displays.GetSharedTextDisplay(), pane.get());
    displays.display = nullptr;
    pane.reset();
    EXPECT_EQ(displays.GetSharedTextDisplay(), nullptr) << "a panel that goes is forgotten";
}

TEST_F(WindowsTest, TheWorkspaceListsTheDocumentsThatHaveFiles) {
    const TemporaryFolder folder;
    const Window first, untitled, last;
    first.GetDocument()->SetFileSpec(PWFileSpec(folder.Write("a.pwx", "")));
    last.GetDocument()->SetFileSpec(PWFileSpec(folder.Write("b.pwx", "")));
    SaveWorkspaceFiles();
    EXPECT_EQ(ReadWorkspaceFiles(), (std::vector{PWFileSpec(folder.Path("a.pwx")), PWFileSpec(folder.Path("b.pwx"))}));
    ClearWorkspaceFiles();
    EXPECT_TRUE(ReadWorkspaceFiles().empty());
}

struct Mode : PWDisplayMode {
    using PWDisplayMode::PWDisplayMode;
    int GetId() const override { return 1; }
    void SaveState() override {}
};

TEST(DisplayModeTest, LeavingAModeRestoresAllThatTheUserHasNotTouched) {
    PWDisplayModeMgr modes;
    std::string restored;
    const PWDisplayMode::RestoreActions actions{
        {"Failing", [] { throw std::runtime_error("expected failure"); }},
        {"Meddling", [&] { modes.DropRestoreAction(PWDisplayModeMgr::kAllModes, "Ruler"), modes.Clear(); }},
        {"Ruler", [&] { restored += "Ruler"; }},
        {"Toolbar", [&] { restored += "Toolbar"; }},
    };
    modes.AddDisplayMode(std::make_unique<Mode>(std::vector<PWDisplayMode::Action>(), actions));
    modes.DropRestoreAction(1, "Toolbar");
    modes.RemoveDisplayMode(2);
    EXPECT_TRUE(modes.IsDisplayModeActive(1));
    modes.Clear();
    EXPECT_EQ(restored, "Ruler");
    EXPECT_TRUE(modes.GetModeIds().empty());
}

} // namespace
