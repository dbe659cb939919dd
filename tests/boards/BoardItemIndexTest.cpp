#include "boards/board/PWBoardItemIndex.h"
#include "script/lists/PWList.h"
#include "tests/boards/support/BoardFixture.h"

#include <gmock/gmock.h>

#include <random>
#include <set>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

using Point = PWGenericPoint<int>;
using Rect = PWGenericRect<int>;

PWUUID Id(int n) {
    PWUUID::Bytes bytes{};
    bytes[15] = static_cast<std::uint8_t>(n);
    return PWUUID(bytes);
}

TEST(BoardItemIndexTest, OffersWhatMeetsTheRectangleOnceAndForgetsWhatIsRemoved) {
    PWBoardItemIndex index;
    index.Insert(Id(1), Rect::FromSize(0, 0, 600, 300), false);      // spans several cells
    index.Insert(Id(2), Rect::FromSize(-300, -300, 100, 100), false); // left of and above the origin
    index.Insert(Id(3), Rect::FromSize(5000, 5000, 10, 10), false);
    index.Insert(Id(4), Rect::FromSize(0, 0, 0, 0), false);           // empty: kept aside
    index.Insert(Id(5), Rect::FromSize(0, 0, 100000, 100000), false); // too many cells: kept aside
    EXPECT_THAT(index.Candidates(Rect::FromSize(550, 250, 1, 1)), UnorderedElementsAre(Id(1), Id(4), Id(5)));
    EXPECT_THAT(index.Candidates(Rect::FromSize(-250, -250, 1, 1)), UnorderedElementsAre(Id(2), Id(4), Id(5)));
    // Met in four of its cells, by a question that visits cells and by one that visits what is populated.
    EXPECT_THAT(index.Candidates(Rect::FromSize(100, 100, 300, 200)), UnorderedElementsAre(Id(1), Id(4), Id(5)));
    EXPECT_THAT(index.Candidates(Rect::FromSize(-1000, -1000, 7000, 7000)),
                UnorderedElementsAre(Id(1), Id(2), Id(3), Id(4), Id(5)));

    index.Insert(Id(1), Rect::FromSize(5000, 5000, 10, 10), false);
    EXPECT_THAT(index.Candidates(Rect::FromSize(550, 250, 1, 1)), UnorderedElementsAre(Id(4), Id(5)));
    index.Remove(Id(3));
    index.Remove(Id(4));
    index.Remove(Id(5));
    EXPECT_THAT(index.Candidates(Rect::FromSize(5001, 5001, 1, 1)), ElementsAre(Id(1)));
    EXPECT_EQ(index.GetCount(), 2U);
    index.Clear();
    EXPECT_THAT(index.Candidates(Rect::FromSize(-1000, -1000, 7000, 7000)), IsEmpty());
}

TEST(BoardItemIndexTest, CountsTheItemsOnEachCornerExactlyThroughMovesAndRemovals) {
    PWBoardItemIndex index;
    index.Insert(Id(1), Rect::FromSize(32, 32, 240, 100), false);
    index.Insert(Id(2), Rect::FromSize(32, 32, 0, 0), false); // kept aside, and counted all the same
    index.Insert(Id(3), Rect::FromSize(33, 32, 240, 100), true);
    EXPECT_EQ(index.CountCornersAt({32, 32}), 2);
    EXPECT_EQ(index.CountCornersAt({33, 32}), 1);
    EXPECT_EQ(index.CountCornersAt({0, 0}), 0);
    EXPECT_EQ(index.CornerOf(Id(3)), Point(33, 32));
    EXPECT_EQ(index.CornerOf(Id(4)), std::nullopt);

    index.Insert(Id(1), Rect::FromSize(0, 0, 240, 100), false);
    EXPECT_EQ(index.CountCornersAt({32, 32}), 1) << "a moved item leaves its old corner";
    EXPECT_EQ(index.CountCornersAt({0, 0}), 1);
    index.Remove(Id(2));
    EXPECT_EQ(index.CountCornersAt({32, 32}), 0);
    index.Clear();
    EXPECT_EQ(index.CountCornersAt({0, 0}), 0);
}

/// Boards edited at random: every indexed answer is the one that a look at each item in drawing order gives.
class BoardIndexAgreementTest : public BoardTest {
protected:
    /// The frontmost visible item holding the point, found by visiting every item.
    std::shared_ptr<PWListItem> ScanHit(const Point& point) {
        for (const auto& key : board->GetItemOrder()) {
            auto listItem = board->GetList()->Find(key.listItemId);
            const auto item = listItem ? listItem->GetItem(board->GetListID()) : nullptr;
            if (item && item->IsVisible() && item->HitTest(point))
                return listItem;
        }
        return nullptr;
    }

    std::set<PWUUID> ScanLasso(const Rect& lasso) {
        std::set<PWUUID> met;
        for (const PWUUID& id : board->GetItemIdList()) {
            const auto item = board->GetItem(id);
            if (item && item->IsLassoSelectable() && item->GetBounds().Intersects(lasso))
                met.insert(id);
        }
        return met;
    }

    Rect RandomRect() {
        return Rect::FromSize(Coordinate(), Coordinate(), 180 + Coordinate() % 400, 40 + Coordinate() % 300);
    }
    int Coordinate() { return std::uniform_int_distribution<int>(0, 1900)(random); }

    void Edit() {
        const auto live = board->GetItemIdList();
        const auto pick = [&] {
            auto at = live.begin();
            std::advance(at, std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(random));
            return *at;
        };
        switch (live.empty() ? 0 : std::uniform_int_distribution<int>(0, 6)(random)) {
        case 0:
        case 1:
            AddBeat(RandomRect());
            break;
        case 2:
            board->SetItemRect(*board->GetItem(pick()), RandomRect(), false);
            break;
        case 3:
            board->MoveItemRects(std::list<PWUUID>{pick()}, Coordinate() % 300 - 150, Coordinate() % 300 - 150, 0, 0);
            break;
        case 4:
            board->BringItemToFront(pick());
            break;
        case 5:
            board->SendItemToBack(pick());
            break;
        case 6:
            board->RemoveItem(pick());
            break;
        }
    }

    std::mt19937 random{20261229};
};

TEST_F(BoardIndexAgreementTest, HitTestsMatchAScanAfterEveryEdit) {
    for (int round = 0; round < 400; ++round) {
        Edit();
        if (round % 7 == 0 && board->GetItemCount() > 0)
            board->GetItem(board->GetItemIdList().front())->SetVisible(round % 2 == 0);
        for (int probe = 0; probe < 8; ++probe) {
            const Point point(Coordinate(), Coordinate());
            const auto indexed = board->HitTest(point);
            const auto scanned = ScanHit(point);
            ASSERT_EQ(indexed ? indexed->GetUUID() : PWUUID(), scanned ? scanned->GetUUID() : PWUUID())
                << "round " << round << " at " << point.x << "," << point.y;
        }
    }
    EXPECT_GT(board->GetItemCount(), 20);
}

TEST_F(BoardIndexAgreementTest, ALassoSelectsWhatAScanSaysItMeets) {
    for (int card = 0; card < 60; ++card)
        AddBeat(RandomRect());
    for (int round = 0; round < 40; ++round) {
        for (int edit = 0; edit < 4; ++edit)
            Edit();
        const Point from(1999, 1999);
        if (board->HitTest(from))
            continue;
        board->OnMouseDown(Click(from));
        Point to;
        for (int step = 0; step < 5; ++step) {
            to = Point(Coordinate(), Coordinate());
            board->OnMouseDragged(Click(to, 0), Rect::FromSize(0, 0, 2000, 2000));
        }
        const Rect lasso = board->GetLassoRect();
        board->OnMouseUp(Click(to));
        const auto& selected = board->GetSelectedItems(true);
        EXPECT_EQ(std::set<PWUUID>(selected.begin(), selected.end()), ScanLasso(lasso)) << "round " << round;
    }
}

/// From nothing selected, one step of a lasso selects what it meets in drawing order, whether that is a few cards or
/// every one.
TEST_F(BoardTest, ALassoSelectsInDrawingOrderWhateverItMeets) {
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 8; ++column)
            AddBeat(Rect::FromSize(column * 240, row * 160, 200, 100));
    const Point from(1999, 1999);
    for (const Point to : {Point(1400, 600), Point(0, 0)}) {
        board->DeselectAll();
        board->OnMouseDown(Click(from));
        board->OnMouseDragged(Click(to, 0), Rect::FromSize(0, 0, 2000, 2000));
        const Rect lasso = board->GetLassoRect();
        board->OnMouseUp(Click(to));
        std::deque<PWUUID> met;
        for (const auto& key : board->GetItemOrder())
            if (board->GetItem(key.listItemId)->GetBounds().Intersects(lasso))
                met.push_back(key.listItemId);
        EXPECT_GE(met.size(), 4U);
        EXPECT_EQ(board->GetSelectedItems(true), met) << to.x << "," << to.y;
    }
}

/// After a refresh that read every card, steps that each move one card are read again one by one: the card is
/// found where it went and no longer where it was, at every step.
TEST_F(BoardTest, ADragStepAfterAFullRefreshFindsTheCardWhereItWent) {
    const auto card = AddBeat(Rect::FromSize(0, 0, 240, 100));
    for (int other = 0; other < 200; ++other)
        AddBeat(Rect::FromSize(1000 + (other % 20) * 300, (other / 20) * 200, 240, 100));
    ASSERT_EQ(board->HitTest(Point(5, 5)), card);
    const PWUUID moved = card->GetUUID();
    for (int step = 0; step < 3; ++step) {
        const Point was = board->GetItem(moved)->GetBounds().GetTopLeft() + Point(5, 5);
        board->MoveItemRects(std::list<PWUUID>{moved}, 0, 150, 0, 0);
        const Point now = board->GetItem(moved)->GetBounds().GetTopLeft() + Point(5, 5);
        ASSERT_GE(now.y, was.y + 100) << "step " << step;
        EXPECT_EQ(board->HitTest(was), nullptr) << "step " << step;
        const auto found = board->HitTest(now);
        EXPECT_EQ(found ? found->GetUUID() : PWUUID(), moved) << "step " << step;
    }
}

} // namespace
