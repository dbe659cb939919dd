#include "textengine/view/Scrolling.h"
#include "textengine/layout/LayoutCache.h"

#include "tests/textengine/support/LayoutTest.h"
#include "textengine/edit/Delete.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/view/Coordinates.h"

namespace textengine {
namespace {

/// A view 100 high on a text 40,008 high.
class ScrollingTest : public LayoutTest {
protected:
    ScrollingTest() {
        Unpaginate();
        text.visibleArea = Shape(Rect{0, 0, 100, 432});
        Fill(Repeated(u"x\r", 3333));
    }

    int Position() const { return GetScrollPosition(text).v; }

    std::shared_ptr<RecordingWindow> window = AttachWindow();
};

TEST_F(ScrollingTest, ValuesReachTheVeryEndAndFollowTheText) {
    const int most = GetScrollValues(text).maximum.v;
    EXPECT_EQ(most, 39'908);
    InsertText(text, u"\r", 0);
    SetScrollValues(text, 0, most, false, DrawMode::Best);
    EXPECT_EQ(Position(), 39'920);
    DeleteSelection(text, OffsetRange{41, text.size});
    EXPECT_TRUE(ScrollValuesChanged(text));
    EXPECT_TRUE(ClampScrollPosition(text, DrawMode::Best));
    EXPECT_EQ(Position(), 22 * 12 - 100);
}

// The range rests on the estimate of the end until so much has changed that the end may have moved far. A paragraph
// that is said to have changed again and again before it is laid out again has changed only once.
TEST_F(ScrollingTest, TheRangeLaysOutTheRestOnlyWhenMuchHasChanged) {
    struct Case {
        const char* what;
        int times;
        OffsetRange range;
        bool layOutBetween;
        bool laysOutTheRest;
    };
    const Case cases[] = {
        {"one line, over and over", 2000, {0, 2}, false, false},
        {"a few distinct characters", 1, {0, 1000}, false, false},
        {"many distinct characters", 1, {0, 1100}, false, true},
        {"one line, laid out again each time", 600, {0, 2}, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        UpdateDocBounds(text, true);
        ASSERT_EQ(FirstStaleOffset(text), std::nullopt);
        for (int time = 0; time < test.times; ++time) {
            InvalidateTextRange(text, test.range.begin, test.range.end);
            if (test.layOutBetween) {
                std::ignore = GetLine(text, 0);
            }
        }
        EXPECT_EQ(GetScrollValues(text).maximum.v, 39'908);
        EXPECT_EQ(FirstStaleOffset(text) == std::nullopt, test.laysOutTheRest);
    }
}

TEST_F(ScrollingTest, ClampingAtTheStartLaysNothingOut) {
    text.layout.Cache().Clear();
    EXPECT_FALSE(ClampScrollPosition(text, DrawMode::Best));
    EXPECT_TRUE(text.layout.Cache().Settled(text).empty());
}

TEST_F(ScrollingTest, ScrollingToTheStartLaysNothingOut) {
    SetScrollValues(text, 0, 500, false, DrawMode::None);
    ASSERT_EQ(Position(), 500);
    text.layout.Cache().Clear();
    SetScrollValues(text, 0, 0, false, DrawMode::Best);
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(window->scrolls.back(), (Point{500, 0}));
    SetScrollValues(text, 0, -20, false, DrawMode::Best);
    EXPECT_EQ(Position(), 0);
    EXPECT_TRUE(text.layout.Cache().Settled(text).empty());
}

TEST_F(ScrollingTest, StepsByLinesAndPagesAndStopsAtTheEnds) {
    EXPECT_EQ(TryScrollInUnits(text, 0, -scrollunit::kPage).v, -96);
    EXPECT_EQ(Position(), 0);
    ScrollByDeltas(text, 0, -5, DrawMode::Best);
    EXPECT_EQ(ScrollInUnits(text, 0, -scrollunit::kLine, DrawMode::Best).v, -7);
    EXPECT_EQ(ScrollByDeltas(text, 30, 500, DrawMode::Best), (Point{12, 0}));
    EXPECT_EQ(window->scrolls, (std::vector<Point>{{-5, 0}, {-7, 0}, {12, 0}}));
    SetScrollValues(text, 0, 50, true, DrawMode::None);
    EXPECT_EQ(Position(), 60);
    ScrollInUnits(text, 0, scrollunit::kWholeWay, DrawMode::None);
    EXPECT_EQ(Position(), 39'908);
}

TEST_F(ScrollingTest, BringsAnOffsetIntoAZoomedView) {
    SetScaling(text, {{}, ScaleWord(200, 100)});
    EXPECT_FALSE(ScrollToOffset(text, 4, 0, 0, false, DrawMode::Best));
    EXPECT_TRUE(ScrollToOffset(text, 6000, 0, 0, false, DrawMode::Best));
    EXPECT_EQ(OffsetToRect(text, 6000, true, true).bottom, 98);
    text.attributes2.Set(TextAttribute2::NoVerticalScroll);
    EXPECT_FALSE(ScrollToOffset(text, 0, 0, 0, false, DrawMode::Best));
}

TEST_F(ScrollingTest, ADragBelowTheViewScrollsIt) {
    TrackMouseSelection(text, {5, 0}, MousePhase::Down);
    TrackMouseSelection(text, {110, 0}, MousePhase::Moved, {}, true);
    EXPECT_EQ(Position(), 12);
    EXPECT_EQ(GetSelection(text), (OffsetRange{0, 20}));
}

TEST_F(ScrollingTest, TheCaretCanKeepItsPlaceInTheView) {
    Fill(Repeated(u"line\r", 200));
    text.docInfo.flags.Set(DocFlag::CaretStaysInView);
    SetSelectionRange(text, 7, 7);
    ScrollByDeltas(text, 0, -120, DrawMode::None);
    EXPECT_EQ(GetSelection(text).begin, 57);
    ScrollToOffset(text, 900, 0, 0, false, DrawMode::None);
    EXPECT_EQ(GetSelection(text).begin, 57);

    Fill(Repeated(u"a line that is wider than the view is\r", 100));
    text.visibleArea = Shape(Rect{0, 0, 100, 200});
    ScrollInUnits(text, 0, scrollunit::kToStart, DrawMode::None);
    SetSelectionRange(text, 35, 35);
    ScrollByDeltas(text, 0, -120, DrawMode::None);
    const Rect caret = PointCaretPosition(text, text.selection.points.front());
    EXPECT_LE(caret.right, 200) << "a caret beyond the view's side comes into it";
    EXPECT_EQ(GetLine(text, GetSelection(text).begin).begin, 10 * 38);
}

/// Texts of pages, as reports and scripts are, that have never been laid out.
class NewTextOfPagesTest : public LayoutTest {
protected:
    NewTextOfPagesTest() { text.visibleArea = Shape(Rect{0, 0, 100, 432}); }
};

// A long new text is shown before it is laid out to its end: its range stands on an estimate from its first stretch,
// close to the real one, which the layout of the rest then gives, and so does the range of its pages where the view
// shows them whole. A short one is laid out whole at once.
TEST_F(NewTextOfPagesTest, TheRangeOfALongNewTextRestsOnAnEstimateOfItsEnd) {
    ASSERT_TRUE(PagesRepeat(text));
    Fill(Repeated(u"a line of words\r", 2000));
    std::ignore = GetScrollValues(text);
    EXPECT_EQ(FirstStaleOffset(text), std::nullopt);

    for (const bool wholePages : {false, true}) {
        SCOPED_TRACE(wholePages ? "whole pages" : "to the last line");
        text.docInfo.flags.Set(DocFlag::ScrollPageBounds, wholePages);
        text.layout.Cache().Clear();
        Fill(Repeated(u"a line of words\r", 20'000));
        const int estimated = GetScrollValues(text).maximum.v;
        ASSERT_NE(FirstStaleOffset(text), std::nullopt);
        EXPECT_LT(*FirstStaleOffset(text), text.size / 2);
        UpdateDocBounds(text, true);
        const int exact = GetScrollValues(text).maximum.v;
        EXPECT_GT(exact, 20'000 * 12 / 2);
        EXPECT_NEAR(estimated, exact, exact / 50);
    }
}

// A long text of pages that has been laid out whole keeps an estimate of its end however much is typed into it without
// its rest being laid out again: the lines laid out near the edits, the rest's lines as they stood, and the lines that
// the characters in between make, paragraph breaks above all. A Return adds a line for one character, and lines that
// have only been said to have changed keep their heights.
TEST_F(NewTextOfPagesTest, TheRangeOfAMuchChangedTextFollowsItsLines) {
    struct Case {
        const char* what;
        std::u16string typed;
        int deleted = 0;
        bool restyled = false;
    };
    const Case cases[] = {
        {"a line of words at the top", Repeated(u"more words\r", 400)},
        {"empty lines at the top", Repeated(u"\r", 3000)},
        {"lines taken away", {}, 16 * 800},
        {"empty lines taken away", {}, 2000},
        {"every line restyled", {}, 0, true},
    };
    // Short lines, then paragraphs that wrap, so that the rest is unlike the start.
    Fill(Repeated(u"a line of words\r", 8000) +
         Repeated(u"a longer line of words that wraps onto a second line when the page is as narrow as it is\r", 2000));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        UpdateDocBounds(text, true);
        const int before = GetScrollValues(text).maximum.v;
        if (test.restyled)
            InvalidateTextRange(text, 0, text.size);
        else if (test.deleted > 0)
            DeleteSelection(text, OffsetRange{16, 16 + test.deleted});
        else
            InsertText(text, test.typed, 16);
        std::ignore = GetLine(text, 0);
        const int estimated = GetScrollValues(text).maximum.v;
        ASSERT_NE(FirstStaleOffset(text), std::nullopt);
        EXPECT_LT(*FirstStaleOffset(text), text.size / 2);
        UpdateDocBounds(text, true);
        const int exact = GetScrollValues(text).maximum.v;
        EXPECT_EQ(exact != before, !test.restyled);
        EXPECT_NEAR(estimated, exact, GetPageOffset(text, 1).v);
    }
}

} // namespace
} // namespace textengine
