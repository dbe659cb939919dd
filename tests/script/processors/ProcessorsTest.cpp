#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/processors/PWAutoContinuedsProcessor.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class ContinuedsTest : public ScriptTest {
protected:
    /// A speech for each cue; an empty one starts a new scene.
    void LoadCues(std::initializer_list<std::string> cues) {
        Paragraphs paragraphs{{"Scene Heading", "INT. HALL"}};
        for (const std::string& cue : cues) {
            paragraphs.emplace_back(cue.empty() ? "Scene Heading" : "Character", cue);
            paragraphs.emplace_back(cue.empty() ? "Action" : "Dialogue", "Well.");
        }
        Load(paragraphs);
    }

    std::vector<std::string> FlaggedCues() {
        std::vector<std::string> cues;
        for (const PWSPParagraphRun& run : Text().GetParagraphRuns().GetRuns()) {
            if (run.GetAutoContinued())
                cues.push_back(Text().GetText(run.GetParagraphRange(Text())));
        }
        return cues;
    }
};

TEST_F(ContinuedsTest, FlagsACueThatRepeatsTheScenesLastSpeakerAndThenSleeps) {
    LoadCues({"Ann", "ANN (O.S.)", "BOB", "ANN", "ANN (V.O.)", "ANN", "", "ANN", "ann"});
    Idle();
    EXPECT_THAT(FlaggedCues(), ElementsAre("ANN (O.S.)", "ann"));
    EXPECT_TRUE(scheduler.IsAsleep());
    EXPECT_FALSE(History().CanUndo());

    const PWMoreContinued on = Script().GetMoreContinued();
    PWMoreContinued off = on;
    off.SetAutomaticCharacterContinueds(false);
    Script().SetMoreContinued(off);
    EXPECT_THAT(FlaggedCues(), ElementsAre());
    Script().SetMoreContinued(on);
    scheduler.NoteInput();
    Idle();
    EXPECT_EQ(FlaggedCues().size(), 2U);
}

TEST_F(ContinuedsTest, TheCueBeingTypedWaitsButIsPrintedWithItsMark) {
    LoadCues({"ANN", "ann"});
    PutCaret(OffsetOf("ann") + 1);
    Idle();
    EXPECT_THAT(FlaggedCues(), ElementsAre());
    Text().SetOutputState({.printing = true});
    EXPECT_THAT(FlaggedCues(), ElementsAre("ann"));

    Text().SetOutputState({});
    Text().TypeText("x");
    EXPECT_THAT(FlaggedCues(), ElementsAre());
}

TEST_F(ContinuedsTest, EitherSpeakerOfDualDialogueGoesOn) {
    LoadCues({"ANN", "Ann", "BOB", "bob"});
    const int block = Text().InsertDualDialogue(PWRangeSpec(OffsetOf("Ann")), true);
    PutCaret(0);
    Idle();
    const PWEmbeddedDualDialogue dual(&Text(), Text().GetEmbedRefAt(block));
    EXPECT_TRUE(dual.IsContinued(DualColumn::Left));
    EXPECT_FALSE(dual.IsContinued(DualColumn::Right));
    EXPECT_THAT(FlaggedCues(), ElementsAre("bob"));
}

TEST_F(ContinuedsTest, TypedContinuedsBecomeFlagsOnOpening) {
    LoadCues({"ANN", "ANN (CONT'D)", "Ann (CONT’D) (O.S.)"});
    EXPECT_THAT(FlaggedCues(), ElementsAre("ANN", "Ann (O.S.)"));
}

class CastListTest : public ScriptTest {
protected:
    CastListTest() {
        Load({{"Scene Heading", "INT. HALL"},
              {"Cast List", ""},
              {"Character", "ZOE"},
              {"Dialogue", "Hello."},
              {"Character", "AL"},
              {"Dialogue", "Bye."},
              {"Scene Heading", "EXT. YARD"},
              {"Cast List", "(NOBODY)"},
              {"Action", "Rain."}});
        Text().SetActive(true);
        Script().Post(notifications::kCastListSortOrderChanged);
        Idle();
    }

    std::string FirstList() { return Dump().at(1).second; }
};

TEST_F(CastListTest, ListsEachScenesCastInTheScriptsOrder) {
    EXPECT_EQ(Dump().at(1), Paragraph("Cast List", "(AL, ZOE)"));
    EXPECT_EQ(Dump().at(7), Paragraph("Cast List", ""));
    EXPECT_TRUE(scheduler.IsAsleep());

    Script().SetCastListSetting(CastListSortOrder::Appearance);
    Script().Post(notifications::kCastListSortOrderChanged);
    Idle();
    EXPECT_EQ(FirstList(), "(ZOE, AL)");
}

TEST_F(CastListTest, ARewriteJoinsTheTypingAndLeavesTheCaretAndRedoAlone) {
    const Paragraphs before = Dump();
    PutCaret(OffsetOf("\rBye"));
    Text().TypeText("EX");
    Idle();
    EXPECT_EQ(FirstList(), "(ALEX, ZOE)");
    EXPECT_EQ(Text().GetSelectionOffsets().start, OffsetOf("\rBye"));

    History().Undo();
    EXPECT_EQ(Dump(), before);
    Script().SetCastListSetting(CastListSortOrder::Appearance);
    Script().Post(notifications::kCastListSortOrderChanged);
    Idle();
    ASSERT_TRUE(History().CanRedo());
    History().Redo();
    Idle();
    EXPECT_EQ(FirstList(), "(ZOE, ALEX)");
}

} // namespace
