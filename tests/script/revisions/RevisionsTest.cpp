#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/Restream.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

void AddSets(PWRevisionMgr& revisions, std::initializer_list<int> ids) {
    for (const int id : ids)
        revisions.GetRevisions()->emplace_back().SetId(id);
}

using RevisionsTest = ScriptTest;

TEST_F(RevisionsTest, SetsRankByTheirPlaceAndThereIsAlwaysAnActiveOne) {
    PWRevisionMgr revisions;
    EXPECT_EQ(revisions.GetActiveRevision().GetName(), "Red");
    AddSets(revisions, {3, 7, 5});
    EXPECT_EQ(revisions.GetLaterRevisionId(7, 5), 5);
    EXPECT_EQ(revisions.GetLaterRevisionId(7, 9), 7);
    EXPECT_EQ(revisions.GetLaterRevisionId(8, 9), -1);
    EXPECT_EQ(revisions.GetLastFullDraftIndex(), -1);
    revisions.FindRevision(1)->SetIsFullDraft(true);
    revisions.FindRevision(7)->SetIsFullDraft(true);
    EXPECT_EQ(revisions.GetLastFullDraft()->GetId(), 7);
    revisions.SetActiveRevision(9);
    EXPECT_EQ(revisions.GetActiveRevisionIndex(), 0);
}

TEST_F(RevisionsTest, ACopyHasItsOwnSetsAndALinkedManagerFollows) {
    PWRevisionMgr revisions;
    PWRevisionMgr mirror;
    revisions.Link(&mirror);
    revisions.SetRevisionMode(true);
    EXPECT_EQ(revisions.GetActiveRevision().GetId(), 1);
    EXPECT_TRUE(revisions == mirror);
    EXPECT_THAT(mirror.GetRevisionIds(), ElementsAre(1));

    PWRevisionMgr read = Restream(revisions);
    EXPECT_TRUE(read == revisions);
    PWRevisionMgr copy = revisions;
    copy.GetActiveRevision().SetName("Blue");
    EXPECT_EQ(revisions.FindRevisionByName("Blue"), nullptr);
}

TEST_F(RevisionsTest, ASetTakesOnlyKnownPaperAndARealName) {
    PWRevisionObject set;
    const PWColor salmon(63736, 44718, 36494);
    set.SetPageColor(salmon);
    set.SetPageColor({63736, 44718, 36495});
    EXPECT_EQ(PWRevisionObject::GetIndexFromPageColor(set.GetPageColor()), 7);
    EXPECT_EQ(PWRevisionObject::GetPageColorFromIndex(10), PWColor::kWhite);

    std::string blank = " \t\r";
    EXPECT_FALSE(PWRevisionObject::ValidateName(blank));
    EXPECT_THAT(platform.dialogs->GetMessageTexts(), ElementsAre("Please enter a label."));
}

TEST_F(RevisionsTest, DeletionsFollowEditsAndCountAtTheEndOfTheText) {
    PWDeletionMgr deletions;
    for (const int position : {20, 12, 4, 10, 10})
        deletions.Add(3, position);
    deletions.Add(5, 15);
    deletions.AdjustForEdit(-5, 10);
    deletions.AdjustForEdit(2, 10);
    EXPECT_EQ(Restream(deletions).GetRuns(), (std::vector<PWDeletionRun>{{4, 3}, {10, 3}, {10, 5}, {17, 3}}));
    EXPECT_EQ(deletions.FindRun(5, {10, 10}), PWDeletionRun(10, 5));
    EXPECT_EQ(deletions.FindRun(PWDeletionMgr::kAnyId, {5, 10}), std::nullopt);
    EXPECT_EQ(deletions.GetHighestIdInRange({5, 10}), 5);
    EXPECT_FALSE(deletions.RemoveRuns(5, {0, 10}));

    PWRevisionMgr revisions;
    AddSets(revisions, {5, 3});
    Load({{"Action", std::string(17, 'x')}});
    EXPECT_EQ(deletions.GetHighestRevisionIndexInRange(revisions, {11, 17}), -1);
    deletions.SetText(&Text());
    EXPECT_EQ(deletions.GetHighestRevisionIndexInRange(revisions, {11, 17}), 1);
    EXPECT_FALSE(deletions.ContainsRevisionIndex(revisions, {11, 17}, 0));
}

TEST_F(RevisionsTest, MarksOfTypingAndDeletingUndoAndRedoExactly) {
    Load({{"Action", "One two three."}});
    Text().GetRevisionMgr().SetRevisionMode(true);
    const auto state = [&] {
        std::string marks;
        for (int offset = 0; offset < Text().GetLength(); ++offset)
            marks += std::to_string(Text().GetRevisionMarkOfRange(PWRangeSpec(offset, offset + 1)));
        return std::pair(marks, Script().GetDeletionMgr().GetRuns());
    };
    const auto before = state();
    PutCaret(3);
    Type("!!");
    Select(RangeOf("two "));
    Press(KeyCode::Backspace);
    const auto after = state();
    EXPECT_EQ(after.first, "000110000000");
    EXPECT_THAT(after.second, ElementsAre(PWDeletionRun(6, 1)));

    while (History().CanUndo())
        History().Undo();
    EXPECT_EQ(state(), before);
    while (History().CanRedo())
        History().Redo();
    EXPECT_EQ(state(), after);
}

TEST_F(RevisionsTest, ChangingTheActiveSetIsAStep) {
    PWRevisionMgr& revisions = Text().GetRevisionMgr();
    AddSets(revisions, {8, 9});
    {
        const PWUndoRecorder step(Text(), UndoKind::ActiveRevision);
        revisions.SetActiveRevision(1);
    }
    History().Undo();
    EXPECT_EQ(revisions.GetActiveRevisionIndex(), 0);
    History().Redo();
    EXPECT_EQ(revisions.GetActiveRevisionIndex(), 1);
}

} // namespace
