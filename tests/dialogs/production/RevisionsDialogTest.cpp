#include "dialogs/production/PWRevDlgAnalytics.h"
#include "dialogs/production/PWRevisionsDialog.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/text/PWSPText.h"
#include "script/ScriptNotifications.h"
#include "tests/core/support/NotificationLog.h"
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
    ASSERT_EQ(dialog.NewRevision(), 4);
    EXPECT_EQ(dialog.GetRevisionList().back().GetName(), sets.at(1).GetName() + "2");
    dialog.GetRevisionList().pop_back();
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
    EXPECT_EQ(dialog.GetActiveRevision(), 2);
    EXPECT_EQ(dialog.MoveRevision(1, 0), 0);
    EXPECT_EQ(dialog.GetActiveRevision(), 2);
    EXPECT_EQ(dialog.MoveRevision(2, 0), 0);
    EXPECT_EQ(dialog.GetActiveRevisionName(), Saved().GetRevisions()->at(0).GetName());
    EXPECT_TRUE(dialog.SetActiveRevision(2));
    EXPECT_EQ(dialog.MoveRevision(0, 3), 2);
    EXPECT_EQ(dialog.GetActiveRevision(), 1);
    EXPECT_TRUE(dialog.SetNextRevision());
    EXPECT_FALSE(dialog.SetNextRevision());
    EXPECT_FALSE(dialog.DeleteRevision(2));
    EXPECT_THROW(dialog.DeleteRevision(3), std::out_of_range);
    EXPECT_TRUE(dialog.DeleteRevision(0));
    dialog.SaveRevisions();

    EXPECT_EQ(Saved().GetRevisionIds(), (std::vector{2, 1}));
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

TEST_F(RevisionsDialogTest, NothingReachesTheScriptBeforeSaving) {
    NotificationLog log({notifications::kDocModified, notifications::kTextChanged});
    const int steps = History().GetUndoCount();
    {
        PWRevisionsDialog dialog(Text());
        dialog.SetRevisionMode(true);
        dialog.SetRevisionPosition(72);
        dialog.SetRevisionsShown(PWRevisionsShown::All);
        dialog.SetShowRevisionPageColor(true);
        dialog.SetActiveRevision(2);
        dialog.NewRevision();
        dialog.GetRevisionList().front().SetName("Pink");
    }
    EXPECT_FALSE(Saved().IsRevisionMode());
    EXPECT_EQ(Saved().GetRevisionPosition(), PWRevisionMgr::kDefaultRevisionPosition);
    EXPECT_EQ(Saved().GetRevisionsShown(), PWRevisionsShown::Active);
    EXPECT_FALSE(Saved().GetShowPageColor());
    EXPECT_EQ(Saved().GetActiveRevisionIndex(), 0);
    EXPECT_EQ(Saved().GetRevisionIds(), (std::vector{1, 2, 3}));
    EXPECT_NE(Saved().GetRevisions()->front().GetName(), "Pink");

    PWRevisionsDialog(Text()).SaveRevisions();
    EXPECT_EQ(History().GetUndoCount(), steps);
    EXPECT_TRUE(log.names.empty());

    PWRevisionsDialog dialog(Text());
    dialog.SetRevisionMode(true);
    dialog.SetRevisionsShown(PWRevisionsShown::LastFull);
    dialog.SaveRevisions();
    EXPECT_TRUE(Saved().IsRevisionMode());
    EXPECT_EQ(Saved().GetRevisionsShown(), PWRevisionsShown::LastFull);
    EXPECT_EQ(History().GetUndoCount(), steps);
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



TEST(RevisionsDialogAnalytics, EachKindOfEventIsToldOnceUnderItsNameAndCategory) {
    PWRevDlgAnalytics analytics;
    analytics.LogEvent(PWRevDlgAnalytics::kAddSet);
    analytics.LogEvent(PWRevDlgAnalytics::kAddSet);
    analytics.LogEvent(PWRevDlgAnalytics::kEditMark);
    for (const int shown : {-1, 5, 0, 4})
        analytics.LogTextAndMarkSelection(shown);
    EXPECT_EQ(analytics.GetPendingEvents(), (std::set<int>{3, 8, 12, 23}));

    const struct {
        int code;
        std::string_view name;
        std::string_view category;
    } cases[] = {{0, "ModeOnOff", "RevisionsDialog"},       {3, "AddSet", "RevisionsDialog"},
                 {9, "TMCollated", "RevisionsDialog"},      {14, "DragReorderSet", "RevisionsDialog"},
                 {15, "EditLabel", "RevisionsEditDialog"},  {20, "StrikethruOnOff", "RevisionsEditDialog"},
                 {23, "EditMark", "RevisionsEditDialog"}};
    for (const auto& [code, name, category] : cases) {
        const auto described = PWRevDlgAnalytics::Describe(code);
        ASSERT_TRUE(described) << code;
        EXPECT_EQ(described->name, name);
        EXPECT_EQ(described->category, category);
    }
    EXPECT_FALSE(PWRevDlgAnalytics::Describe(24));
    EXPECT_FALSE(PWRevDlgAnalytics::Describe(-1));

    analytics.ApplyEvents();
    EXPECT_TRUE(analytics.GetPendingEvents().empty());
}

} // namespace
