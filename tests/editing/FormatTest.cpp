#include "editing/format/PWEngineCommand.h"
#include "editing/script/PWScriptCmdHandler.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "tests/editing/support/MenuItem.h"
#include "tests/script/support/ScriptFixture.h"

namespace {

const Paragraphs kScene{
    {"Scene Heading", "Int. Barn"}, {"Action", "Caf\xC3\xA9 \xC5\x81odz rain."}, {"Action", "Mud."}};

class FormatTest : public ScriptTest {
protected:
    void SetUp() override { Load(kScene); }
    void Run(CommandId id) { EXPECT_TRUE(PWScriptCmdHandler(Script()).HandleCommand(id)); }
    MenuItem Item(CommandId id) {
        return MenuItem::After(id, [&](auto& ui) { PWScriptCmdHandler(Script()).UpdateCommand(ui); });
    }
};

TEST_F(FormatTest, EachFormatTicksItsItemAndIsOneUndoStep) {
    using enum CommandId;
    for (const CommandId id : {Bold, Italic, Underline, DoubleUnderline, Strikeout, Superscript, SmallCaps, AlignCenter,
                               AlignRight, SpacingDouble, SpacingOneAndAHalf, LeadingTight, SpaceBefore3, PageBreak}) {
        SCOPED_TRACE(static_cast<int>(id));
        Select(RangeOf("rain"));
        EXPECT_FALSE(Item(id).checked);
        Run(id);
        EXPECT_TRUE(Item(id).checked);
        ASSERT_EQ(History().GetUndoCount(), 1);
        History().Undo();
        Select(RangeOf("rain"));
        EXPECT_FALSE(Item(id).checked);
    }
}

TEST_F(FormatTest, AStyleSpreadsOverAMixedSelectionAndLeavesAUniformOne) {
    for (const char* bold : {"Caf", "rain"}) {
        Load(kScene);
        Select(RangeOf(bold));
        Run(CommandId::Bold);
        Select({OffsetOf("Caf"), RangeOf("rain").end});
        Run(CommandId::Italic);
        Run(CommandId::Bold);
        EXPECT_TRUE(Item(CommandId::Bold).checked);
        Run(CommandId::Bold);
        EXPECT_FALSE(Item(CommandId::Bold).checked);
        EXPECT_TRUE(Item(CommandId::Italic).checked);
        Run(CommandId::PlainText);
        EXPECT_TRUE(Item(CommandId::PlainText).checked);
    }
}

TEST_F(FormatTest, ToggleCaseChangesAsciiLettersAndNothingElse) {
    Text().GetSceneNumberMgr().SetSceneNumberAt("7", PWTextPosition(0));
    Select(RangeOf("ai"));
    Run(CommandId::Bold);
    const PWRange all(0, OffsetOf("Mud"));
    Select(all);
    Run(CommandId::ToggleCase);
    EXPECT_EQ(Dump(),
              (Paragraphs{{"Scene Heading", "iNT. bARN"}, {"Action", "cAF\xC3\xA9 \xC5\x81ODZ RAIN."}, kScene[2]}));
    EXPECT_EQ(Text().GetSelectionOffsets(), all);
    EXPECT_EQ(Script().GetScene(0).GetSceneNumber(), "7");
    EXPECT_TRUE(Text().GetFontDesc(RangeOf("AI")).HasStyle(PWStyleBits::Bold));
    EXPECT_FALSE(Text().GetFontDesc(RangeOf("ODZ")).HasStyle(PWStyleBits::Bold));
    History().Undo();
    EXPECT_EQ(Dump(), kScene);
}

TEST_F(FormatTest, NumbersOutsideTheRangeAreAskedForAgain) {
    Select(RangeOf("Mud"));
    platform.dialogs->inputs = {"-3", "7"};
    Run(CommandId::SpaceBeforeOther);
    EXPECT_EQ(Text().GetSpaceBeforeLines(RangeOf("Mud")), 7);
    EXPECT_TRUE(Item(CommandId::SpaceBeforeOther).checked);

    platform.dialogs->inputs = {"201", "18"};
    PWScriptCmdHandler(Script()).FontSizeOther();
    EXPECT_FALSE(PWFontSizeMenuCommand(&Text(), "large").Execute());
    EXPECT_EQ(Text().GetFontDesc(RangeOf("Mud")).GetSize(), 18);
}

TEST_F(FormatTest, ASuspendedTextOnlyChangesWhatItShows) {
    Select(RangeOf("Mud"));
    Text().SetSuspended(true);
    Run(CommandId::Bold);
    PWColorMenuCommand(&Text(), PWColor::kWhite).Execute();
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(Item(CommandId::AlignRight).enabled);

    Run(CommandId::ShowInvisibles);
    EXPECT_EQ(Item(CommandId::ShowInvisibles).text, "Hide Invisibles");
    CreateEngineCommand(CommandId::Zoom150, nullptr, &Text()).Execute();
    EXPECT_EQ(Text().GetZoomPercent(), 150);
}

} // namespace
