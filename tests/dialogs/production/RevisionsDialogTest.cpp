#include "dialogs/production/PWRevisionsDialog.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"

namespace {

/// A script with the sets 1 to 3, of which the first is active.
class RevisionsDialogTest : public ScriptTest {
protected:
    RevisionsDialogTest() {
        Load({{"Action", "Rain falls on the roof."}});
        PWRevisionsDialog dialog(Text());
        dialog.NewRevision();
        dialog.NewRevision();
        dialog.SaveRevisions();
    }

    PWRevisionMgr& Saved() { return Text().GetRevisionMgr(); }
};

TEST_F(RevisionsDialogTest, NewSetsHaveNamesAndIdsThatAreFree) {
    const auto& sets = *Saved().GetRevisions();
    EXPECT_EQ(sets.at(2).GetName(), sets.at(1).GetName() + "1");

    PWRevisionsDialog dialog(Text());
    ASSERT_TRUE(dialog.DeleteRevision(1));
    EXPECT_EQ(dialog.NewRevision(), 4);
    dialog.SaveRevisions();

    PWRevisionsDialog again(Text());
    EXPECT_EQ(again.NewRevision(), 2);
    while (again.CanAddRevision())
        again.NewRevision();
    EXPECT_EQ(again.NewRevision(), std::nullopt);
    EXPECT_EQ(again.GetRevisionCount(), 200);
}

TEST_F(RevisionsDialogTest, TheSameSetStaysActiveThroughMovesAndDeletions) {
    PWRevisionsDialog dialog(Text());
    EXPECT_FALSE(dialog.SetPreviousRevision());
    EXPECT_EQ(dialog.MoveRevision(0, 1), 0);
    EXPECT_EQ(dialog.MoveRevision(0, 3), 2);
    EXPECT_FALSE(dialog.SetNextRevision());
    EXPECT_FALSE(dialog.DeleteRevision(2));
    EXPECT_THROW(dialog.DeleteRevision(3), std::out_of_range);
    EXPECT_TRUE(dialog.DeleteRevision(0));
    dialog.SaveRevisions();

    EXPECT_EQ(Saved().GetRevisionIds(), (std::vector{3, 1}));
    EXPECT_EQ(Saved().GetActiveRevision().GetId(), 1);
}

TEST_F(RevisionsDialogTest, ADeletedSetLeavesTheTextOnlyOnSaving) {
    Text().SetRevisionMark(2, RangeOf("Rain"));
    Script().GetDeletionMgr().Add(2, Text().GetLength());
    platform.dialogs->answers = {DialogResponse::Cancel, DialogResponse::OK};

    PWRevisionsDialog dialog(Text());
    EXPECT_FALSE(dialog.DeleteRevision(1));
    EXPECT_TRUE(dialog.DeleteRevision(1));
    EXPECT_EQ(Text().GetRevisionMarkOfRange(RangeOf("Rain")), 2);
    EXPECT_EQ(Script().GetDeletionMgr().GetRuns().size(), 1u);

    dialog.SaveRevisions();
    EXPECT_EQ(Text().GetRevisionMarkOfRange(RangeOf("Rain")), 0);
    EXPECT_TRUE(Script().GetDeletionMgr().GetRuns().empty());
}

TEST_F(RevisionsDialogTest, ChangingTheActiveSetIsOneUndoStep) {
    EXPECT_FALSE(History().CanUndo());
    PWRevisionsDialog dialog(Text());
    dialog.SetActiveRevision(2);
    dialog.SaveRevisions();

    History().Undo();
    EXPECT_EQ(Saved().GetActiveRevisionIndex(), 0);
    History().Redo();
    EXPECT_EQ(Saved().GetActiveRevisionIndex(), 2);
}

} // namespace
