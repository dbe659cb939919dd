#include "tests/views/support/TextWindowTest.h"

#include "core/ranges/RangeSpecs.h"
#include "tables/keys/NumberedStrings.h"
#include "tests/script/support/PagedScriptTest.h"
#include "views/text/PXRestLayout.h"

#include <QScrollBar>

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

// A line added at the top leaves the scroll bar's range on the estimate of the end, which has not moved, so that the key does
// not wait for the rest. The range is exact once the rest is laid out, without the view moving, and Ctrl+End goes to
// the real end and shows it even before.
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
    EXPECT_EQ(bar.maximum(), before);
    EXPECT_FALSE(IsLaidOut());
    bar.setValue(bar.maximum() / 2);
    const int position = bar.value();
    for (int steps = 0; !IsLaidOut() && steps < kPages; ++steps)
        scheduler.Advance(1000 / static_cast<int>(PXRestLayout::kStepsPerSecond));
    ASSERT_TRUE(IsLaidOut());
    EXPECT_GT(bar.maximum(), before);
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

} // namespace
