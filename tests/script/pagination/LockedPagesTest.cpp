#include "script/pagination/PWLockedPageMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "tests/script/support/PagedScriptTest.h"
#include "tests/script/support/Restream.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// Three full pages, locked.
class LockedPagesTest : public PagedScriptTest {
protected:
    LockedPagesTest() {
        Load(FillerLines(3 * kLinesPerPage));
        Locks().LockPages();
    }

    PWLockedPageMgr& Locks() { return Text().GetLockedPageMgr(); }
    PWTextPosition At(std::string_view words) { return PWTextPosition(OffsetOf(words)); }

    void AddLines(int offset, int count) {
        PutCaret(offset);
        Text().TypeText(std::string(count, '\r'));
    }

    void Delete(const PWRange& range) {
        const PWUndoRecorder step(Text(), UndoKind::Clear);
        Text().DeleteText(range);
    }
};

TEST_F(LockedPagesTest, OverflowGetsLettersAndKeepsThemWhenLocked) {
    AddLines(OffsetOf("line 60."), kLinesPerPage + 10);
    EXPECT_THAT(PageLabels(), ElementsAre("1", "2", "2A", "2B", "3"));
    EXPECT_EQ(PageStarts().back(), OffsetOf("line 109."));
    EXPECT_EQ(Locks().CountRuns(), 3);
    EXPECT_TRUE(Text().HasLockedPageSuffix(2));

    Locks().LockPages();
    AddLines(OffsetOf("line 107."), kLinesPerPage);
    AddLines(OffsetOf("line 56."), 1);
    AddLines(Text().GetLength(), 2);
    const auto labels = ElementsAre("1", "2", "2aA", "2A", "2B", "2BA", "3", "4");
    EXPECT_THAT(PageLabels(), labels);
    Locks().LockPages();
    EXPECT_THAT(PageLabels(), labels);

    Locks().UnlockPages(false);
    EXPECT_EQ(Locks().GetMaxLockLevel(), 1);
    Locks().UnlockPages(true);
    EXPECT_THAT(PageLabels(), ElementsAre("1", "2", "3", "4", "5", "6"));
}

TEST_F(LockedPagesTest, TheLetterAfterZIsALetter) {
    AddLines(OffsetOf("line 60."), 28 * kLinesPerPage);
    const std::vector<std::string> labels = PageLabels();
    EXPECT_THAT(std::vector(labels.end() - 4, labels.end()), ElementsAre("2Z", "2ZA", "2ZB", "3"));
}

TEST_F(LockedPagesTest, AShortenedPageStaysAndAnEmptiedOneIsMerged) {
    const std::vector<PWPageRun> locked = Locks().GetPageRuns();
    Delete({OffsetOf("line 2."), OffsetOf("line 50.")});
    EXPECT_THAT(PageStarts(), ElementsAre(0, OffsetOf("line 55."), OffsetOf("line 109.")));

    Delete({OffsetOf("line 55."), OffsetOf("line 109.")});
    EXPECT_THAT(PageLabels(), ElementsAre("1-2", "3"));
    EXPECT_EQ(Locks().CountDeletedPagesInRange(Text().GetWholeRange()), 1);
    EXPECT_EQ(Text().ParseNumberLabel("2"), 0);

    History().Undo();
    History().Undo();
    EXPECT_EQ(Locks().GetPageRuns(), locked);
    EXPECT_THAT(PageStarts(), ElementsAre(0, locked[1].position, locked[2].position));
}

TEST_F(LockedPagesTest, NoTwoPagesShareANumber) {
    Locks().InsertLockedPageAt(At("line 70."));
    EXPECT_THAT(PageLabels(), ElementsAre("1", "2", "2A", "3"));
    Locks().RemoveLockedPageAt(At("line 70."));
    Locks().RemoveLockedPageAt(At("line 70."));
    AddLines(Text().GetLength(), 2);
    EXPECT_THAT(PageLabels(), ElementsAre("1", "1A", "3", "4"));
    EXPECT_FALSE(Locks().SetPageNumberAt(At("line 1."), "3"));

    Delete({OffsetOf("line 109."), Text().GetLength()});
    AddLines(Text().GetLength(), 2);
    EXPECT_THAT(PageLabels(), ElementsAre("1-3", "4", "5"));
}

TEST_F(LockedPagesTest, FindsAPageOnlyByItsOwnLabel) {
    AddLines(OffsetOf("line 60."), 10);
    for (const auto& [label, page] : {std::pair{"2", 1}, {"2a", 2}, {"3", 3}, {"2B", -1}, {"9", -1}, {"x", -1}})
        EXPECT_EQ(Text().ParseNumberLabel(label), page) << label;
}

TEST_F(LockedPagesTest, AKeyCannotJoinTwoLockedPages) {
    const Paragraphs before = Dump();
    PutCaret(OffsetOf("line 55."));
    Press(KeyCode::Backspace);
    PutCaret(OffsetOf("line 55.") - 1);
    Press(KeyCode::ForwardDelete);
    EXPECT_EQ(Dump(), before);
    Select(RangeOf("line 55."));
    EXPECT_FALSE(Locks().IsDeletionBlocked(KeyCode::Backspace));
}

TEST_F(LockedPagesTest, AdjustsAndRelocksButNeverMovesTheFirstPage) {
    const auto choose = [](int index) { return [=](const std::vector<std::string>&) { return index; }; };
    Locks().AdjustLockedPage(At("line 50."), choose(0));
    EXPECT_EQ(platform.liaison->beeps, 1);
    Locks().RemoveLockedPageAt(At("line 50."));
    EXPECT_EQ(platform.dialogs->messages.size(), 1U);

    Locks().AdjustLockedPage(At("line 50."), choose(1));
    EXPECT_THAT(PageLabels(), ElementsAre("1", "2", "2A", "3"));
    Locks().RelockPages(At("line 60."));
    EXPECT_THAT(PageLabels(), ElementsAre("1", "2", "3", "4"));
    EXPECT_EQ(Locks().CountRuns(), 4);
}

TEST_F(LockedPagesTest, AnInsertedPageBelongsToTheRevisionThatMadeIt) {
    Text().GetRevisionMgr().SetRevisionMode(true);
    PutCaret(OffsetOf("line 60."));
    Type("new\n\n");
    Locks().LockPages();
    Text().SetRevisionMark(0, PWDocumentRangeSpec());
    EXPECT_THAT((std::array{Text().PageHasAnyRevision(1), Text().PageHasAnyRevision(2), Text().PageHasAnyRevision(3)}),
                ElementsAre(false, true, false));
}

TEST_F(LockedPagesTest, LabelsRunsThatAFileLeftBareAndStreamsThem) {
    PWLockedPageMgr loose;
    loose.SetPageRuns({{0, 11, 0}, {10, 0, 1}, {20, 1, 1}, {-1, 0, 0}, {30, 0, 2}});
    std::vector<std::string> labels;
    for (const PWPageRun& run : loose.GetPageRuns())
        labels.push_back(run.pageNumber);
    EXPECT_THAT(labels, ElementsAre("12", "12A", "12B", "12BA"));
    EXPECT_EQ(Restream(loose).GetPageRuns(), loose.GetPageRuns());
}

} // namespace
