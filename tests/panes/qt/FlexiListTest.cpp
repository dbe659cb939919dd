// The list of equal cells under the scene panes: how its cells tile the width, its selection, and where a drag
// over it marks the insertion point.

#include "panes/qt/PXFlexiList.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "tests/core/support/DrivenScheduler.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class TestList : public PXFlexiList {
public:
    TestList() {
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        resize(100, 300);
        show();
    }

    using PXFlexiList::DragOver;
    using PXFlexiList::IsAutoScrolling;
    using PXFlexiList::UpdateAutoScroll;
    std::vector<int> drawn;
    int selectionChanges = 0;

protected:
    void DrawCell(int index, PWGraphics& /*graphics*/, const PWPoint& /*size*/) override { drawn.push_back(index); }
    void SelectionChanged() override { ++selectionChanges; }
};

class FlexiList : public testing::Test {
protected:
    PWScopedInstance<PWGraphicsFactory> graphics{std::make_unique<PXGraphicsFactory>()};
    TestList list;
};

TEST_F(FlexiList, CellsTileTheWidthInRows) {
    list.SetColumnCount(3);
    list.SetRowHeight(50);
    list.SetCellCount(10);
    EXPECT_EQ(list.GetRowCount(), 4);
    EXPECT_EQ(list.GetCellRect(0), PWRect::FromSize(0, 0, 33, 50));
    EXPECT_EQ(list.GetCellRect(1), PWRect::FromSize(33, 0, 33, 50));
    EXPECT_EQ(list.GetCellRect(2), PWRect::FromSize(66, 0, 34, 50));
    EXPECT_EQ(list.GetCellRect(9), PWRect::FromSize(0, 150, 33, 50)) << "the first cell of row 4";

    EXPECT_EQ(list.HitTest({70, 60}), 5);
    EXPECT_EQ(list.HitTest({50, 160}), -1) << "slot 10 holds no cell";
    list.SetRowHeight(0);
    EXPECT_EQ(list.HitTest({1, 1}), -1);
}

TEST_F(FlexiList, PaintsOnlyTheCellsThatItHas) {
    list.SetColumnCount(3);
    list.SetRowHeight(50);
    list.SetCellCount(10);
    list.drawn.clear();
    list.SetBackgroundColor(PWColor::Gray(0x4444));
    const QImage picture = list.viewport()->grab().toImage();
    EXPECT_THAT(list.drawn, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    // The slots after the last card show the ground, as the rows below do: they were white on a night ground.
    EXPECT_EQ(picture.pixelColor(50, 175), QColor(0x44, 0x44, 0x44)) << "slot 10";
    EXPECT_EQ(picture.pixelColor(80, 175), QColor(0x44, 0x44, 0x44)) << "slot 11";
    EXPECT_EQ(picture.pixelColor(10, 175), QColor(Qt::white)) << "card 9";
}

TEST_F(FlexiList, SelectionKeepsItsAnchorFirstAndItsCurrentCellLast) {
    list.SetCellCount(20);
    list.Select(7);
    list.ExtendSelectionTo(3);
    EXPECT_THAT(list.GetSelection(), ElementsAre(7, 6, 5, 4, 3));
    EXPECT_EQ(list.GetAnchorCell(), 7);
    EXPECT_EQ(list.GetCurrentCell(), 3);

    list.ToggleCell(5);
    EXPECT_THAT(list.GetSelection(), ElementsAre(7, 6, 4, 3));
    list.ToggleCell(12);
    EXPECT_EQ(list.GetCurrentCell(), 12);
    list.SelectRange(5, 2);
    EXPECT_TRUE(list.GetSelection().empty());
    list.ExtendSelectionTo(4);
    EXPECT_THAT(list.GetSelection(), ElementsAre(4)) << "with nothing selected, just the cell";
    EXPECT_EQ(list.selectionChanges, 6);
}

TEST_F(FlexiList, ADragInOneColumnMarksTheNearerGap) {
    list.SetRowHeight(40);
    list.SetCellCount(5);
    list.DragOver({10, 45}, false);
    EXPECT_EQ(list.GetInsertBeforeCell(), 0);
    EXPECT_EQ(list.GetInsertAfterCell(), 1);
    list.DragOver({10, 75}, false);
    EXPECT_EQ(list.GetInsertBeforeCell(), 1);
    EXPECT_EQ(list.GetInsertAfterCell(), 2);
    list.DragOver({10, 290}, false);
    EXPECT_EQ(list.GetInsertBeforeCell(), 4) << "below the last cell: after it";
    EXPECT_EQ(list.GetInsertAfterCell(), 5);
}

TEST_F(FlexiList, TheInsertionBarLiesAtTheTopOfTheCellAfterTheGapOrBelowTheLastCell) {
    list.SetRowHeight(40);
    list.SetCellCount(3);
    const QColor bar(0xEB, 0x62, 0x7B);
    const auto rows = [&] {
        const QImage shown = list.viewport()->grab().toImage();
        std::vector<int> barred;
        for (int y = 0; y < 130; ++y)
            if (shown.pixelColor(50, y) == bar)
                barred.push_back(y);
        return barred;
    };
    list.DragOver({10, 30}, false);
    ASSERT_EQ(list.GetInsertAfterCell(), 1);
    EXPECT_THAT(rows(), ElementsAre(40, 41)) << "one bar, two pixels high, at the top of cell 1";
    list.DragOver({10, 110}, false);
    ASSERT_EQ(list.GetInsertAfterCell(), 3);
    EXPECT_THAT(rows(), ElementsAre(120, 121)) << "just below the last cell";
}

TEST_F(FlexiList, ADraggedCardMarksNoGapBesideItself) {
    list.SetColumnCount(4);
    list.SetRowHeight(60);
    list.SetCellCount(8);
    list.Select(1);
    // The left half of card 2 touches card 1, the one dragged: the mark moves to card 2's other side.
    list.DragOver({52, 10}, true);
    EXPECT_EQ(list.GetInsertBeforeCell(), 2);
    EXPECT_EQ(list.GetInsertAfterCell(), 3);
    list.DragOver({30, 10}, true);
    EXPECT_EQ(list.GetInsertBeforeCell(), PXFlexiList::kNoCellBefore) << "over the dragged card itself";
    EXPECT_EQ(list.GetInsertAfterCell(), PXFlexiList::kNoCellAfter);

    list.DragOver({52, 10}, false);
    EXPECT_EQ(list.GetInsertBeforeCell(), 1) << "a card from elsewhere";
}

TEST_F(FlexiList, AListThatCannotScrollStaysAtTheTop) {
    list.SetRowHeight(20);
    list.SetCellCount(3);
    list.SetScrollPosition(1000);
    EXPECT_EQ(list.GetScrollPosition(), 0);
    list.ScrollLine(PXDisplay::ScrollDirection::Down);
    EXPECT_EQ(list.GetScrollPosition(), 0);

    list.SetCellCount(100);
    list.ScrollLine(PXDisplay::ScrollDirection::Down);
    EXPECT_EQ(list.GetScrollPosition(), 30);
    list.ScrollLine(PXDisplay::ScrollDirection::Up);
    list.ScrollLine(PXDisplay::ScrollDirection::Up);
    EXPECT_EQ(list.GetScrollPosition(), 0);
}

TEST_F(FlexiList, ADragRestingInAMarginScrollsUntilItLeaves) {
    DrivenScheduler scheduler;
    list.SetRowHeight(40);
    list.SetCellCount(50);
    list.UpdateAutoScroll({50, 290});
    ASSERT_TRUE(list.IsAutoScrolling());
    scheduler.Advance(350);
    const int scrolled = list.GetScrollPosition();
    EXPECT_GE(scrolled, 3 * 30) << "a tenth of the height, ten times a second";
    list.UpdateAutoScroll({50, 150});
    EXPECT_FALSE(list.IsAutoScrolling());
    scheduler.Advance(500);
    EXPECT_EQ(list.GetScrollPosition(), scrolled);
    list.UpdateAutoScroll({50, 5});
    scheduler.Advance(200);
    EXPECT_LT(list.GetScrollPosition(), scrolled);
}

} // namespace
