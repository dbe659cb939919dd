#include "core/PWScopedHandler.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/macros/PWMacroObject.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/ScriptTokens.h"
#include "tests/core/support/ScopedIcuLocale.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/script/support/ScriptState.h"
#include "text/writers/PWWriter.h"

namespace {

using ScriptTypingTest = ScriptTest;

TEST_F(ScriptTypingTest, KeysAloneWriteASceneThatUndoesAndRedoes) {
    const std::string empty = DescribeState(Text());
    Type("Int. Kitchen - Day\nRain falls.\n\tAnna\tquietly\nNot now.\nCut to:");

    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", "Int. Kitchen - Day"},
                                  {"Action", "Rain falls."},
                                  {"Character", "Anna"},
                                  {"Parenthetical", "(quietly)"},
                                  {"Dialogue", "Not now."},
                                  {"Transition", "Cut to:"},
                                  {"Scene Heading", ""}}));
    EXPECT_EQ(Text().GetText(PWDocumentRangeSpec(), kAsDisplayed),
              "INT. KITCHEN - DAY\rRain falls.\rANNA\r(quietly)\rNot now.\rCUT TO:\r");

    const std::string written = DescribeState(Text());
    while (History().CanUndo())
        History().Undo();
    EXPECT_EQ(DescribeState(Text()), empty);
    while (History().CanRedo())
        History().Redo();
    EXPECT_EQ(DescribeState(Text()), written);
}

TEST_F(ScriptTypingTest, IntrosAndTransitionsAreKnownOnATurkishDesktop) {
    // There the capital of i is İ: "int" in capitals is not "INT", nor "fade in" "FADE IN".
    const ScopedIcuLocale turkish("tr", "TR");
    PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
    const PWScopedHandler lowerCase(
        [&, capitals = prefs.GetCapitalizeSentences()] { prefs.SetCapitalizeSentences(capitals); });
    prefs.SetCapitalizeSentences(false);
    Type("int. dock\nrain.\ncut to:ext. pier\nfade in:");
    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", "int. dock"},
                                  {"Action", "rain."},
                                  {"Transition", "cut to:"},
                                  {"Scene Heading", "ext. pier"},
                                  {"Action", "fade in:"},
                                  {"Scene Heading", ""}}));
}

TEST_F(ScriptTypingTest, TabCyclesAnEmptyParagraph) {
    for (const char* element : {"Character", "Transition", "Scene Heading", "Action"}) {
        Type("\t");
        EXPECT_EQ(Dump(), (Paragraphs{{element, ""}}));
    }
    Press(KeyCode::Tab, {.shift = true});
    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", ""}}));
    Press(PWKey("5"), {.control = true});
    EXPECT_EQ(Dump(), (Paragraphs{{"Dialogue", ""}}));
}

TEST_F(ScriptTypingTest, TabFollowsTheElementsRuleForWhatTheParagraphHolds) {
    struct Case {
        Paragraphs before;
        int caret;
        bool shift;
        Paragraphs after;
    };
    const Case cases[] = {
        {{{"Action", "Rain."}}, 5, false, {{"Action", "Rain."}, {"Action", ""}}},
        {{{"Action", ""}}, 0, true, {{"Scene Heading", ""}}},
        {{{"Character", ""}}, 0, true, {{"Action", ""}}},
        {{{"Scene Heading", "INT. HALL"}}, 9, false, {{"Scene Heading", "INT. HALL"}, {"Action", ""}}},
        {{{"Scene Heading", "INT. HALL"}}, 9, true, {{"Scene Heading", "INT. HALL"}, {"Transition", ""}}},
        {{{"Parenthetical", "()"}}, 1, false, {{"Dialogue", ""}}},
        {{{"Dialogue", ""}}, 0, false, {{"Parenthetical", "()"}}},
        {{{"Shot", ""}}, 0, false, {{"Action", ""}}},
        {{{"End of Act", ""}}, 0, false, {{"New Act", ""}}},
        {{{"New Act", ""}}, 0, false, {{"Scene Heading", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.back().first + (c.shift ? " + Shift+Tab" : " + Tab"));
        Load(c.before);
        PutCaret(c.caret);
        Press(KeyCode::Tab, {.shift = c.shift});
        EXPECT_EQ(Dump(), c.after);
    }
}

TEST_F(ScriptTypingTest, KeysReactToWhereTheCaretIs) {
    struct Case {
        Paragraphs before;
        int caret;
        const char* keys;
        Paragraphs after;
    };
    const Case cases[] = {
        {{{"Action", "Into"}}, 4, ".", {{"Action", "Into."}}},
        {{{"Dialogue", "Int"}}, 3, ".", {{"Dialogue", "Int."}}},
        {{{"Action", "Go to"}}, 5, ":", {{"Action", "Go to:"}}},
        {{{"Action", "Fade in"}}, 7, ":", {{"Action", "Fade in:"}, {"Scene Heading", ""}}},
        // Only a colon that closes the line makes it a transition.
        {{{"Action", "He gives in"}}, 2, ":", {{"Action", "He: gives in"}}},
        {{{"Dialogue", "One Two"}}, 4, "\n", {{"Dialogue", "One "}, {"Dialogue", "Two"}}},
        {{{"Character", "Anna"}}, 0, "\nB", {{"Character", ""}, {"Character", "BAnna"}}},
        {{{"Character", "Anna"}, {"Action", "X"}},
         4,
         "\nHi",
         {{"Character", "Anna"}, {"Dialogue", "Hi"}, {"Action", "X"}}},
        {{{"Action", "One Two"}}, 3, "\t", {{"Action", "One Two"}}},
        {{{"Character", "Anna"}, {"Parenthetical", "()"}}, 6, "\b!", {{"Character", "Anna!"}}},
        {{{"Character", ""}, {"Parenthetical", "()"}}, 2, "\b", {{"Character", ""}}},
        {{{"Character", "Anna"}, {"Dialogue", ""}, {"Action", "X"}},
         5,
         "\b!",
         {{"Character", "Anna!"}, {"Action", "X"}}},
        {{{"Action", ""}, {"Character", "Anna"}}, 1, "\b", {{"Character", "Anna"}}},
        {{{"Action", "- One"}}, 5, "\nTwo", {{"Action", "- One"}, {"Action", "- Two"}}},
        {{{"Action", "** One"}}, 6, "\n\nEnd", {{"Action", "** One"}, {"Action", "End"}}},
        {{{"Dialogue", "- One"}}, 5, "\n", {{"Dialogue", "- One"}, {"Action", ""}}},
        // A Parenthetical's own parentheses are typed over, not doubled; a pair inside it is typed as it comes.
        {{{"Parenthetical", "()"}}, 1, "(beat)\n", {{"Parenthetical", "(beat)"}, {"Dialogue", ""}}},
        {{{"Parenthetical", "(beat)"}}, 5, "s)", {{"Parenthetical", "(beats)"}}},
        {{{"Parenthetical", "(to Bo)"}}, 4, "(Al)", {{"Parenthetical", "(to (Al)Bo)"}}},
        {{{"Parenthetical", "(a (b)"}}, 5, ")", {{"Parenthetical", "(a (b))"}}},
        {{{"Action", "()"}}, 1, "()", {{"Action", "(())"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.back().second + " + " + c.keys);
        Load(c.before);
        PutCaret(c.caret);
        Type(c.keys);
        EXPECT_EQ(Dump(), c.after);
        while (History().CanUndo())
            History().Undo();
        EXPECT_EQ(Dump(), c.before);
    }
}

TEST_F(ScriptTypingTest, ANewParagraphHasItsOwnIdentityAndNoneOfTheOldOnesData) {
    Load({{"Scene Heading", "INT. HALL"}, {"Action", "One Two"}});
    Text().GetParagraphRuns().CreateRun(PWTextPosition(0)).SetNumber("7");
    PutCaret(OffsetOf("Two"));
    Type("\n");
    PutCaret(0);
    Type("\n");

    const auto identityAt = [&](int offset) { return Text().GetParagraphDesc(PWRangeSpec(offset)).GetIdentifier(); };
    EXPECT_NE(identityAt(OffsetOf("One")), identityAt(OffsetOf("Two")));
    EXPECT_NE(identityAt(0), identityAt(1));
    EXPECT_EQ(Text().GetParagraphRuns().FindRun(PWTextPosition(1))->GetNumber(), "7");
}

TEST_F(ScriptTypingTest, ShiftEnterBreaksTheLineAndControlShiftBackspaceTakesTheParagraph) {
    Load({{"Dialogue", "One"}, {"Action", "Two"}});
    PutCaret(3);
    Press(KeyCode::Enter, {.shift = true});
    EXPECT_EQ(Dump().size(), 2U);
    EXPECT_EQ(Text().GetLineRange(4).start, 4);
    Press(KeyCode::Backspace, {.control = true, .shift = true});
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Two"}}));
}

TEST_F(ScriptTypingTest, AMacroBringsItsElementsAndWaitsForEnterWhenPreviewed) {
    Load({{"Action", "She goes. ct"}});
    PWMacroObject macro;
    macro.SetText("cut to:");
    macro.SetElement("Transition");
    macro.SetTransition("Scene Heading");
    PutCaretAtEnd();
    Text().ShowMacroPreview(macro, RangeOf(" ct"));
    Type("\n");
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "She goes."}, {"Transition", "CUT TO:"}, {"Scene Heading", ""}}));
    History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "She goes. ct"}}));

    // A Parenthetical's parentheses come from the element; the macro's own pair does not double them.
    Load({{"Character", "ANNA"}});
    macro.SetText("(beat)");
    macro.SetElement("Parenthetical");
    macro.SetTransition("");
    PutCaretAtEnd();
    Text().InsertMacro(macro);
    EXPECT_EQ(Dump(), (Paragraphs{{"Character", "ANNA"}, {"Parenthetical", "(beat)"}}));
}

TEST_F(ScriptTypingTest, ADelegateThatRefusesLeavesTheTextAlone) {
    struct Refuser : PWSPTextCommandDelegate {
        bool ShouldPerform(PWSPText&) override { return false; }
    } refuser;
    Load({{"Action", "Words"}});
    Text().SetCommandDelegate(&refuser);
    Type("a\t");
    Text().DeleteText(PWDocumentRangeSpec());
    Text().ApplyElement(Element("Shot"), PWDocumentRangeSpec());
    EXPECT_EQ(Text().InsertDualDialogue(PWRangeSpec(0)), PWSPText::kRefused);
    Text().SetCommandDelegate(nullptr);
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Words"}}));
}

TEST_F(ScriptTypingTest, ATokenIsWrittenAsItsNameAndItsArguments) {
    const PWRange range(5, 9);
    PWMemObject memory;
    PWOStream stream(memory);
    PWScriptToken(Text(), tokens::kDeleteText, range).Write(stream);
    std::string name;
    int start = 0;
    int end = 0;
    PWIStream written(memory);
    written >> name >> start >> end;
    EXPECT_EQ(name, "DeleteText");
    EXPECT_EQ(PWRange(start, end), range);
    EXPECT_FALSE(written.HasMoreData());
}

TEST_F(ScriptTypingTest, AKeysTokenCarriesTheTypingFontWithItsTrackedAdditionAndTheWritersID) {
    struct Listener : PWSPTextCommandDelegate {
        bool ShouldPerform(PWSPText&) override {
            if (GetRegisteringToken()->GetName() == tokens::kCharTyped) {
                PWMemObject memory;
                PWOStream stream(memory);
                GetRegisteringToken()->Write(stream);
                written = std::string(memory.GetBytes());
            }
            return true;
        }
        std::string written;
    } listener;
    Load({{"Action", "Words"}});
    PutCaretAtEnd();
    Text().SetCommandDelegate(&listener);
    Type("s");
    Text().SetCommandDelegate(nullptr);

    PWMemObject memory(listener.written);
    PWIStream written(memory);
    std::string name;
    bool control = true;
    bool alt = true;
    bool shift = true;
    std::string key;
    PWFontDesc font;
    std::string writer;
    written >> name >> control >> alt >> shift >> key >> static_cast<PWStreamObject&>(font) >> writer;
    EXPECT_EQ(name, "CharTyped");
    EXPECT_FALSE(control || alt || shift);
    EXPECT_EQ(key, "s");
    EXPECT_EQ(font.GetName(), Text().GetFontDesc(PWRange(0, 1)).GetName());
    EXPECT_TRUE(font.IsTrackedAdditionNumberValid());
    EXPECT_TRUE(font.IsTrackedAdditionTimestampValid());
    EXPECT_EQ(writer, PWWriter::GetCurrentWriter().GetID());
    EXPECT_FALSE(written.HasMoreData());
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Wordss"}}));
}

TEST(ScriptCommandDelegateTest, ATrackedSelectionFollowsEdits) {
    const auto adjusted = [](int offset, int delta) {
        return PWSPTextCommandDelegate::AdjustSelectionForEdit({10, 20}, offset, delta);
    };
    EXPECT_EQ(adjusted(10, 3), PWRange(13, 23));
    EXPECT_EQ(adjusted(15, 3), PWRange(10, 23));
    EXPECT_EQ(adjusted(20, 3), PWRange(10, 20));
    EXPECT_EQ(adjusted(5, -8), PWRange(5, 12));
    EXPECT_EQ(adjusted(18, -8), PWRange(10, 18));
    EXPECT_EQ(adjusted(5, -30), PWRange(5, 5));
}

} // namespace
