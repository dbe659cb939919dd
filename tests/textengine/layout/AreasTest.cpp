#include "tests/textengine/support/LayoutTest.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/layout/Overflow.h"
#include "textengine/view/Coordinates.h"

namespace textengine {
namespace {

using AreasTest = LayoutTest;

TEST_F(AreasTest, ALineMayStraddleAreasThatTouchButNotAGap) {
    Unpaginate();
    Fill(u"one\rtwo\rthree\rfour");
    const Shape touching({Rect{0, 0, 30, 432}, Rect{30, 72, 200, 432}});
    SetAreas(text, {.page = &touching});
    EXPECT_EQ(GetLine(text, 4).rect.TopLeft(), (Point{12, 0}));
    EXPECT_EQ(GetLine(text, 8).rect.TopLeft(), (Point{24, 72}));
    EXPECT_EQ(GetLine(text, 14).rect.TopLeft(), (Point{36, 72}));

    const Shape apart({Rect{0, 0, 30, 432}, Rect{50, 72, 200, 432}});
    SetAreas(text, {.page = &apart});
    EXPECT_EQ(GetLine(text, 8).rect.TopLeft(), (Point{50, 72}));
}

TEST_F(AreasTest, PagesSideBySideAreLaidOutAndHitAcross) {
    SetDocInfo(text, {.flags = DocFlag::PagesSideBySide | DocFlag::FixedBottom, .horizontalPageGap = 18}, true);
    Fill(Repeated(u"line\r", 120));
    EXPECT_EQ(GetPageCount(text), 3);
    EXPECT_EQ(GetLine(text, 5 * 54).rect.TopLeft(), (Point{0, 450}));
    EXPECT_EQ(OffsetAtPoint(text, {18, 450 + 15}), 5 * 55 + 2);
    EXPECT_EQ(OffsetAtPoint(text, {18, 15}), 5 + 2);
}

TEST_F(AreasTest, IndentsAreMeasuredWithinThePageThatHoldsTheParagraph) {
    SetDocInfo(text, {.flags = DocFlag::PagesSideBySide | DocFlag::FixedBottom, .horizontalPageGap = 18}, true);
    Fill(Repeated(u"line\r", 120));
    EXPECT_EQ(GetPageEdgesAt(text, 0), (PageEdges{0, 432}));
    EXPECT_EQ(GetPageEdgesAt(text, 5 * 54), (PageEdges{450, 882}));
}

TEST_F(AreasTest, RescalingChangesAreasAndIndentsButNotTheType) {
    Fill(Repeated(u"some words ", 20));
    Format({0, 1}, {.leftIndent = 36});
    ASSERT_EQ(LineStarts(), (std::vector{0, 55, 110, 165}));
    RescaleText(text, 2, 1, true);
    EXPECT_EQ(LineStarts(), (std::vector{0, 110}));
    EXPECT_EQ(GetLine(text, 110).rect.TopLeft(), (Point{12, 72}));
}

TEST_F(AreasTest, CountsTheCharactersBelowAFixedBottom) {
    text.attributes2.Set(TextAttribute2::CheckOverflow);
    Fill(Repeated(u"line\r", 56));
    EXPECT_EQ(GetOverflow(text), std::nullopt) << "pages repeat";
    SetDocInfo(text, {.flags = DocFlag::FixedBottom}, true);
    EXPECT_EQ(GetOverflow(text), 10);
    Fill(Repeated(u"line\r", 54));
    EXPECT_EQ(GetOverflow(text), std::nullopt);
}

} // namespace
} // namespace textengine
