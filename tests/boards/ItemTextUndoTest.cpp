#include "boards/board/PWDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/undo/PWItemTextUndo.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSplitView.h"
#include "panes/windows/PWView.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// A window of two panes, split or not.
class TwoPanes : public PWSplitView {
public:
    struct Pane : PWView {
        [[nodiscard]] PanelType GetPanelType() const override { return PanelType::Script; }
        [[nodiscard]] PWDisplayPane* GetDisplayPane() const override { return nullptr; }
        void Refresh() override {}
    };

    [[nodiscard]] PWView* GetFirstPane() const override { return &panes[0]; }
    [[nodiscard]] PWView* GetSecondPane() const override { return split ? &panes[1] : nullptr; }
    [[nodiscard]] PWView* GetActivePane() const override { return active; }
    void ActivatePane(PWView* view) override { active = view; }
    bool SetPanelType(int, PanelType, int) override { return true; }
    [[nodiscard]] SplitMode GetSplitMode() const override { return split ? SplitMode::Vertical : SplitMode::None; }
    void SetSplitMode(SplitMode mode) override { split = mode != SplitMode::None; }
    void SwapPanes() override {}
    [[nodiscard]] int GetFirstPaneSize() const override { return 0; }
    [[nodiscard]] int GetTotalSize() const override { return 0; }
    void SetFirstPaneSize(int) override {}

    mutable Pane panes[2];
    PWView* active = nullptr;
    bool split = true;
};

class OneWindow : public PWDisplayMgr {
public:
    explicit OneWindow(TwoPanes& window) : mWindow(window) {}
    [[nodiscard]] PWDisplayPane* GetActiveDisplayPane() const override { return nullptr; }
    [[nodiscard]] PWDocument* GetActiveDocument() const override { return nullptr; }
    [[nodiscard]] PWSplitView* GetActiveSplitView() const override { return &mWindow; }
    [[nodiscard]] PWTextDisplay* GetTextDisplayOf(const PWDocument&) const override { return nullptr; }
    [[nodiscard]] PWSplitView* GetSplitViewOf(const PWDocument&) const override { return &mWindow; }

private:
    TwoPanes& mWindow;
};

class TextListener : public PWDisplayBoardDelegate {
public:
    void WillChangeItemText(PWDisplayBoard&, const PWUUID& id, const std::string& name) override {
        heard.push_back("will " + name + (id == item ? "" : "?"));
    }
    void DidChangeItemText(PWDisplayBoard&, const PWUUID& id, const std::string& name) override {
        heard.push_back("did " + name + (id == item ? "" : "?"));
    }
    PWUUID item;
    std::vector<std::string> heard;
};

class ItemTextUndoTest : public ScriptTest {
protected:
    ItemTextUndoTest() {
        Load({{"Action", ""}});
        board = std::dynamic_pointer_cast<PWDisplayBoard>(Script().GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
        board->AddDelegate(listener);
        const auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        board->AddListItem(beat);
        listener->item = beat->GetUUID();
    }

    /// Types into the script, and ties the step to the card typed in the second pane.
    void TypeInCard() {
        {
            const PWUndoRecorder step(Text(), UndoKind::Typing);
            Text().TypeText("Storm");
        }
        PWSplitViewState state;
        state.activePanel = 2;
        RecordItemTextUndo({state, board, listener->item, "Title"}, Text());
        // The writer has gone on in the first pane since.
        window.active = &window.panes[0];
    }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    TwoPanes window;
    PWScopedInstance<PWDisplayMgr> displays{std::make_unique<OneWindow>(window)};
    std::shared_ptr<PWDisplayBoard> board;
    std::shared_ptr<TextListener> listener = std::make_shared<TextListener>();
};

TEST_F(ItemTextUndoTest, UndoAndRedoBringBackThePaneAndTellTheViews) {
    TypeInCard();
    History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", ""}}));
    EXPECT_EQ(window.active, &window.panes[1]);
    History().Redo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Storm"}}));
    EXPECT_THAT(listener->heard, ElementsAre("will Title", "did Title", "will Title", "did Title"));
}

TEST_F(ItemTextUndoTest, AWindowThatIsNoLongerSplitUndoesInItsFirstPane) {
    TypeInCard();
    window.split = false;
    History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", ""}}));
    EXPECT_EQ(window.active, &window.panes[0]);
    EXPECT_TRUE(History().CanRedo());
}

TEST_F(ItemTextUndoTest, NothingChangesWhenTheCardIsGone) {
    TypeInCard();
    board->RemoveItem(listener->item);
    History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Storm"}}));
    EXPECT_FALSE(History().CanRedo()) << "the step failed before anything changed";
    EXPECT_THAT(listener->heard, testing::IsEmpty());
}

} // namespace
