#include "dialogs/reformat/PWReformatDialog.h"
#include "script/PWScript.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/script/support/ScriptState.h"
#include "text/undo/PWUndoMgr.h"

namespace {

class Reformat : public PWReformatDialog {
public:
    explicit Reformat(PWScript& script) : mScript(script) {}

private:
    PWScript* GetScript() const override { return &mScript; }
    PWScript& mScript;
};

using ReformatDialogTest = ScriptTest;

TEST_F(ReformatDialogTest, EachDeletedParagraphIsAStepOfItsOwnThatBringsBackItsScene) {
    Load({{"Scene Heading", "INT. BARN - DAY"},
          {"Action", "Rain."},
          {"Scene Heading", "EXT. YARD - DAY"},
          {"Action", "Mud."}});
    PWScene yard = Script().GetScene(1);
    yard.SetTitle("The yard");
    yard.SetColor(PWColor(65535, 0, 0));
    const Paragraphs before = Dump();
    const std::string state = DescribeState(Text());
    Reformat dialog(Script());
    dialog.GoToParagraphAt(OffsetOf("Rain"));

    dialog.DeleteParagraph();
    dialog.DeleteParagraph();
    EXPECT_EQ(Dump(), (Paragraphs{before[0], before[3]}));
    EXPECT_EQ(History().GetUndoMenuText(), "Undo Typing");
    History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{before[0], before[2], before[3]}));
    History().Undo();
    EXPECT_EQ(DescribeState(Text()), state);
    EXPECT_EQ(Script().GetScene(1).GetTitle(), "The yard");
    EXPECT_EQ(Script().GetScene(1).GetColor().GetColor(), PWColor(65535, 0, 0));
}

} // namespace
