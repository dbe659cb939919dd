#include "tests/views/support/TextWindowTest.h"

#include "core/ranges/RangeSpecs.h"
#include "tables/keys/NumberedStrings.h"
#include "tests/script/support/PagedScriptTest.h"
#include "textengine/TextRecord.h"
#include "views/text/PXRestLayout.h"

#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kPages = 30;
constexpr int kLinesPerPage = 54;

class RestLayoutTest : public TextWindowTest {
protected:
    [[nodiscard]] std::string PageCountShown() const {
        return PXCommandRouter::Get().GetState(CommandId::CurrentPage).text.value_or("");
    }

    [[nodiscard]] static std::string PageCountOf(int current, int last) {
        return fmt::format("{}  {}  {}", current, strings::kPageCountOf.GetString(), last);
    }

    [[nodiscard]] bool IsLaidOut() const { return Text().FirstBlockNeedingLayout() == PWStyledText::kNotFound; }
    /// Returns typed at the start of the text one after another, with no pause between them for the rest's layout.
    static void TypeReturnsAtTheTop(PXSPDisplay& window, int count) {
        QTest::keyClick(&window, Qt::Key_Home, Qt::ControlModifier);
        for (int key = 0; key < count; ++key)
            QTest::keyClick(&window, Qt::Key_Return);
        QApplication::processEvents();
    }

    /// Lets the idle steps lay out the rest, at most one for each page.
    void PauseUntilLaidOut(int pages) {
        for (int steps = 0; !IsLaidOut() && steps < pages; ++steps)
            scheduler.Advance(1000 / static_cast<int>(PXRestLayout::kStepsPerSecond));
        ASSERT_TRUE(IsLaidOut());
    }

    /// Counts the characters that each pass of the layout takes in, from the first line that it builds to the last.
    void CountWhatIsLaidOut(int& laidOut) {
        textengine::HookSet& hooks = Text().GetEngineRef().hooks;
        hooks.laidOut = [former = hooks.laidOut, &laidOut](textengine::TextRecord& text,
                                                           const textengine::LayoutChange& change) {
            laidOut += change.range.Length();
            if (former)
                former(text, change);
        };
    }
};

// A line added at the top moves every page break after it. The status bar does not wait for all of that: it counts
// the pages as they stood, and the rest is laid out in steps of idle time, after which the count is exact.
TEST_F(RestLayoutTest, TheStatusBarCountsPagesWithoutLayingOutTheRestAtOnce) {
    PXSPDisplay& window = Open(FillerLines(kPages * kLinesPerPage));
    ASSERT_EQ(Text().CountPages(), kPages);
    ASSERT_EQ(PageCountShown(), PageCountOf(1, kPages));

    Text().SetSelection(PWRangeSpec(0));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(PageCountShown(), PageCountOf(1, kPages));
    EXPECT_FALSE(IsLaidOut());

    int steps = 0;
    for (; !IsLaidOut() && steps < kPages; ++steps)
        scheduler.Advance(1000 / static_cast<int>(PXRestLayout::kStepsPerSecond));
    EXPECT_TRUE(IsLaidOut());
    // One step lays out only a part of the pages.
    EXPECT_GT(steps, 1);
    EXPECT_EQ(PageCountShown(), PageCountOf(1, kPages + 1));
    EXPECT_EQ(Text().CountPages(), kPages + 1);
}

// The label of the selection's end is found before the count, and finding it may lay out the rest: the count is then
// the exact one, never a last page that lies before the selection's.
TEST_F(RestLayoutTest, TheCountIsNeverBelowThePageOfTheSelectionsEnd) {
    PXSPDisplay& window = Open(FillerLines(kPages * kLinesPerPage));
    QTest::keyClick(&window, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    window.verticalScrollBar()->setValue(0);
    PWFontDesc larger;
    larger.SetSize(18);
    Text().SetFontSpec(larger, pw::textinterface::range::DOCUMENT);
    QApplication::processEvents();
    ASSERT_FALSE(IsLaidOut());

    const std::string shown = PageCountShown();
    const int last = Text().CountPages();
    ASSERT_GT(last, kPages);
    EXPECT_EQ(shown, PageCountOf(last, last));
}

// A line added at the top leaves the scroll bar's range on an estimate of the end, so that the key does not wait for
// the rest: the line's page follows the last. Once the rest is laid out the range is exact and the same, without the
// view moving, and Ctrl+End goes to the real end and shows it even before.
TEST_F(RestLayoutTest, TheScrollRangeRestsOnTheEstimateUntilTheRestIsLaidOut) {
    PXSPDisplay& window = Open(FillerLines(kPages * kLinesPerPage));
    QScrollBar& bar = *window.verticalScrollBar();
    const int before = bar.maximum();
    const auto typeALineAtTheTop = [&] {
        QTest::keyClick(&window, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&window, 'x');
        QTest::keyClick(&window, Qt::Key_Return);
        QApplication::processEvents();
        // As the status bar does when it refreshes: the count starts the rest's layout.
        std::ignore = PageCountShown();
    };

    typeALineAtTheTop();
    const int estimated = bar.maximum();
    EXPECT_GT(estimated, before);
    EXPECT_FALSE(IsLaidOut());
    bar.setValue(bar.maximum() / 2);
    const int position = bar.value();
    PauseUntilLaidOut(kPages);
    EXPECT_EQ(bar.maximum(), estimated);
    EXPECT_EQ(bar.maximum(), Text().GetScrollMaximum().y);
    EXPECT_EQ(bar.value(), position);

    typeALineAtTheTop();
    ASSERT_FALSE(IsLaidOut());
    QTest::keyClick(&window, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    const int end = Text().GetTextLength();
    EXPECT_EQ(Text().GetSelectionOffsets().start, end);
    const PWScopedHandler loan = window.BorrowText();
    const PWRect view = Text().GetViewRect();
    const PWRect last = Text().GetLineRectAt(end);
    EXPECT_TRUE(view.y <= last.y && last.GetBottom() <= view.GetBottom())
        << last.y << " not within " << view.y << ".." << view.GetBottom();
}

// However long the writer types without a pause, no key lays out more than the lines around it: the scroll bar's range
// keeps an estimate of the end, grown with the text, and once the writer pauses it is the whole layout's.
TEST_F(RestLayoutTest, NoKeyOfALongSittingWithoutAPauseLaysOutTheRest) {
    constexpr int kLongPages = 100;
    constexpr int kKeys = 2000;
    PXSPDisplay& window = Open(FillerLines(kLongPages * kLinesPerPage));
    QScrollBar& bar = *window.verticalScrollBar();
    ASSERT_EQ(Text().CountPages(), kLongPages);
    const int before = bar.maximum();
    const int charactersPerPage = Text().GetTextLength() / kLongPages;

    int laidOut = 0;
    CountWhatIsLaidOut(laidOut);

    QTest::keyClick(&window, Qt::Key_Home, Qt::ControlModifier);
    int most = 0;
    int worstKey = -1;
    for (int key = 0; key < kKeys; ++key) {
        laidOut = 0;
        if (key % 25 == 24)
            QTest::keyClick(&window, Qt::Key_Return);
        else
            QTest::keyClick(&window, 'x');
        QApplication::processEvents();
        std::ignore = PageCountShown();
        if (laidOut > most) {
            most = laidOut;
            worstKey = key;
        }
    }
    // The view shows less than a page, but a pass runs on from the first line that it builds to the last: a few pages.
    EXPECT_LT(most, 5 * charactersPerPage) << "key " << worstKey << " of " << kKeys;
    EXPECT_FALSE(IsLaidOut());
    // The text has grown by more than three pages, and so has the estimate.
    EXPECT_GT(bar.maximum(), before);

    PauseUntilLaidOut(kLongPages);
    EXPECT_EQ(bar.maximum(), Text().GetScrollMaximum().y);
    EXPECT_GT(Text().CountPages(), kLongPages);
}

// While the range rests on an estimate that many characters have moved, dragging the bar to its end reaches the real
// end, which lies well below the estimate when the characters were short lines.
TEST_F(RestLayoutTest, DraggingTheBarToItsEndShowsTheEndWhileTheRangeIsAnEstimate) {
    PXSPDisplay& window = Open(FillerLines(kPages * kLinesPerPage));
    QScrollBar& bar = *window.verticalScrollBar();
    // More lines at the top than the estimate of the end was ever kept through before.
    TypeReturnsAtTheTop(window, 1100);
    ASSERT_FALSE(IsLaidOut());

    bar.setValue(bar.maximum());
    QApplication::processEvents();
    // The end is the last page's, whose blank foot the view shows below the last line.
    std::ignore = Text().CountPages();
    EXPECT_EQ(bar.value(), Text().GetScrollMaximum().y);
    EXPECT_EQ(bar.maximum(), bar.value());
}

// Returns typed without a pause each add a line for one character. The range follows the lines, not the characters, so
// that it already reaches the real end, where Page Down takes the caret, and the pause leaves the thumb where it was.
TEST_F(RestLayoutTest, ManyReturnsTypedWithoutAPauseKeepTheRangeAtTheEnd) {
    PXSPDisplay& window = Open(FillerLines(kPages * kLinesPerPage));
    QScrollBar& bar = *window.verticalScrollBar();
    TypeReturnsAtTheTop(window, 1100);
    ASSERT_FALSE(IsLaidOut());
    const int estimated = bar.maximum();

    const int end = Text().GetTextLength();
    for (int key = 0; key < 4 * kPages && Text().GetSelectionOffsets().start < end; ++key)
        QTest::keyClick(&window, Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_EQ(Text().GetSelectionOffsets().start, end);
    EXPECT_EQ(bar.maximum(), estimated);
    PauseUntilLaidOut(2 * kPages);
    EXPECT_EQ(bar.maximum(), Text().GetScrollMaximum().y);
    EXPECT_EQ(bar.maximum(), estimated);
}

// A long script just opened is shown before it is laid out to its end, in each window of a split. The scroll bars'
// range and the status bar's count are its pages as estimated from the first stretch, not only the pages laid out so
// far, and keys typed at its top before any pause lay out their own pages, not that stretch again. Once the pause has
// laid out the rest, both windows have the exact range, not only the one whose status bar counted the pages.
TEST_F(RestLayoutTest, ALongScriptJustOpenedHasTheRangeOfAllItsPagesInEachWindow) {
    constexpr int kLongPages = 200;
    PXSPDisplay& first = Open(FillerLines(kLongPages * kLinesPerPage));
    PXSPDisplay& second = AddWindow();
    ASSERT_FALSE(IsLaidOut());
    // The status bar counts the pages to the same end.
    const int countedAtOpen = Text().CountPageAreas(false);
    const int charactersPerPage = Text().GetTextLength() / kLongPages;
    int laidOut = 0;
    CountWhatIsLaidOut(laidOut);

    first.SetFocus();
    QTest::keyClick(&first, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    const int opened = first.verticalScrollBar()->maximum();
    int most = 0;
    for (int key = 0; key < 20; ++key) {
        laidOut = 0;
        QTest::keyClick(&first, key % 2 == 0 ? Qt::Key_X : Qt::Key_Return);
        QApplication::processEvents();
        std::ignore = PageCountShown();
        most = std::max(most, laidOut);
    }
    EXPECT_LT(most, 5 * charactersPerPage);
    ASSERT_FALSE(IsLaidOut());
    const int typed = first.verticalScrollBar()->maximum();
    EXPECT_EQ(second.verticalScrollBar()->maximum(), typed);

    PauseUntilLaidOut(kLongPages);
    const int exact = first.verticalScrollBar()->maximum();
    EXPECT_EQ(exact, Text().GetScrollMaximum().y);
    // The window whose status bar started the layout and the other one of the split both take the exact range.
    for (PXSPDisplay* window : {&first, &second}) {
        const PWScopedHandler loan = window->BorrowText();
        EXPECT_EQ(window->verticalScrollBar()->maximum(), Text().GetScrollMaximum().y);
    }
    ASSERT_NE(typed, exact) << "the estimate was exact, so the pause had nothing to correct";
    EXPECT_NEAR(opened, exact, exact / 50);
    EXPECT_NEAR(typed, exact, exact / 50);
    EXPECT_NEAR(countedAtOpen, kLongPages, kLongPages / 50);
    EXPECT_EQ(PageCountShown(), PageCountOf(1, Text().CountPages()));
}

} // namespace
