#include "editing/cast/PWNameDatabase.h"
#include "editing/cast/PWReplaceCharacterDlg.h"
#include "script/cast/PWCharacterHighlightList.h"
#include "script/cast/PWTraitManager.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/script/support/ScriptFixture.h"

#include <gmock/gmock.h>

namespace {

class RenameCharacterTest : public ScriptTest {
protected:
    RenameCharacterTest() {
        Load({{"Scene Heading", "INT. WILL'S ROOM - DAY"},
              {"Action", "WILL and Willa wait. Will will not."},
              {"Character", "will (V.O.)"},
              {"Dialogue", "No."},
              {"Action", "Both at once."},
              {"Character", "WILLA"},
              {"Dialogue", "Will!"},
              {"Character", "WILL"},
              {"Dialogue", "What?"}});
        Text().InsertDualDialogue(PWRangeSpec(OffsetOf("WILLA")), true, false);
        Idle();
    }

    std::vector<std::string> Cast() { return PWReplaceCharacterDlg(Script()).GetNames(); }
    std::string Words() { return Text().GetText(Text().GetWholeRange(), {.embedText = EmbedExportMode::Plain}); }
};

TEST_F(RenameCharacterTest, ReplacesTheNameWhereverItIsOneAsOneUndoStep) {
    Script().SetCharacterHighlights(PWCharacterHighlightList({{"WILL", true, PWColor::kBlack}}));
    PWTraitManager& traits = Script().GetTraitManager();
    traits.AddTrait("Age");
    traits.SetTraitValue(PWTraitAttribute("30"), "Age", "WILL");
    const auto age = [&traits](const char* name) { return traits.GetTraitValue(name, "Age"); };
    Select(RangeOf("Both"));
    const PWScriptNoteMgr::Note note = Text().GetScriptNoteMgr()->GetNote(Text().GetScriptNoteMgr()->InsertNote());
    note->SetName("Will's hat");
    note->GetText()->InsertTextAt("Will wears it.", PWRangeSpec(0));
    const auto noteWords = [&note] {
        return note->GetName() + " / " + note->GetText()->GetText(note->GetText()->GetWholeRange());
    };
    // Typewise has learnt the name.
    auto typewise = Text().GetData().GetAdapter(TypewiseKind::Characters);
    AddTypewiseNameIfAbsent("WILL", *typewise);
    const auto offered = [this] { return Text().GetData().GetNames(TypewiseKind::Characters); };
    const std::string before = Words();

    EXPECT_TRUE(PWReplaceCharacterDlg(Script()).Rename("WILL", " robert "));
    EXPECT_EQ(Words(), "INT. ROBERT'S ROOM - DAY\rROBERT and Willa wait. Robert will not.\rROBERT (V.O.)\rNo.\r"
                       "Both at once.\rWILLA\rRobert!\rROBERT\rWhat?");
    EXPECT_TRUE(Text().IsDualDialogueAt(OffsetOf("[]")));
    EXPECT_EQ(Cast(), (std::vector<std::string>{"ROBERT", "WILLA"}));
    EXPECT_TRUE(Script().GetCharacterHighlights().GetHighlight("ROBERT").highlighted);
    EXPECT_EQ(age("ROBERT"), "30");
    EXPECT_EQ(noteWords(), "Robert's hat / Robert wears it.");
    EXPECT_THAT(offered(), testing::AllOf(testing::Contains("ROBERT"), testing::Not(testing::Contains("WILL"))));

    History().Undo();
    EXPECT_EQ(Words(), before);
    EXPECT_EQ(Cast(), (std::vector<std::string>{"WILL", "WILLA"}));
    EXPECT_TRUE(Script().GetCharacterHighlights().GetHighlight("WILL").highlighted);
    // The traits and the notes go back to the name that stands in the script again, and come along on redo.
    EXPECT_EQ(age("WILL"), "30");
    EXPECT_EQ(age("ROBERT"), "");
    EXPECT_EQ(noteWords(), "Will's hat / Will wears it.");
    EXPECT_THAT(offered(), testing::AllOf(testing::Contains("WILL"), testing::Not(testing::Contains("ROBERT"))));
    History().Redo();
    EXPECT_EQ(age("ROBERT"), "30");
    EXPECT_EQ(age("WILL"), "");
    EXPECT_EQ(noteWords(), "Robert's hat / Robert wears it.");
    EXPECT_THAT(offered(), testing::AllOf(testing::Contains("ROBERT"), testing::Not(testing::Contains("WILL"))));
}

TEST_F(RenameCharacterTest, AddsAnEntryForEveryHighlightThatHoldsTheOldNameAndKeepsTheirOwn) {
    const PWColor red(255, 0, 0);
    Script().SetCharacterHighlights(PWCharacterHighlightList({{"WILL", true, red}, {"WILLA", false, red}}));

    EXPECT_TRUE(PWReplaceCharacterDlg(Script()).Rename("WILL", "robert"));
    // WILLA holds WILL but not as a word: it comes again unchanged.
    const PWCharacterHighlightList& stored = Text().GetData().highlights;
    EXPECT_EQ(std::vector<PWCharacterHighlight>(stored.begin(), stored.end()),
              (std::vector<PWCharacterHighlight>{
                  {"WILL", true, red}, {"WILLA", false, red}, {"ROBERT", true, red}, {"WILLA", false, red}}));
}

TEST_F(RenameCharacterTest, WarnsBeforeItMergesTwoCharactersAndKeepsTheHighlightOfTheOneThatStays) {
    Script().SetCharacterHighlights(
        PWCharacterHighlightList({{"WILL", true, PWColor::kBlack}, {"WILLA", false, PWColor::kBlack}}));
    const std::string before = Words();
    platform.dialogs->answers = {DialogResponse::Cancel, DialogResponse::OK};
    PWReplaceCharacterDlg dialog(Script());
    EXPECT_TRUE(dialog.Rename("WILL", " "));
    EXPECT_TRUE(dialog.Rename("WILL", "Will"));
    EXPECT_FALSE(dialog.Rename("WILL", "willa"));
    EXPECT_EQ(Words(), before);

    EXPECT_TRUE(dialog.Rename("WILL", "willa"));
    EXPECT_EQ(Cast(), std::vector<std::string>{"WILLA"});
    EXPECT_FALSE(Script().GetCharacterHighlights().GetHighlight("WILLA").highlighted);
}

TEST(NameDatabaseTest, FindsTheCensusRowsByPrefixInTheirOrder) {
    const TemporaryFolder folder;
    const PWNameDatabase names(folder.Write("names", "MARY   2.629  2.629  1\nMAY BE A NAME\nMARK 0.938 30.1 14\n"
                                                     "LEE 0.1 1.0 2\nMARY 0.009 89.1 699\n"));
    EXPECT_EQ(names.GetCount(), 3);
    EXPECT_EQ(names.LookUp(" ma"), (std::vector<std::string>{"MARY", "MARK"}));
    EXPECT_TRUE(names.LookUp("").empty());
    EXPECT_EQ(PWNameDatabase(folder.Path("missing")).GetCount(), 0);
}

} // namespace
