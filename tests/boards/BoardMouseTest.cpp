#include "core/input/PWKeyEvent.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/core/support/NotificationLog.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

using Point = PWGenericPoint<int>;
using Rect = PWGenericRect<int>;

const Rect kVisible = Rect::FromSize(0, 0, 2000, 2000);

class BoardMouseTest : public BoardTest {
protected:
    BoardMouseTest() {
        AddBeat(Rect::FromSize(40, 40, 240, 120));
        AddBeat(Rect::FromSize(400, 40, 240, 120));
        AddBeat(Rect::FromSize(40, 400, 240, 120));
    }

    void Press(Point point, bool control = false) { board->OnMouseDown(Click(point, 1, control)); }
    void Release(Point point, bool control = false) { board->OnMouseUp(Click(point, 1, control)); }
    void Drag(Point point) { board->OnMouseDragged(Click(point, 0), kVisible); }
    void ClickAt(Point point, bool control = false) {
        Press(point, control);
        Release(point, control);
    }
};

TEST_F(BoardMouseTest, APlainClickSelectsOnReleaseAndAClickOnNothingDeselectsOnPress) {
    Press({50, 50});
    EXPECT_THAT(Selection(), ElementsAre());
    Release({50, 50});
    EXPECT_THAT(Selection(), ElementsAre(1));
    Press({1000, 1000});
    EXPECT_THAT(Selection(), ElementsAre());
    Release({1000, 1000});
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::None);
}

TEST_F(BoardMouseTest, ControlClickTogglesOnReleaseAndSaysSo) {
    ClickAt({50, 50});
    const NotificationLog log{notifications::kBoardItemSelectionChanged};
    Press({410, 50}, true);
    EXPECT_THAT(Selection(), ElementsAre(1));
    Release({410, 50}, true);
    EXPECT_THAT(Selection(), ElementsAre(1, 2));
    ClickAt({50, 50}, true);
    EXPECT_THAT(Selection(), ElementsAre(2));
    EXPECT_EQ(log.names.size(), 2U);
}

TEST_F(BoardMouseTest, ADoubleClickGoesToTheBoardOnReleaseWithWhateverItHit) {
    board->OnMouseDown(Click({50, 50}, 2));
    EXPECT_TRUE(board->doubleClicks.empty());
    board->OnMouseUp(Click({50, 50}, 2));
    board->OnMouseDown(Click({1000, 1000}, 2));
    board->OnMouseUp(Click({1000, 1000}, 2));
    ASSERT_EQ(board->doubleClicks.size(), 2U);
    EXPECT_EQ(NumberOf(board->doubleClicks[0].item), 1);
    EXPECT_TRUE(board->doubleClicks[1].item.IsNil());
}

TEST_F(BoardMouseTest, DraggingAnUnselectedCardSelectsAndMovesItAndTheReleaseClicksNothing) {
    Press({50, 50});
    Drag({60, 60});
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::Move);
    EXPECT_THAT(Selection(), ElementsAre(1));
    Drag({130, 90});
    Release({130, 90});
    // Each step of the drag lands on the half grid.
    EXPECT_EQ(ItemOf(made[0]).GetBounds().GetTopLeft(), Point(140, 100));
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::None);
    EXPECT_FALSE(ItemOf(made[0]).IsPressed());
}

TEST_F(BoardMouseTest, ALassoFlipsWhatItMeetsAndTheReleaseClicksNothing) {
    Press({10, 10});
    Drag({10, 10});
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::Lasso);
    EXPECT_EQ(board->GetLassoRect(), Rect::FromSize(10, 10, 2, 2));
    Drag({500, 100});
    EXPECT_THAT(Selection(), testing::UnorderedElementsAre(1, 2));
    Drag({100, 100});
    EXPECT_THAT(Selection(), ElementsAre(1));
    Release({100, 100});
    EXPECT_FALSE(board->IsLassoActivated());
    EXPECT_THAT(Selection(), ElementsAre(1));
}

TEST_F(BoardMouseTest, WithNothingSelectableUnderThePressADragDoesNothing) {
    ItemOf(made[0]).SetDelegate(nullptr);
    auto refuse = std::make_shared<PWDisplayDataDelegate>();
    refuse->selectable = [](const PWDisplayData&) { return false; };
    ItemOf(made[0]).SetDelegate(refuse);
    Press({50, 50});
    Drag({80, 80});
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::None);
    EXPECT_EQ(ItemOf(made[0]).GetBounds().GetTopLeft(), Point(40, 40));
}

TEST_F(BoardMouseTest, AResizeMovesOnlyOneEdgeOfEachPairAndRefusesAShortItem) {
    struct Case {
        int edges;
        Point to;
        Rect result;
    };
    const Case cases[] = {
        {resize_edges::kNone + resize_edges::kLeft + resize_edges::kRight, {0, 50}, Rect::FromSize(0, 40, 280, 120)},
        {resize_edges::kNone + resize_edges::kTop + resize_edges::kBottom, {50, 0}, Rect::FromSize(40, 0, 240, 160)},
        {resize_edges::kNone + resize_edges::kRight, {330, 50}, Rect::FromSize(40, 40, 300, 120)},
        {resize_edges::kNone + resize_edges::kBottom, {50, 20}, Rect::FromSize(40, 40, 240, 120)},
    };
    for (const Case& c : cases) {
        ItemOf(made[0]).SetBounds(Rect::FromSize(40, 40, 240, 120));
        board->SetResizeEdges(c.edges);
        Press({50, 50});
        Drag({51, 51});
        EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::Resize);
        Drag(c.to);
        Release(c.to);
        EXPECT_EQ(ItemOf(made[0]).GetBounds(), c.result) << c.edges;
    }
}

TEST_F(BoardMouseTest, SpacePansAtNinetyNinePercentUntilItIsLetGo) {
    board->OnKeyDown(PWKeyEvent(PWKey(" ")));
    Press({1000, 1000});
    Drag({1000, 1000});
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::Pan);
    board->SetScrollable(1, true);
    Drag({900, 950});
    EXPECT_THAT(view->scrolls, ElementsAre(Point(0, 0), Point(99, 50)));
    board->OnKeyUp(PWKeyEvent(PWKey(" ")));
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::None);
}

TEST_F(BoardMouseTest, AutoscrollWaitsForThePointerInsideTheViewAndKeepsToTheBoard) {
    board->SetBounds(0, 0, 3000, 3000);
    Press({1000, 1000});
    Drag({1000, 1010});
    ASSERT_EQ(board->GetMouseMode(), BoardMouseMode::Lasso);
    const Rect visible = Rect::FromSize(500, 500, 1000, 1000);
    EXPECT_TRUE(board->AutoScroll({100, 100}, visible, nullptr));
    EXPECT_TRUE(view->scrolls.empty());
    board->SetScrollable(1, true);
    board->AutoScroll({1490, 1000}, visible, nullptr);
    board->AutoScroll({505, 1000}, visible, nullptr);
    EXPECT_THAT(view->scrolls, ElementsAre(Point(12, 0), Point(-12, 0)));
}

TEST_F(BoardMouseTest, ADropSnapsTheCardUnderThePressAndMovesTheOthersAlike) {
    board->SelectItem(made[0]);
    board->SelectItem(made[1]);
    Press({50, 50});
    board->SnapDragPoint({made[0]->GetUUID(), made[1]->GetUUID()}, {50, 50}, {63, 57});
    EXPECT_EQ(ItemOf(made[0]).GetBounds().GetTopLeft(), Point(60, 40));
    EXPECT_EQ(ItemOf(made[1]).GetBounds().GetTopLeft(), Point(420, 40));
    EXPECT_TRUE(board->MoveStaysInBounds(made[0]->GetUUID(), {100, 100}));
    EXPECT_FALSE(board->MoveStaysInBounds(made[0]->GetUUID(), {-100, 0}));
    EXPECT_TRUE(board->MoveStaysInBounds(PWUUIDTools::CreateUUID(), {-100, 0}));
}

} // namespace
