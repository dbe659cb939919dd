#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "tests/panes/support/PaneTest.h"

#include <fmt/format.h>
#include <random>

namespace {

using ScriptKeysTest = PaneTest;

const Paragraphs kSpeech{{"Scene Heading", "INT. BARN"},
                         {"Action", "Rain."},
                         {"Character", "ANN"},
                         {"Parenthetical", "(softly)"},
                         {"Dialogue", "Come in."}};

TEST_F(ScriptKeysTest, KeysAloneWriteASceneThatUndoesAndRedoes) {
    Open({{"Action", ""}});
    PWTypewiseMgr::AddCharacter("AARON", Text());
    Keys("int. barn\nRain.\n\taa");
    EXPECT_TRUE(PWTypewiseMgr::GetInstance()->IsWindowShown());
    Key(KeyCode::RightArrow);
    Keys("\tsoftly\nCome in.");

    const Paragraphs written = Dump();
    ASSERT_EQ(written.size(), 5);
    EXPECT_EQ(Script().GetScene(0).GetHeadingText(), "INT. BARN");
    EXPECT_EQ(written[1], Paragraph("Action", "Rain."));
    EXPECT_EQ(Text().GetText(Text().GetParagraphRangeByNumber(2), kAsDisplayed), "AARON\r");
    EXPECT_EQ(written[3], Paragraph("Parenthetical", "(softly)"));
    EXPECT_EQ(written[4], Paragraph("Dialogue", "Come in."));

    while (History().CanUndo())
        History().Undo();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", ""}}));
    while (History().CanRedo())
        History().Redo();
    EXPECT_EQ(Dump(), written);
}

TEST_F(ScriptKeysTest, TabCyclesAnEmptyParagraph) {
    Open({{"Action", ""}});
    for (const char* element : {"Character", "Transition", "Scene Heading", "Action"}) {
        Keys("\t");
        EXPECT_EQ(Dump(), (Paragraphs{{element, ""}}));
    }
}

TEST_F(ScriptKeysTest, TheElementsMenuTakesALetterOnlyForItself) {
    // The low byte of U+0154 is the "T" of Transition.
    Open({{"Action", ""}});
    Keys("\n");
    ASSERT_TRUE(PWTypewiseMgr::GetInstance()->IsWindowShown());
    Key(PWKey("\u0154"));
    EXPECT_FALSE(PWTypewiseMgr::GetInstance()->IsWindowShown());
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "\u0154"}}));

    Keys("\b\n");
    Key(PWKey("t"));
    EXPECT_EQ(Dump(), (Paragraphs{{"Transition", ""}}));
}

TEST_F(ScriptKeysTest, EnterAndTabDoNothingInsideParagraphsThatAreNotSplit) {
    Open(kSpeech);
    for (const auto& [words, key] : {std::pair{"BARN", KeyCode::Enter},
                                     {"NN", KeyCode::Enter},
                                     {"ftly", KeyCode::Enter},
                                     {"me in", KeyCode::Tab},
                                     {"ain.", KeyCode::Tab}}) {
        Click(OffsetOf(words));
        Key(key);
        EXPECT_EQ(Dump(), kSpeech) << words;
    }
    Click(Text().GetLength());
    Key(KeyCode::Tab, {.control = true});
    Text().SetSuspended(true);
    Keys("\t\nx");
    EXPECT_EQ(Dump(), kSpeech);
}

TEST_F(ScriptKeysTest, BeforeAClosingParenthesisIsTheEnd) {
    for (const char* key : {"\n", "\t"}) {
        Open(kSpeech);
        Click(OffsetOf(")"));
        Keys(key);
        EXPECT_EQ(Dump()[3], kSpeech[3]);
        EXPECT_EQ(Dump()[4], Paragraph("Dialogue", ""));
    }
}

TEST_F(ScriptKeysTest, TabOverASelectionActsFromItsStart) {
    Open({{"Action", ""}, {"Action", "Rain."}});
    Pane().SelectRange(PWRangeSpec(0, Text().GetLength()), true);
    Keys("\t");
    EXPECT_EQ(Dump(), (Paragraphs{{"Character", ""}, {"Character", "Rain."}}));

    Open(kSpeech);
    Pane().SelectRange(PWRangeSpec(OffsetOf("Rain.") + 5, OffsetOf("NN")), true);
    Keys("\t");
    const Paragraphs opened = Dump();
    ASSERT_EQ(opened.size(), kSpeech.size() + 1);
    EXPECT_EQ(opened[1], kSpeech[1]);
    EXPECT_EQ(opened[2].second, "");
    EXPECT_EQ(opened[3], kSpeech[2]);
}

TEST_F(ScriptKeysTest, SpaceOpensTheListAndTheArrowsChooseFromIt) {
    Open({{"Character", ""}});
    PWTypewiseMgr::ReplaceList(Text(), {"ANN", "BEN"}, TypewiseKind::Characters);
    Keys(" ");
    Key(KeyCode::DownArrow);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Dump(), (Paragraphs{{"Character", "BEN"}}));
    EXPECT_FALSE(PWTypewiseMgr::GetInstance()->IsWindowShown());
}

TEST_F(ScriptKeysTest, AngleBracketsStepThroughAlternates) {
    constexpr KeyModifiers kBoth{.control = true, .shift = true};
    Open(kSpeech);
    Click(Text().GetLength());
    EXPECT_FALSE(Key(PWKey(">"), kBoth));
    Text().GetParagraphRuns().CreateRun(PWTextPosition(Caret())).AddAlt(Text());
    Keys("Go.");
    EXPECT_TRUE(Key(PWKey("<"), kBoth));
    EXPECT_EQ(Dump().back().second, "Come in.");
    Key(PWKey(">"), kBoth);
    EXPECT_EQ(Dump().back().second, "Go.");
}

TEST_F(ScriptKeysTest, RandomKeysAndCommandsCanAllBeUndone) {
    using enum KeyCode;
    // Fewer than a history holds.
    constexpr int kSteps = 25;
    const KeyCode special[] = {UpArrow, DownArrow, LeftArrow, RightArrow, Enter,  Backspace, ForwardDelete,
                               Tab,     Escape,    Home,      End,        PageUp, PageDown};
    const CommandId commands[] = {CommandId::Cut,          CommandId::Copy,         CommandId::Paste,
                                  CommandId::DualDialogue, CommandId::Character,    CommandId::SpeedView,
                                  CommandId::PageView,     CommandId::Parenthetical};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        const Paragraphs start = GenerateScreenplay(1, seed);
        Open(start);
        std::mt19937 random(seed);
        Click(static_cast<int>(random() % Text().GetLength()));
        std::string trace = fmt::format("seed {} from {}:", seed, Caret());
        for (int step = 0; step < kSteps; ++step) {
            if (const unsigned kind = random() % 10; kind < 8) {
                const PWKey key =
                    kind < 3 ? PWKey(std::string(1, "abi (."[random() % 6])) : special[random() % std::size(special)];
                const KeyModifiers modifiers{.control = kind == 3, .shift = kind == 4};
                trace +=
                    fmt::format(" {}{}{}", modifiers.control ? "^" : "", modifiers.shift ? "+" : "", key.GetName());
                Key(key, modifiers);
            } else {
                const CommandId command = commands[random() % std::size(commands)];
                trace += fmt::format(" {}", static_cast<int>(command));
                Pane().ExecuteCommand(command);
            }
            ASSERT_EQ(Pane().GetSelection(), Text().GetSelectionOffsets()) << trace;
        }
        while (History().CanUndo())
            History().Undo();
        EXPECT_TRUE(Dump() == start) << trace;
    }
}

} // namespace
