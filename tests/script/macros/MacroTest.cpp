#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/undo/PWUndoRecorder.h"

namespace {

class MacroTest : public ScriptTest {
protected:
    PWMacroObject& AddMacro(std::string alias, std::string text, std::uint32_t flags = 0) {
        PWMacroObject& macro = Text().GetData().macros.emplace_back();
        macro.SetAlias(std::move(alias));
        macro.SetText(std::move(text));
        macro.SetFlags(flags);
        macro.SetActivateIn(std::string(PWMacroObject::kActivateInAll));
        return macro;
    }
    [[nodiscard]] std::string Typed() { return Dump().front().second; }
    /// Each key in a typing step of its own, as the script window types them.
    void TypeInWindow(std::string_view keys) {
        for (const char key : keys) {
            const PWUndoRecorder step(Text(), UndoKind::Typing);
            Type(std::string_view(&key, 1));
        }
    }
    std::string UndoOnce() {
        History().Undo();
        return Typed();
    }
};

TEST(MacroShortcut, ReadsBackAsItShows) {
    const std::tuple<std::string, std::string, std::string> shortcuts[] = {{"Ctrl+Alt+1", "0111", "Ctrl+Alt+1"},
                                                                           {"Shift+Ctrl+a", "110a", "Ctrl+Shift+A"},
                                                                           {"Alt+F12", "001F12", "Alt+F12"},
                                                                           {"Ctrl++", "010+", "Ctrl++"},
                                                                           {"None", "", ""}};
    for (const auto& [text, code, shown] : shortcuts) {
        PWMacroObject macro;
        macro.SetShortcutCode("111Z");
        macro.SetShortcut(text);
        EXPECT_EQ(macro.GetShortcut(), code);
        EXPECT_EQ(macro.GetShortcutText(), shown);
    }
}

TEST_F(MacroTest, AShortcutPlaysItsMacro) {
    AddMacro("", "Rain").SetShortcut("Shift+F5");
    AddMacro("", "bow").SetShortcut("Ctrl+Alt+B");
    Press(KeyCode::F5);
    Press(KeyCode::F5, {.shift = true});
    Press(PWKey("b"), {.control = true, .alt = true});
    EXPECT_EQ(Typed(), "Rainbow");
}

TEST_F(MacroTest, AnAliasIsReplacedAsItsOptionsSay) {
    const std::string longAlias(40, 'q');
    const std::tuple<std::string, std::uint32_t, std::string, std::string> cases[] = {
        {"brb", 0, "So BRB.", "So later."},
        {"brb", PWMacroMatchCase, "So BRB brb", "So BRB later"},
        {"brb", PWMacroWordOnly, "So abrb brb", "So abrb later"},
        {"été", 0, "So ÉtÉ", "So later"},
        {longAlias, 0, "So " + longAlias + "!", "So later!"},
        {"brb", PWMacroConfirm, "So brbs", "So brbs"},
        {"brb", PWMacroConfirm, "So brb\n", "So later"},
    };
    for (const auto& [alias, flags, keys, expected] : cases) {
        Load({{"Action", ""}});
        AddMacro(alias, "later", flags);
        Type(keys);
        EXPECT_EQ(Typed(), expected) << keys;
    }
}

TEST_F(MacroTest, AnAliasWorksOnlyInItsElements) {
    Load({{"Action", ""}, {"Dialogue", "So brb"}});
    AddMacro("brb", "later").SetActivateIn("Action\xFFShot\xFF");
    Type("So brb");
    PutCaretAtEnd();
    Type(" brb ");
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "So later"}, {"Dialogue", "So brb brb "}}));
}

TEST_F(MacroTest, AnAliasThatAParenthesisEndsIsPlayedBeforeItIsTypedOver) {
    Load({{"Parenthetical", "()"}});
    AddMacro("brb", "later");
    PutCaret(1);
    Type("brb)!");
    EXPECT_EQ(Typed(), "(later)!");
}

TEST_F(MacroTest, AnEmptyMacroLeavesItsAlias) {
    AddMacro("brb", "");
    Type("So brb ");
    EXPECT_EQ(Typed(), "So brb ");
}

TEST_F(MacroTest, UndoGoesBackThroughAMacro) {
    AddMacro("brb", "later");
    Type("So brb now");
    while (History().CanUndo())
        History().Undo();
    EXPECT_EQ(Typed(), "");
    while (History().CanRedo())
        History().Redo();
    EXPECT_EQ(Typed(), "So later now");
}

TEST_F(MacroTest, AnAliasMacroIsAStepOfItsOwnAfterTyping) {
    AddMacro("brb", "later");
    TypeInWindow("So brb");
    ASSERT_EQ(Typed(), "So later");
    EXPECT_EQ(UndoOnce(), "So ");
    EXPECT_EQ(UndoOnce(), "");

    // An alias that a word break completes: the break is typed after the macro, and taken back first.
    Load({{"Action", ""}});
    AddMacro("brb", "later");
    TypeInWindow("So brb. Now");
    ASSERT_EQ(Typed(), "So later. Now");
    EXPECT_EQ(UndoOnce(), "So later");
    EXPECT_EQ(UndoOnce(), "So ");
    EXPECT_EQ(UndoOnce(), "");
    while (History().CanRedo())
        History().Redo();
    EXPECT_EQ(Typed(), "So later. Now");
}

} // namespace
