#include "tests/views/support/TextWindowTest.h"

#include "core/ranges/RangeSpecs.h"
#include "tables/keys/NumberedStrings.h"
#include "tests/script/support/PagedScriptTest.h"
#include "views/text/PXRestLayout.h"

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

} // namespace
