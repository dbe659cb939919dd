#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "script/boards/BoardTokens.h"
#include "script/lists/PWListMgr.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/core/support/NotificationLog.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

using Rect = PWGenericRect<int>;

class BoardPlacementTest : public BoardTest {};

TEST_F(BoardPlacementTest, AMoveSnapsToTheHalfGridAndIsOneUndoStep) {
    const auto beat = AddBeat(Rect::FromSize(0, 0, 240, 100));
    board->MoveItemRect(ItemOf(beat), 7, 13, 0, 0, false);
    EXPECT_EQ(ItemOf(beat).GetBounds(), Rect::FromSize(0, 20, 240, 100));

    const auto other = AddBeat(Rect::FromSize(400, 0, 240, 100));
    board->MoveItemRects(std::list{beat->GetUUID(), other->GetUUID()}, 40, 40, 0, 0);
    EXPECT_EQ(ItemOf(beat).GetBounds().GetTopLeft(), PWGenericPoint<int>(40, 60));
    EXPECT_EQ(ItemOf(other).GetBounds().GetTopLeft(), PWGenericPoint<int>(440, 40));
}

TEST_F(BoardPlacementTest, ADragKeepsOneOperationForItsItemAndGivesItTheLastRectangle) {
    const auto beat = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto other = AddBeat(Rect::FromSize(400, 0, 240, 100));
    using DragToken = PWPendingRectToken;
    auto drag = std::make_unique<DragToken>(*board, board_tokens::kSetItemRect, false, beat->GetUUID(),
                                            Rect::FromSize(0, 0, 240, 100));
    DragToken& pending = *drag;
    board->SetDragUndoSource(std::move(drag));

    board->SetItemRect(ItemOf(beat), Rect::FromSize(0, 0, 300, 120), false);
    EXPECT_EQ(*pending.GetParam<1>(), Rect::FromSize(0, 0, 300, 120));
    board->SetItemRect(ItemOf(other), Rect::FromSize(400, 0, 200, 100), false);
    EXPECT_EQ(*pending.GetParam<1>(), Rect::FromSize(0, 0, 300, 120));
    EXPECT_EQ(ItemOf(other).GetBounds(), Rect::FromSize(400, 0, 200, 100));
    EXPECT_EQ(ItemOf(beat).GetBounds(), Rect::FromSize(0, 0, 300, 120));
}

TEST_F(BoardPlacementTest, RemovingTheFocusedItemDeselectsItAndTheLastOneInvalidatesTheBoards) {
    const auto beat = AddBeat(Rect::FromSize(0, 0, 240, 100));
    board->SelectItem(beat);
    ASSERT_FALSE(board->GetCurrentFocusedItem().IsNil());
    const NotificationLog log{notifications::kUpdateBoards};

    board->RemoveItem(beat->GetUUID());
    board->PostItemRemoved(beat);
    EXPECT_TRUE(board->GetCurrentFocusedItem().IsNil());
    EXPECT_FALSE(board->ContainsItem(beat->GetUUID()));
    EXPECT_EQ(beat->GetItem(board->GetListID()), nullptr);
    EXPECT_THAT(Heard(*view, "unselect"), ElementsAre("unselect 1"));
    EXPECT_THAT(Heard(*view, "remove"), ElementsAre("remove 1"));
    EXPECT_EQ(log.names.size(), 2U);
}

TEST_F(BoardPlacementTest, ItemsAreFoundByTheirListItemsIdentifiers) {
    const auto beat = AddBeat(Rect::FromSize(80, 40, 240, 100));
    const PWUUID id = beat->GetUUID();
    EXPECT_EQ(board->GetItemBounds(id), Rect::FromSize(80, 40, 240, 100));
    EXPECT_EQ(board->GetItemBounds(PWUUIDTools::CreateUUID()), std::nullopt);

    board->SetShownAttributes(id, {"Title", "Nonsense"});
    EXPECT_THAT(board->GetShownAttributes(id), ElementsAre("Title"));
    EXPECT_THROW(board->InsertItemAt(0, id), std::runtime_error);
    EXPECT_THROW(board->CreateListItemInRect({}, kItemTypeBeat, id), std::domain_error);
}

TEST_F(BoardPlacementTest, AListItemMakesItsBoardItemOnceAndOnlyWithAFactory) {
    const auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    const auto first = beat->GetOrCreateItem(board->GetListID(), kItemTypeBeat, board.get());
    EXPECT_EQ(beat->GetOrCreateItem(board->GetListID(), kItemTypeBeat, board.get()), first);
    EXPECT_EQ(first->GetListItem(), beat.get());
    EXPECT_EQ(first->GetBoard(), board);
    EXPECT_EQ(first->GetUUID(), beat->GetUUID());
    EXPECT_THROW((void)beat->CreateItem(PWUUIDTools::CreateUUID(), kItemTypeBeat, nullptr), std::domain_error);
}

} // namespace
