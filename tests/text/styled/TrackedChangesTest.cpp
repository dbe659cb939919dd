#include "core/scheduling/PWClock.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/text/support/StyledTextTest.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/styled/PWStyleWalker.h"
#include "text/undo/PWUndoRecorder.h"

namespace {

class TrackedChangesTest : public StyledTextTest {
protected:
    static constexpr int kOtherWriter = 2;

    TrackedChangesTest() {
        Fill("abcdef");
        text.SetTrackChanges(true, true);
        document.GetWriterManager().AddWriter({"Other", PWColor::kBlack, "other"});
    }

    void EditAsAWriterWould() {
        Select(1, 3);
        Press(KeyCode::Backspace);
        Select(6, 6);
        Type("XY");
        Press(KeyCode::Backspace);
        Press(KeyCode::LeftArrow);
        Press(KeyCode::LeftArrow);
    }
    [[nodiscard]] std::string Changes() const { return ChangesOf(text); }
    [[nodiscard]] int CountRuns() const {
        int count = 0;
        for (PWStyleWalker run(text, PWDocumentRangeSpec()); run.Current();)
            ++count;
        return count;
    }

    DrivenScheduler clock;
};

TEST_F(TrackedChangesTest, Accept) {
    EditAsAWriterWould();
    EXPECT_EQ(Changes(), "a{-bc}def{+X}");
    EXPECT_EQ(text.AcceptTrackedChanges(PWDocumentRangeSpec()), PWRange(0, 5));
    EXPECT_EQ(Changes(), "adefX");
    EXPECT_FALSE(text.HasTrackedChanges());
}

TEST_F(TrackedChangesTest, RejectAndUndoThat) {
    EditAsAWriterWould();
    text.SetTrackChanges(false, false);
    EXPECT_EQ(Changes(), "abcdef");
    EXPECT_FALSE(text.IsTrackingChanges());
    document.Undo();
    EXPECT_EQ(Changes(), "a{-bc}def{+X}");
}

TEST_F(TrackedChangesTest, KeysStrikeAndMoveOn) {
    Select(3, 3);
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    EXPECT_EQ(Selection(), PWRange(1, 1));
    Select(4, 4);
    Press(KeyCode::ForwardDelete);
    EXPECT_EQ(Selection(), PWRange(5, 5));
    EXPECT_EQ(Changes(), "a{-bc}d{-e}f");
    EXPECT_EQ(document.GetUndoCount(), 2);

    Select(0, 0);
    Press(KeyCode::Backspace);
    Select(6, 6);
    Press(KeyCode::ForwardDelete);
    EXPECT_EQ(Changes(), "a{-bc}d{-e}f");
    EXPECT_EQ(document.GetUndoCount(), 2);
}

TEST_F(TrackedChangesTest, AKeyStrikesAWholeCharacter) {
    Fill("😀😀");
    Press(KeyCode::Backspace);
    EXPECT_EQ(Changes(), "😀{-😀}");
}

TEST_F(TrackedChangesTest, ADeletionTakesNothingFromItsNeighbour) {
    text.InsertTextAt("NEW", PWRangeSpec(3));
    PWFontDesc theirs = PWFontDesc::StyleOn(PWStyleBits::Bold);
    theirs.SetTrackedAdditionNumber(kOtherWriter);
    text.SetFontSpec(theirs, {3, 6});
    text.DeleteText({3, 6});
    clock.Advance(5000);
    text.DeleteText({6, 8});

    PWTrackedMarks marks;
    EXPECT_EQ(text.GetTrackedChangeRangeAt(4, &marks), PWRange(3, 8));
    EXPECT_EQ(marks.deletionTime, PWClock::WallSeconds());
    EXPECT_TRUE(text.GetTrackedChangeRangeAt(1).IsNull());
    EXPECT_FALSE(text.GetFontDesc({6, 8}).HasStyle(PWStyleBits::Bold));
    text.RejectTrackedChanges(PWDocumentRangeSpec());
    EXPECT_EQ(Changes(), "abcdef");
}

TEST_F(TrackedChangesTest, WhatReplacesTextComesAfterIt) {
    const auto expectReplaced = [&](const std::function<void()>& replace) {
        Select(1, 3);
        {
            const PWUndoRecorder step(text, UndoKind::Paste);
            replace();
        }
        EXPECT_EQ(Changes(), "a{-bc}{+XY}def");
        EXPECT_EQ(Selection(), PWRange(5, 5));
        document.Undo();
        EXPECT_EQ(Changes(), "abcdef");
    };
    expectReplaced([&] { Type("XY"); });
    expectReplaced([&] { text.TypeText("XY"); });
    expectReplaced([&] { text.SetText("XY", {1, 3}, true); });
    expectReplaced([&] { EXPECT_EQ(text.ReplaceText("XY", {1, 3}), PWRange(3, 5)); });
    expectReplaced([&] { EXPECT_EQ(text.PasteText(*MakeText("XY"), {1, 3}), PWRange(3, 5)); });
    expectReplaced([&] {
        text.InsertAttributedText(PWAttributedString("XY", {{{0, 2}, PWFontSpec("Arial", 20)}}), {1, 3});
        EXPECT_EQ(text.GetFontDesc({1, 3}).GetSize(), 12);
        EXPECT_EQ(text.GetFontDesc({3, 5}).GetSize(), 20);
    });
}

TEST_F(TrackedChangesTest, APasteOverAWholeParagraphGetsItsOwnMark) {
    Fill("one\rtwo");
    text.PasteScrap(*MakeText("1").get()->CopyToScrap({0, 1}), {0, 4});
    EXPECT_EQ(Changes(), "{-one\r}{+1\r}two");
}

TEST_F(TrackedChangesTest, WhatIsTypedUntrackedIsNobodysChange) {
    // The text is emptied by taking back the writer's own addition, so that only the caret remembers it.
    Fill("");
    Type("X");
    Press(KeyCode::Backspace);
    text.SetTrackChanges(false, true);
    Type("ab");
    EXPECT_EQ(Changes(), "ab");

    // A document whose marks were kept while tracking is off: typing inside them is plain.
    text.SetTrackChanges(true, true);
    Type("XY");
    document.SetTrackingState(TrackingState::Off);
    Select(3, 3);
    Type("z");
    EXPECT_EQ(Changes(), "ab{+X}z{+Y}");
}

TEST_F(TrackedChangesTest, TypingStaysOneRunForAMinute) {
    Type("X");
    clock.Advance(59'000);
    Type("Y");
    EXPECT_EQ(CountRuns(), 2);
    clock.Advance(1000);
    Type("Z");
    EXPECT_EQ(CountRuns(), 3);
}

TEST_F(TrackedChangesTest, AChangeThatRunsPastTheRangeLosesNoText) {
    text.DeleteText({1, 4});
    Select(6, 6);
    Type("XY");
    text.AcceptTrackedChanges({0, 2});
    text.RejectTrackedChanges({5, 7});
    EXPECT_EQ(Changes(), "a{-bcd}ef{+XY}");
    text.RejectTrackedChanges({0, 2});
    EXPECT_EQ(Changes(), "abcdef{+XY}");
}

TEST_F(TrackedChangesTest, StruckTextCanBeLeftOutOfWhatIsRead) {
    text.DeleteText({1, 2});
    text.DeleteText({3, 5});
    EXPECT_EQ(text.GetText(PWDocumentRangeSpec(), {.omitted = OmittedText::PadAtEnd}), "acf   ");
    EXPECT_EQ(text.GetWideText({0, 3}, {.omitted = OmittedText::ZeroWidth}), u"a\u200Bc");
}

} // namespace
