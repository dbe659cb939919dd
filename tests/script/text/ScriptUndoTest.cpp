#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/script/support/ScriptState.h"
#include "text/undo/PWUndoRecorder.h"

#include <random>

namespace {

class ScriptUndoTest : public ScriptTest {
protected:
    void LoadScenes() {
        Load({{"Scene Heading", "INT. HALL"}, {"Action", "They meet."}, {"Character", "Anna"}, {"Dialogue", "You first."},
              {"Character", "Ben"}, {"Parenthetical", "(shy)"}, {"Dialogue", "No, you."}, {"Scene Heading", "EXT. YARD"},
              {"Character", "Anna"}, {"Dialogue", "Cold."}, {"Character", "Ben"}, {"Dialogue", "Very."}, {"Action", "Snow."}});
        RunAt("INT.").SetNumber("1");
        RunAt("EXT.").SetNumber("2");
        RunAt("No, you").SetBookmark("shy");
        RunAt("Snow").SetBookmark("end");
    }

    PWSPParagraphRun& RunAt(std::string_view words) {
        return Text().GetParagraphRuns().CreateRun(PWTextPosition(OffsetOf(words)));
    }

    /// With the open block folded, which is how every state can be compared.
    std::string FoldedState() {
        Text().EndEditDualDialogue();
        return DescribeState(Text());
    }

    void DoSomething(std::mt19937& random) {
        const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
        const auto someRange = [&] {
            const int start = below(Text().GetLength() + 1);
            const PWRange range(start, std::min(start + below(25), Text().GetLength()));
            return PWRange(OutsideObject(range.start), OutsideObject(range.end));
        };
        constexpr const char* kKeys[] = {"a", "Word ", "\n", "\n", "\t", "\b", "\b\b\b", "\nInt.", "\nCut to:", "\n\tAl\nHi"};
        switch (below(20)) {
        case 0:
        case 1:
        case 2:
            return PutCaret(someRange().start);
        case 3:
            return Select(someRange());
        case 4:
            return Press(KeyCode::ForwardDelete);
        case 5:
            return Press(below(2) ? KeyCode::LeftArrow : KeyCode::DownArrow);
        case 6:
            return static_cast<void>(Text().InsertDualDialogue(PWRangeSpec(someRange().start)));
        case 7:
            if (int offset = 0; Text().FindEmbeddedRef(WalkDirection::Forward, offset).IsValid())
                PutCaret(Text().BeginEditDualDialogue(PWRangeSpec(offset)).end);
            return;
        case 8: {
            const auto scrap = Text().CopyToScrap(someRange());
            const PWUndoRecorder step(Text(), UndoKind::Paste);
            Text().PasteScrap(*scrap, PWSelectionRangeSpec());
            return;
        }
        default:
            return Type(kKeys[below(std::size(kKeys))]);
        }
    }

    int OutsideObject(int offset) {
        return offset - (Text().GetEmbedRefAt(offset) && Text().GetEmbedRefAt(offset) == Text().GetEmbedRefAt(offset - 1));
    }
};

TEST_F(ScriptUndoTest, RandomKeysUndoToTheStartAndRedoToTheEnd) {
    for (unsigned seed = 30; seed < 42; ++seed) {
        SCOPED_TRACE(seed);
        LoadScenes();
        Text().GetScriptNoteMgr()->AddNoteAt(Text().GetScriptNoteMgr()->CreateNote(1), RangeOf("first"));
        Text().InsertDualDialogue(PWRangeSpec(OffsetOf("Anna")), true, false);
        Text().GetRevisionMgr().SetRevisionMode(seed % 3 == 1);
        Tracker().SetTrackingState(seed % 3 == 2 ? TrackingState::On : TrackingState::Off);
        const std::string start = DescribeState(Text());

        std::mt19937 random(seed);
        for (int count = 0; count < 200 && History().GetUndoCount() < 90; ++count)
            DoSomething(random);
        const std::string end = FoldedState();

        const int steps = History().GetUndoCount();
        for (int round = 0; round < 2; ++round) {
            for (int step = 0; step < steps; ++step)
                History().Undo();
            ASSERT_EQ(FoldedState(), start);
            for (int step = 0; step < steps; ++step)
                History().Redo();
            ASSERT_EQ(FoldedState(), end);
        }
    }
}

TEST_F(ScriptUndoTest, AChangeOfParagraphDataAloneIsAStepAndNoChangeIsNone) {
    LoadScenes();
    const std::string start = DescribeState(Text());
    { const PWUndoRecorder step(Script(), undokinds::kSceneTitle); }
    EXPECT_FALSE(History().CanUndo());
    {
        const PWUndoRecorder step(Script(), undokinds::kSceneTitle);
        Script().GetScene(1).SetTitle("The yard");
        RunAt("They").SetBookmark("new");
    }
    const std::string changed = DescribeState(Text());
    History().Undo();
    EXPECT_EQ(DescribeState(Text()), start);
    History().Redo();
    EXPECT_EQ(DescribeState(Text()), changed);

    Text().SetParagraphColor(PWColor::kBlack, RangeOf("They meet"));
    EXPECT_EQ(History().GetUndoCount(), 1);
    Text().SetParagraphColor(PWColor::kBlack, PWDocumentRangeSpec());
    EXPECT_EQ(RunAt("EXT.").GetColor(), PWColor::kBlack);
    History().Undo();
    EXPECT_EQ(RunAt("EXT.").GetColor(), PWColor::kUnset);
}

TEST_F(ScriptUndoTest, RedoGivesTheElementToTheParagraphThatWasEdited) {
    LoadScenes();
    PutCaret(OffsetOf("Snow"));
    Press(PWKey("7"), {.control = true});
    const Paragraphs edited = Dump();
    History().Undo();
    PutCaret(0);
    History().Redo();
    EXPECT_EQ(Dump(), edited);
}

TEST_F(ScriptUndoTest, WorkThatJoinsAStepAfterItsBlockWasFoldedIsUndoneWithIt) {
    LoadScenes();
    const int block = Text().InsertDualDialogue(PWRangeSpec(OffsetOf("Anna")), true, false);
    const std::string start = DescribeState(Text());
    PutCaret(Text().BeginEditDualDialogue(PWRangeSpec(block)).end);
    Type("!");
    PutCaret(0);
    {
        const PWUndoRecorder joined(Text(), UndoKind::Any, true);
        Text().SetText("Hail", RangeOf("Snow"));
    }
    const std::string end = DescribeState(Text());
    ASSERT_EQ(History().GetUndoCount(), 1);
    History().Undo();
    EXPECT_EQ(FoldedState(), start);
    History().Redo();
    EXPECT_EQ(FoldedState(), end);
}

TEST_F(ScriptUndoTest, StepsFollowTheElementsAsTheyAreNowAndNoneBringsBackALostOne) {
    LoadScenes();
    const auto leftIndent = [&](std::string_view words) {
        return Text().GetParagraphDesc(RangeOf(words)).GetLeftIndent();
    };
    {
        const PWUndoRecorder step(Text(), undokinds::kElement);
        Text().ApplyElement(Element("New Act"), RangeOf("Snow"));
    }
    {
        const PWUndoRecorder step(Text(), UndoKind::TextStyle);
        Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Bold), RangeOf("Snow"));
    }

    // A new look or a new name keeps the history, and what it brings back takes the look the elements have now.
    PWElementList elements = Script().GetElementList();
    elements.FindElementByName("Action")->SetLeftIndent(150);
    elements.FindElementByName("New Act")->SetName("Act One");
    Text().ReplaceElementDefinitions(elements, true);
    ASSERT_EQ(History().GetUndoCount(), 2);
    History().Undo();
    History().Undo();
    EXPECT_EQ(Dump().back(), Paragraph("Action", "Snow."));
    EXPECT_EQ(leftIndent("Snow"), 150);
    History().Redo();
    History().Redo();
    EXPECT_EQ(Dump().back(), Paragraph("Act One", "Snow."));

    // Once the element has gone, no undo may give the paragraph back its sheet and centred look.
    elements = Script().GetElementList();
    elements.remove_if([](const PWElement& element) { return element.GetName() == "Act One"; });
    Text().ReplaceElementDefinitions(elements, true);
    const Paragraphs replaced = Dump();
    EXPECT_EQ(replaced.back(), Paragraph("Action", "Snow."));
    while (History().CanUndo()) {
        History().Undo();
        ASSERT_EQ(Dump(), replaced);
    }
    EXPECT_EQ(leftIndent("Snow"), 150);
    EXPECT_EQ(Text().GetParagraphDesc(RangeOf("Snow")).GetAlignment(),
              Element("Action").GetParagraphSpec().GetAlignment());
    EXPECT_FALSE(History().CanRedo());
}

} // namespace
