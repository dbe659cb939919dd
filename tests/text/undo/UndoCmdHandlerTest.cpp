#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"
#include "platform/prefs/PWAppPrefs.h"
#include "tables/keys/UndoStrings.h"
#include "tests/text/support/PagedTextTest.h"
#include "text/undo/PWUndoCmdHandler.h"

namespace {

struct MenuItem : PWCommandUIObjectImp {
    void SetText(const std::string& newText) override { text = newText; }
    std::string GetText() const override { return text; }
    void Enable(bool on) override { enabled = on; }
    void SetCheck(bool) override {}
    void SetRadio(bool) override {}
    CommandId GetCommandId() const override { return id; }

    CommandId id = CommandId::Undo;
    std::string text;
    bool enabled = false;
};

class UndoCmdHandlerTest : public PagedTextTest, public PWUndoCmdHandler {
protected:
    PWTextInterface* GetActiveTextInterface() override { return text.get(); }
    PWUndoMgr* GetUndoMgr() override { return &history; }

    MenuItem Updated(CommandId id) {
        const auto item = std::make_shared<MenuItem>();
        item->id = id;
        PWCommandUIObject ui(item);
        UpdateUndoRedoUI(ui);
        return *item;
    }
};

TEST_F(UndoCmdHandlerTest, TheItemsNameTheStepAndOnlyUndoMindsASuspendedText) {
    PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
    const bool ribbonWasShown = prefs.GetRibbonShown();
    prefs.SetRibbonShown(false);
    EXPECT_EQ(Updated(CommandId::Undo).text, strings::kCannotUndo.GetString());
    Type("1\r2");
    Undo();
    EXPECT_EQ(Updated(CommandId::Undo).text, strings::kUndo.GetString() + " " + strings::kUndoTyping.GetString());
    EXPECT_TRUE(Updated(CommandId::Undo).enabled);
    text->SetSuspended(true);
    EXPECT_FALSE(Updated(CommandId::Undo).enabled);
    EXPECT_TRUE(Updated(CommandId::Redo).enabled);
    DisableUndo();
    EXPECT_FALSE(Updated(CommandId::Redo).enabled);
    prefs.SetRibbonShown(ribbonWasShown);
}

TEST_F(UndoCmdHandlerTest, TheRibbonKeepsItsOwnLabels) {
    PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
    const bool ribbonWasShown = prefs.GetRibbonShown();
    prefs.SetRibbonShown(true);
    EXPECT_EQ(Updated(CommandId::Undo).text, "");
    Type("1");
    const MenuItem undo = Updated(CommandId::Undo);
    EXPECT_EQ(undo.text, "");
    EXPECT_TRUE(undo.enabled);
    EXPECT_FALSE(Updated(CommandId::Redo).enabled);
    prefs.SetRibbonShown(ribbonWasShown);
}

} // namespace
