#include "core/input/PWMouseEvent.h"
#include "script/text/PWSPText.h"
#include "tests/panes/support/TestRuler.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/script/support/ScriptFixture.h"

namespace {

// The heights at which the marks lie.
constexpr int kFirstLine = 6;
constexpr int kIndent = 15;
constexpr int kBox = 22;

class RulerTest : public ScriptTest {
protected:
    static PWMouseEvent At(PWPoint point) {
        return {false, false, false, 0, 1, point + PWPoint(TestRuler::kPageLeft, 0)};
    }

    void Drag(PWPoint from, PWPoint to) {
        ASSERT_TRUE(ruler.HandleMouseDown(At(from)));
        ruler.HandleMouseDrag(At(to));
        ruler.HandleMouseUp();
        EXPECT_FALSE(ruler.guideLine);
    }
    /// The first line's, the left and the right, from the page's edge.
    std::array<int, 3> Indents() {
        const PWParagraphDesc format = Text().GetParagraphDesc(PWSelectionRangeSpec());
        return {format.GetLeftIndent() + format.GetFirstIndent(), format.GetLeftIndent(), format.GetRightIndent()};
    }
    std::vector<PWTabStop> Tabs() { return Text().GetTabStops(PWSelectionRangeSpec()); }

    TestRuler ruler{Text()};
};

TEST_F(RulerTest, IndentsSnapToSixteenthsAndKeepAnInchApart) {
    Drag({108, kIndent}, {146, kIndent});
    EXPECT_EQ(Indents(), (std::array{108, 144, 540}));
    Drag({144, kBox}, {180, kBox});
    EXPECT_EQ(Indents(), (std::array{144, 180, 540}));
    Drag({144, kFirstLine}, {0, kFirstLine});
    EXPECT_EQ(Indents(), (std::array{36, 180, 540}));
    Drag({540, kIndent}, {100, kIndent});
    EXPECT_EQ(Indents(), (std::array{36, 180, 252}));

    Drag({252, kIndent}, {253, kIndent});
    EXPECT_EQ(History().GetUndoCount(), 4);
}

TEST_F(RulerTest, TabsAreAddedMovedAndPulledOff) {
    EXPECT_FALSE(ruler.HandleMouseDown(At({288, kFirstLine})));
    EXPECT_FALSE(ruler.HandleMouseDown(At({8, kIndent})));
    Drag({288, kIndent}, {288, kIndent});
    Drag({288, kIndent}, {360, kIndent});
    ASSERT_EQ(Tabs().size(), 1);
    EXPECT_EQ(Tabs()[0].GetPosition(), 360);
    EXPECT_EQ(Tabs()[0].GetType(), PWTabType::Center);

    Drag({360, kIndent}, {360, 100});
    EXPECT_TRUE(Tabs().empty());
    History().Undo();
    EXPECT_EQ(Tabs().size(), 1);
}

TEST_F(RulerTest, TheScaleIsNumberedEvenWithoutDefaultTabs) {
    ruler.tabInterval = 0;
    RecordingGraphics graphics;
    ruler.Paint(graphics);
    EXPECT_EQ(graphics.Drawn().GetTexts(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
}

} // namespace
