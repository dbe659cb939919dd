#include "tests/boards/support/BoardFixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

using Point = PWGenericPoint<int>;
using Rect = PWGenericRect<int>;

class BoardGeometryTest : public BoardTest {};

TEST_F(BoardGeometryTest, GrowingToTheLeftMovesTheItemsAndTheViewsWithThem) {
    board->SetBounds(0, 0, 500, 500);
    const auto beat = AddBeat(Rect::FromSize(40, 40, 240, 100));
    board->SetSnapToGrid(false);
    board->GrowBounds(-30, 0);
    EXPECT_EQ(board->GetBounds(), Rect::FromSize(0, 0, 530, 500));
    EXPECT_EQ(ItemOf(beat).GetBounds().GetTopLeft(), Point(70, 40));
    EXPECT_THAT(view->scrolls, ElementsAre(Point(30, 0)));
}

TEST_F(BoardGeometryTest, GrowthToIncludeToContainAndForAnOffset) {
    board->SetBounds(0, 0, 500, 500);
    EXPECT_EQ(board->GrowBoundsToInclude(Rect::FromSize(400, 400, 200, 50)), Point(100, 0));
    EXPECT_EQ(board->GrowBoundsForOffset(0, 20, Rect::FromSize(0, 450, 10, 40)), Point(0, 20));
    EXPECT_EQ(board->GetBounds(), Rect::FromSize(0, 0, 600, 520));
    board->SetSnapToGrid(false);
    EXPECT_EQ(board->GrowBoundsToContain(Rect::FromSize(-5, 10, 700, 600)), Point(-15 + 105, 100));
}

TEST_F(BoardGeometryTest, TheViewsHearOfBoundsOnlyWhenTheyChange) {
    view->events.clear();
    board->SetBounds(board->GetBounds());
    EXPECT_TRUE(view->events.empty());
    board->SetBounds(0, 0, 10, 10);
    EXPECT_EQ(view->events.size(), 1U);
}

TEST_F(BoardGeometryTest, ScrollingDownWaitsForTheBoardToScrollThatWay) {
    board->ScrollBy(10, 20, nullptr, false);
    board->SetScrollable(1, true);
    board->ScrollBy(Point(10, 20), nullptr);
    EXPECT_THAT(view->scrolls, ElementsAre(Point(10, 0), Point(10, 20)));
    EXPECT_FALSE(board->IsScrollable(3));
    board->SetScrollable(3, true);
    EXPECT_TRUE(board->IsScrollable(3));
    EXPECT_FALSE(board->IsScrollable(2));
}

TEST_F(BoardGeometryTest, APointGoesToTheScreenThroughTheActiveViewOrElseTheFirst) {
    const auto bare = std::make_shared<TestBoard>();
    EXPECT_EQ(bare->BoardToScreenPoint({30, 40}), Point(30, 40)) << "with no view the point stays as it is";

    view->screenOffset = {100, 200};
    const auto other = std::make_shared<RecordingView>("other");
    other->screenOffset = {1000, 2000};
    board->AddDelegate(other);
    EXPECT_EQ(board->BoardToScreenPoint({30, 40}), Point(130, 240));
    other->active = true;
    EXPECT_EQ(board->BoardToScreenPoint({30, 40}), Point(1030, 2040));
    other->active = false;
    view->active = true;
    EXPECT_EQ(board->BoardToScreenPoint({30, 40}), Point(130, 240));
}

TEST_F(BoardGeometryTest, PointsSnapToTheNearestHalfStep) {
    struct Case {
        Point point;
        Point snapped;
    };
    for (const Case& c : {Case{{29, 31}, {20, 40}}, {{30, 30}, {40, 40}}, {{-30, -10}, {-40, -20}}, {{0, 9}, {0, 0}}})
        EXPECT_EQ(board->SnapPointToGrid(c.point), c.snapped) << c.point.x << "," << c.point.y;
}

TEST_F(BoardGeometryTest, ZoomIsClampedToItsStepsAndSteppedThroughThem) {
    struct Case {
        double from;
        void (PWDisplayBoard::*step)();
        double to;
    };
    for (const Case& c : {Case{120, &PWDisplayBoard::ZoomIn, 150}, {120, &PWDisplayBoard::ZoomOut, 100},
                          {300, &PWDisplayBoard::ZoomIn, 300}, {5, &PWDisplayBoard::ZoomOut, 5},
                          {100, &PWDisplayBoard::ZoomIn, 150}}) {
        board->SetZoomValue(c.from);
        (board.get()->*c.step)();
        EXPECT_EQ(board->GetZoom(), c.to) << c.from;
    }
    board->SetZoom(1000);
    EXPECT_EQ(board->GetZoom(), 300);
    board->SetZoom(1);
    EXPECT_EQ(board->GetZoom(), 5);
    view->events.clear();
    board->SetZoom(5);
    EXPECT_TRUE(view->events.empty());
    EXPECT_DOUBLE_EQ(board->GetZoomFactor(), 0.05);
}

TEST_F(BoardGeometryTest, ItemsBoundsJoinEveryItem) {
    AddBeat(Rect::FromSize(40, 40, 240, 100));
    AddBeat(Rect::FromSize(400, 300, 240, 100));
    EXPECT_EQ(board->GetItemsBounds(), Rect::FromSize(40, 40, 600, 360));
}

TEST_F(BoardGeometryTest, AScrollPositionIsKeptOnlyWhileAViewShowsTheBoard) {
    board->SetCachedActiveScrollPosition({50, 60}, false);
    EXPECT_EQ(board->GetCachedActiveScrollPosition(), Point());
    board->SetCachedActiveScrollPosition({50, 60}, true);
    EXPECT_EQ(board->GetCachedActiveScrollPosition(), Point(50, 60));
}

} // namespace
