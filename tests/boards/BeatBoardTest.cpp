// The Beat Board: its fixed canvas, where new beats go, its connectors and colours, how it keeps up with the
// script's list, and what it draws under and over the cards.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorMenuMgr.h"
#include "core/input/PWMouseEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "platform/PWApp.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/dialogs/PWColorPicker.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/boards/support/RecordingBatchSource.h"
#include "tests/platform/support/ChosenPath.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/PWStyledText.h"

#include <gmock/gmock.h>

#include <set>

using namespace attributes;

namespace {

using Rect = PWGenericRect<int>;
using Point = PWGenericPoint<int>;
using Shape = RecordingGraphicsImp::Shape;
using ShapeKind = RecordingGraphicsImp::ShapeKind;

/// Refuses every operation, as a shared session does with one that it may not run.
class RefusingDelegate : public PWDisplayBoardCmdDelegate {
protected:
    bool ShouldPerform(PWScriptBoard& /*board*/) override { return false; }
};

class BeatBoardTest : public ScriptTest {
protected:
    BeatBoardTest() {
        Load({{"Action", ""}});
        board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            Script().GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    }

    std::shared_ptr<PWListItem> AddBeat(const Rect& rect, PWListItemType type = kListItemTypeBeat) {
        auto beat = PWListMgr::CreateListItem(type);
        board->AddListItem(beat, &rect);
        return beat;
    }

    Rect BoundsOf(const std::shared_ptr<PWListItem>& item) const { return *board->GetItemBounds(item->GetUUID()); }

    void SelectOnly(std::initializer_list<std::shared_ptr<PWListItem>> items) {
        board->DeselectAll();
        for (const auto& item : items)
            board->SelectItem(item->GetUUID());
    }

    /// The identifiers of the items that copying the selection takes, in the order it takes them.
    std::vector<PWUUID> Copied() const {
        PWListItemsStream stream(board);
        board->AddToCopyStream(stream);
        std::vector<PWUUID> ids;
        for (const auto& item : stream.GetListItems())
            ids.push_back(item->GetUUID());
        return ids;
    }

    PWColor ColorOf(const PWUUID& id) const { return board->GetListItem(id)->FindValue(kColor)->Get(); }

    std::vector<Shape> Lines(const RecordingGraphics& graphics) const {
        std::vector<Shape> lines;
        std::ranges::copy_if(graphics.Drawn().shapes, std::back_inserter(lines),
                             [](const Shape& shape) { return shape.kind == ShapeKind::Line; });
        return lines;
    }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    std::shared_ptr<PWBeatDisplayBoard> board;
};

// ---- The canvas

TEST_F(BeatBoardTest, TheCanvasNeverChangesAndScrollingStopsAtItsEdges) {
    ASSERT_NE(board, nullptr) << "the script's Beat Board is a Beat Board";
    const Rect canvas = Rect::FromSize(0, 0, 24000, 10000);
    EXPECT_EQ(PWBeatDisplayBoard::GetBoardRect(), canvas);
    EXPECT_EQ(board->GetBounds(), canvas);
    EXPECT_EQ(board->SetBounds(Rect::FromSize(-50, -50, 100, 100)), canvas);
    board->GrowBounds(500, 500);
    EXPECT_EQ(board->GrowBoundsToInclude(Rect::FromSize(30000, 0, 10, 10)), Point(0, 0));
    EXPECT_EQ(board->GrowBoundsToContain(Rect::FromSize(-300, -300, 10, 10)), Point(0, 0));
    EXPECT_EQ(board->GetBounds(), canvas);

    const Rect nearTopLeft = Rect::FromSize(10, 20, 1000, 800);
    EXPECT_EQ(board->AdjustScrollStepLeft(nearTopLeft, -30), -10);
    EXPECT_EQ(board->AdjustScrollStepLeft(nearTopLeft, -5), -5);
    EXPECT_EQ(board->AdjustScrollStepUp(nearTopLeft, -30), -20);
    EXPECT_EQ(board->AdjustScrollStepUp(nearTopLeft, -15), -15);
    const Rect nearBottomRight = Rect::FromSize(22990, 9190, 1000, 800);
    EXPECT_EQ(board->AdjustScrollStepRight(nearBottomRight, 30), 0) << "only 10 are left";
    EXPECT_EQ(board->AdjustScrollStepRight(nearBottomRight, 10), 10);
    EXPECT_EQ(board->AdjustScrollStepDown(nearBottomRight, 30), 0);
    EXPECT_EQ(board->AdjustScrollStepDown(nearBottomRight, 10), 10);
}

// ---- Where new beats go

TEST_F(BeatBoardTest, ANewBeatTakesTheFirstCornerOfTheCascadeThatNoItemHas) {
    const auto probe = PWListMgr::CreateListItem(kListItemTypeBeat);
    EXPECT_EQ(board->GetNextFreeItemRect(probe), Rect::FromSize(0, 0, 240, 100));
    EXPECT_EQ(board->GetNextFreeItemRect(nullptr), Rect());

    AddBeat(Rect::FromSize(0, 1, 240, 100));
    EXPECT_EQ(board->GetNextFreeItemRect(probe), Rect::FromSize(0, 0, 240, 100)) << "only the exact corner blocks";
    AddBeat(Rect::FromSize(0, 0, 240, 100));
    AddBeat(Rect::FromSize(32, 32, 240, 150));
    EXPECT_EQ(board->GetNextFreeItemRect(probe), Rect::FromSize(64, 64, 240, 100));

    // A beat that comes without a place (from a file saved without boards) is put there, not on top of another.
    const auto unplaced = PWListMgr::CreateListItem(kListItemTypeBeat);
    board->AddListItem(unplaced);
    EXPECT_EQ(BoundsOf(unplaced), Rect::FromSize(64, 64, 240, 100));
    board->PlaceNewListItem(unplaced);
    EXPECT_EQ(BoundsOf(unplaced), Rect::FromSize(64, 64, 240, 100)) << "a card does not block its own place";
}

TEST_F(BeatBoardTest, ACascadeAboutToLeaveTheCanvasStartsAgainAtTheTopOneCardToTheRight) {
    // 310 steps of 32 fill the diagonal down to the bottom edge: the next card would reach past 10,000.
    for (int step = 0; step * 32 + 100 <= 10000; ++step)
        AddBeat(Rect::FromSize(step * 32, step * 32, 240, 100));
    const auto probe = PWListMgr::CreateListItem(kListItemTypeBeat);
    EXPECT_EQ(board->GetNextFreeItemRect(probe), Rect::FromSize(240, 0, 240, 100));
}

/// Where a new beat goes as a walk of every item of the order finds it: the rule that the board's count of corners
/// must answer alike.
Rect FreePlaceByWalkingEveryItem(PWBeatDisplayBoard& board, const PWListItem& item) {
    std::set<std::pair<int, int>> corners;
    for (const auto& key : board.GetItemOrder()) {
        if (const auto other = key.listItemId == item.GetUUID() ? nullptr : board.GetItem(key.listItemId))
            corners.emplace(other->GetBounds().x, other->GetBounds().y);
    }
    const Rect canvas = PWBeatDisplayBoard::GetBoardRect();
    int columnX = 0;
    Point candidate{0, 0};
    while (corners.contains({candidate.x, candidate.y})) {
        candidate.x += 32;
        candidate.y += 32;
        if (candidate.y + 100 > canvas.GetBottom() || candidate.x + 240 > canvas.GetRight()) {
            columnX += 240;
            if (columnX + 240 > canvas.GetRight())
                break;
            candidate = {columnX, 0};
        }
    }
    return Rect::FromSize(candidate.x, candidate.y, 240, 100);
}

TEST_F(BeatBoardTest, ANewBeatsPlaceIsTheOneThatAWalkOfEveryItemFinds) {
    // Each board: cards on the first corners of the cascade, then changes that free corners or fill them again.
    struct Board {
        const char* name;
        int cascade;           // cards on the cascade's first corners
        std::vector<int> gaps; // of those, the corners left free
        int doubled;           // cards put on a corner that a card already has
        int moved;             // cascade cards then moved off their corner
        int removed;           // cascade cards then taken off the board
        int connectors;        // between neighbours of the cascade, drawn at their own frames
    };
    const Board boards[] = {
        {"an empty board", 0, {}, 0, 0, 0, 0},
        {"a full diagonal", 12, {}, 0, 0, 0, 0},
        {"a gap early on", 12, {3}, 0, 0, 0, 0},
        {"two cards on each of the first corners", 6, {}, 6, 0, 0, 0},
        {"one of two cards on a corner moved away", 6, {}, 2, 1, 0, 0},
        {"a card taken off", 10, {}, 0, 0, 1, 0},
        {"cards moved off, leaving the first corner free", 10, {}, 0, 10, 0, 0},
        {"with connectors", 8, {}, 0, 0, 0, 7},
        {"a column past the canvas's bottom", 320, {}, 0, 0, 0, 0},
    };
    for (const Board& shape : boards) {
        SCOPED_TRACE(shape.name);
        for (const PWUUID& id : board->GetItemIdList())
            board->RemoveItem(id);
        ASSERT_EQ(board->GetItemCount(), 0);
        std::vector<std::shared_ptr<PWListItem>> cascade;
        for (int step = 0; step < shape.cascade; ++step) {
            if (std::ranges::find(shape.gaps, step) == shape.gaps.end())
                cascade.push_back(AddBeat(Rect::FromSize(step * 32, step * 32, 240, 100)));
        }
        for (int i = 0; i < shape.doubled; ++i)
            AddBeat(Rect::FromSize(i * 32, i * 32, 240, 150));
        for (int i = 0; i < shape.connectors && i + 1 < static_cast<int>(cascade.size()); ++i)
            board->ConnectItems(cascade[i]->GetUUID(), cascade[i + 1]->GetUUID());
        for (int i = 0; i < shape.moved; ++i)
            board->GetItem(cascade[i]->GetUUID())->SetBounds(Rect::FromSize(5000 + i * 300, 7, 240, 100));
        for (int i = 0; i < shape.removed; ++i)
            board->RemoveItem(cascade[cascade.size() / 2]->GetUUID());

        const auto probe = PWListMgr::CreateListItem(kListItemTypeBeat);
        EXPECT_EQ(board->GetNextFreeItemRect(probe), FreePlaceByWalkingEveryItem(*board, *probe));
        // A card already here does not block its own corner.
        for (const PWUUID& id : board->GetItemIdList()) {
            const auto listItem = board->GetListItem(id);
            ASSERT_EQ(board->GetNextFreeItemRect(listItem), FreePlaceByWalkingEveryItem(*board, *listItem));
        }
        // Cards without places, one after another, as a file saved without boards brings them; a card that leaves
        // its corner in between frees it for the next.
        for (int placed = 0; placed < 6; ++placed) {
            if (placed == 3 && !cascade.empty())
                board->GetItem(cascade.front()->GetUUID())->SetBounds(Rect::FromSize(7000, 9000, 240, 100));
            const auto unplaced = PWListMgr::CreateListItem(kListItemTypeBeat);
            const Rect expected = FreePlaceByWalkingEveryItem(*board, *unplaced);
            board->AddListItem(unplaced);
            ASSERT_EQ(BoundsOf(unplaced), expected) << "card " << placed;
        }
        // A file's card without a place is put on the board and then placed, from where it stands.
        for (int placed = 0; placed < 4; ++placed) {
            const auto unplaced = PWListMgr::CreateListItem(kListItemTypeBeat);
            const Rect expected = FreePlaceByWalkingEveryItem(*board, *unplaced);
            board->AddListItem(unplaced, nullptr);
            board->PlaceNewListItem(unplaced);
            ASSERT_EQ(BoundsOf(unplaced), expected) << "card read " << placed;
        }
    }
}

TEST_F(BeatBoardTest, CardsReadWithoutPlacesEachLookOnFromWhereTheLastStopped) {
    // As a file's cards without places are read: each put on the board, then given its place there.
    constexpr int kCards = 200;
    const std::uint64_t before = board->GetCascadeStepCount();
    std::vector<std::shared_ptr<PWListItem>> cards;
    for (int card = 0; card < kCards; ++card) {
        cards.push_back(PWListMgr::CreateListItem(kListItemTypeBeat));
        board->AddListItem(cards.back(), nullptr);
        board->PlaceNewListItem(cards.back());
    }
    for (int card = 0; card < kCards; ++card)
        ASSERT_EQ(BoundsOf(cards[card]), Rect::FromSize(card * 32, card * 32, 240, 100)) << card;
    // Each search stepped past every card before it, the square of their number in all.
    EXPECT_LE(board->GetCascadeStepCount() - before, 2U * kCards);
}

TEST_F(BeatBoardTest, ADoubleClickOnTheEmptyBoardMakesABeingEditedBeatAsOneUndoStep) {
    const int steps = History().GetUndoCount();
    board->OnItemDoubleClick(PWMouseEvent(false, false, false, 0, 2, Point(95, 130)), nullptr);
    ASSERT_EQ(board->GetItemCount(), 1);
    const PWUUID id = board->GetItemIdList().front();
    EXPECT_EQ(*board->GetItemBounds(id), Rect::FromSize(100, 140, 240, 100)) << "the point snaps to the grid";
    EXPECT_TRUE(board->GetItem(id)->IsEditing());
    EXPECT_THAT(board->GetSelectedItems(true), testing::ElementsAre(id));
    EXPECT_EQ(board->GetCurrentFocusedItem(), id);
    EXPECT_EQ(History().GetUndoCount(), steps + 1);

    History().Undo();
    EXPECT_TRUE(board->IsEmpty());
    EXPECT_EQ(Script().FindListItemById(id), nullptr);
    History().Redo();
    EXPECT_TRUE(board->ContainsItem(id));
}

TEST_F(BeatBoardTest, ARefusedOperationMakesNothing) {
    RefusingDelegate refusing;
    board->SetCommandDelegate(&refusing);
    EXPECT_TRUE(board->CreateListItem({0, 0}, kItemTypeBeat).IsNil());
    const auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    EXPECT_TRUE(board->InsertListItem(beat).IsNil());
    EXPECT_TRUE(board->IsEmpty());
    board->SetCommandDelegate(nullptr);
}

// ---- Connectors

TEST_F(BeatBoardTest, DroppingABeatOnAnotherConnectsThemOnceAndConnectorsDrawBehindTheCards) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const auto line = board->ConnectItems(a->GetUUID(), b->GetUUID());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), kItemTypePeerLink);
    const PWUUID linkId = line->GetListItem()->GetUUID();
    EXPECT_THAT(line->GetListItem()->FindValue(kPeerLinks)->Get(), testing::ElementsAre(a->GetUUID(), b->GetUUID()));
    EXPECT_EQ(board->ConnectItems(b->GetUUID(), a->GetUUID()), line) << "either way round it is the same connector";
    EXPECT_EQ(board->FindConnectorBetween(a->GetUUID(), a->GetUUID()), line) << "any connector of a";
    EXPECT_EQ(board->GetItemIdList().back(), linkId) << "connectors come after every card";
    EXPECT_FALSE(board->CanAcceptListItem(board->GetListItem(linkId)));

    // A card added later still goes before the connector.
    const auto c = AddBeat(Rect::FromSize(800, 0, 240, 100));
    EXPECT_EQ(board->GetItemIdList().back(), linkId);
    EXPECT_EQ(board->FindConnectorBetween(a->GetUUID(), c->GetUUID()), nullptr);
}

TEST_F(BeatBoardTest, RemovingABeatRemovesItsConnectorsAndDeletesThemFromTheScript) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const auto c = AddBeat(Rect::FromSize(800, 0, 240, 100));
    const PWUUID ab = board->ConnectItems(a->GetUUID(), b->GetUUID())->GetListItem()->GetUUID();
    const PWUUID bc = board->ConnectItems(b->GetUUID(), c->GetUUID())->GetListItem()->GetUUID();

    board->RemoveItem(b->GetUUID());
    for (const PWUUID& id : {b->GetUUID(), ab, bc}) {
        EXPECT_FALSE(board->ContainsItem(id));
        EXPECT_EQ(Script().FindListItemById(id), nullptr) << "nothing of it is left to be saved";
    }
    EXPECT_EQ(board->GetItemCount(), 2);

    EXPECT_TRUE(board->RemoveConnectorsBetween(a->GetUUID(), c->GetUUID()) == false);
}

TEST_F(BeatBoardTest, ALineAFileRunsFromACardBackToItselfGoesWithTheCardAndJoinsNoOther) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const auto loop = PWListMgr::CreateListItem(kListItemTypePeerLink);
    loop->FindValue(kPeerLinks)->Set({a->GetUUID(), a->GetUUID()});
    const Rect laidOut;
    board->AddListItem(loop, &laidOut);
    ASSERT_TRUE(board->ContainsItem(loop->GetUUID()));

    EXPECT_EQ(board->FindConnectorBetween(a->GetUUID(), b->GetUUID()), nullptr);
    const auto line = board->ConnectItems(a->GetUUID(), b->GetUUID());
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->GetListItem()->GetUUID(), loop->GetUUID()) << "a line of their own joins the two";

    board->RemoveItem(a->GetUUID());
    EXPECT_FALSE(board->ContainsItem(loop->GetUUID()));
    EXPECT_EQ(Script().FindListItemById(loop->GetUUID()), nullptr) << "no line is left to an item that has gone";
}

TEST_F(BeatBoardTest, CopyingTakesTheConnectorsWhoseEndsAreBothSelected) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const PWUUID link = board->ConnectItems(a->GetUUID(), b->GetUUID())->GetListItem()->GetUUID();
    SelectOnly({a, b});
    EXPECT_THAT(Copied(), testing::ElementsAre(link));
    SelectOnly({a});
    EXPECT_THAT(Copied(), testing::IsEmpty());
}

TEST_F(BeatBoardTest, ConnectorsAreTakenInTheirDrawingOrderNotInTheOrderTheyWereMade) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const auto c = AddBeat(Rect::FromSize(800, 0, 240, 100));
    const PWUUID ab = board->ConnectItems(a->GetUUID(), b->GetUUID())->GetListItem()->GetUUID();
    const PWUUID bc = board->ConnectItems(b->GetUUID(), c->GetUUID())->GetListItem()->GetUUID();
    const PWUUID ca = board->ConnectItems(c->GetUUID(), a->GetUUID())->GetListItem()->GetUUID();
    SelectOnly({a, b, c});
    EXPECT_THAT(Copied(), testing::ElementsAre(ab, bc, ca));
    board->BringItemToFront(ca);
    board->SendItemToBack(ab);
    EXPECT_THAT(Copied(), testing::ElementsAre(ca, bc, ab));
    board->SetItemOrder({a->GetUUID(), bc, b->GetUUID(), ab, c->GetUUID(), ca});
    EXPECT_THAT(Copied(), testing::ElementsAre(bc, ab, ca));
}

// ---- Colours

TEST_F(BeatBoardTest, AConnectorColourIsOneStepAndTheSameColourAgainRecordsNone) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const auto c = AddBeat(Rect::FromSize(800, 0, 240, 100));
    const PWUUID ab = board->ConnectItems(a->GetUUID(), b->GetUUID())->GetListItem()->GetUUID();
    const PWUUID bc = board->ConnectItems(b->GetUUID(), c->GetUUID())->GetListItem()->GetUUID();
    const PWColor before = ColorOf(ab);
    const PWColor red(65535, 0, 0);

    const int steps = History().GetUndoCount();
    board->SetConnectorColor(red, {a->GetUUID(), b->GetUUID()});
    EXPECT_EQ(ColorOf(ab), red) << "with two items, the connector that joins them";
    EXPECT_EQ(ColorOf(bc), before);
    EXPECT_EQ(History().GetUndoCount(), steps + 1);
    board->SetConnectorColor(red, {a->GetUUID(), b->GetUUID()});
    EXPECT_EQ(History().GetUndoCount(), steps + 1) << "nothing changed, so nothing is recorded";

    SelectOnly({a, b});
    EXPECT_EQ(board->GetConnectorColor(), red);
    SelectOnly({b});
    EXPECT_EQ(board->GetConnectorColor(), PWColor::kInvalid) << "b's two connectors differ";
    board->DeselectAll();
    EXPECT_EQ(board->GetConnectorColor(), std::nullopt);

    History().Undo();
    EXPECT_EQ(ColorOf(ab), before);
}

TEST_F(BeatBoardTest, ColouringTheSelectionIsOneUndoStep) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const auto c = AddBeat(Rect::FromSize(800, 0, 240, 100));
    const PWColor before = ColorOf(a->GetUUID());
    const PWColor green(0, 40000, 0);
    SelectOnly({a, b});

    const int steps = History().GetUndoCount();
    board->ChangeItemColor(green);
    EXPECT_EQ(ColorOf(a->GetUUID()), green);
    EXPECT_EQ(ColorOf(b->GetUUID()), green);
    EXPECT_EQ(ColorOf(c->GetUUID()), before);
    EXPECT_EQ(History().GetUndoCount(), steps + 1);
    History().Undo();
    EXPECT_EQ(ColorOf(a->GetUUID()), before);
    EXPECT_EQ(ColorOf(b->GetUUID()), before);

    board->SetListItemColor(c->GetUUID(), green, 1);
    EXPECT_EQ(History().GetUndoCount(), steps + 1) << "a colour with undo is a step of its own";
    EXPECT_EQ(ColorOf(c->GetUUID()), green);
}

/// Notes each operation that a session lets run, in the log that its send batches go to.
class SessionLog : public PWDisplayBoardCmdDelegate {
public:
    explicit SessionLog(std::vector<std::string>& log) : mLog(log) {}

protected:
    bool ShouldPerform(PWScriptBoard& /*board*/) override {
        mLog.push_back(GetCurrentToken()->GetName());
        return true;
    }

private:
    std::vector<std::string>& mLog;
};

TEST_F(BeatBoardTest, ColouringTheSelectionReachesASessionInOneBatch) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    SelectOnly({a, b});
    std::vector<std::string> log;
    SessionLog operations(log);
    board->SetCommandDelegate(&operations);
    const PWScopedInstance<PWCollabSendBatchSource> session(std::make_unique<RecordingBatchSource>(log));

    board->ChangeItemColor(PWColor(0, 40000, 0));
    EXPECT_THAT(log, testing::ElementsAre("begin", "SetListItemColor", "SetListItemColor", "end"));
    board->SetCommandDelegate(nullptr);
}

// ---- Keeping up with the script's list

TEST_F(BeatBoardTest, ABeatAnnouncedAsAddedComesOnceAtTheNextFreePlaceSelected) {
    const auto held = AddBeat(Rect::FromSize(0, 0, 240, 100));
    auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    Script().GetListMgr().AddListItem(Script().GetListID(kSubscriberTypeStoryMap), beat);

    Script().PostBoardMessage(PWBeatAddedMessage(std::list{held->GetUUID(), beat->GetUUID()}));
    EXPECT_EQ(board->GetItemCount(), 2) << "the beat that it holds is only refreshed";
    ASSERT_TRUE(board->ContainsItem(beat->GetUUID()));
    EXPECT_EQ(BoundsOf(beat), Rect::FromSize(32, 32, 240, 100));
    EXPECT_THAT(board->GetSelectedItems(true), testing::ElementsAre(beat->GetUUID()));
    EXPECT_TRUE(board->SyncsListChanges());

    // Deleted by someone else: the board lets it go, and tells the other boards which it removed.
    struct Listener : PWObserver {
        void Notify(const PWNotification& notification) override {
            if (const auto* update = notification.GetMessageAs<PWUpdateBoardMessage>())
                heard.emplace_back(update->GetKind(), update->GetItems());
        }
        std::vector<std::pair<std::string, std::list<PWUUID>>> heard;
    } listener;
    pw::Notifications().AddObserver(&listener, notifications::kUpdateBoards, board.get());
    beat->RemoveItem(board->GetListID());
    Script().GetListMgr().RemoveListItemEverywhere(beat->GetUUID());
    Script().PostBoardMessage(PWBeatRemovedMessage(beat->GetUUID()));
    EXPECT_FALSE(board->ContainsItem(beat->GetUUID()));
    EXPECT_TRUE(board->ContainsItem(held->GetUUID()));
    EXPECT_THAT(listener.heard,
                testing::Contains(std::pair(std::string(PWUpdateBoardMessage::kRemove), std::list{beat->GetUUID()})));
    pw::Notifications().RemoveObserver(&listener);
}

TEST_F(BeatBoardTest, ACardWhoseBeatTheScriptNoLongerListsIsDroppedAndMarked) {
    const auto kept = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto dropped = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const auto card = board->GetItem(dropped->GetUUID());
    ASSERT_NE(card, nullptr);
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Remove(dropped->GetUUID());

    board->SyncWithList();
    EXPECT_THAT(board->GetItemIdList(), testing::ElementsAre(kept->GetUUID()));
    EXPECT_TRUE(card->IsMarked());
    EXPECT_FALSE(board->GetItem(kept->GetUUID())->IsMarked());
}

TEST_F(BeatBoardTest, SelectAllTakesEveryItemUnlessACardIsBeingTyped) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    board->SelectAll();
    EXPECT_EQ(board->GetSelectedItems(true).size(), 2U);

    board->DeselectAll();
    board->SetFocusedItem(a->GetUUID());
    board->GetItem(a->GetUUID())->BeginEditing();
    board->SelectAll();
    EXPECT_TRUE(board->GetSelectedItems(true).empty()) << "the text being typed takes the command";
    (void)b;
}

TEST_F(BeatBoardTest, AnOrderNamingGoneItemsKeepsOnlyThoseThatAreThere) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    board->SetItemOrder({b->GetUUID(), PWUUID(), PWUUIDTools::CreateTrackedUUID(), a->GetUUID()});
    EXPECT_THAT(board->GetItemIdList(), testing::ElementsAre(b->GetUUID(), a->GetUUID()));
    board->SetItemOrder({});
    EXPECT_EQ(board->GetItemCount(), 2) << "an empty order changes nothing";
}

// ---- Drawing

TEST_F(BeatBoardTest, TheEmptyBoardDrawsItsHintCentredAndABoardWithACardDoesNot) {
    RecordingGraphics empty(1000, 800);
    board->DrawForeground(empty, Rect::FromSize(0, 0, 1000, 800));
    const auto* hint = empty.Drawn().FindRun("Double-click to create a beat");
    ASSERT_NE(hint, nullptr);
    const PWPoint extent =
        empty.GetTextExtent("Double-click to create a beat", PWFontSpec("Arial", 24, PWStyleBits::Bold));
    EXPECT_NEAR(hint->origin.x, 500 - extent.x / 2, 1.0) << "centred across";
    EXPECT_TRUE(hint->font.bold);

    AddBeat(Rect::FromSize(0, 0, 240, 100));
    RecordingGraphics withCard(1000, 800);
    board->DrawForeground(withCard, Rect::FromSize(0, 0, 1000, 800));
    EXPECT_TRUE(withCard.Drawn().runs.empty());
}

TEST_F(BeatBoardTest, TheGroundIsFilledAndGridLinesRunThroughTheMiddleOfEachCell) {
    RecordingGraphics graphics(200, 100);
    board->DrawBackground(graphics, Rect::FromSize(0, 0, 130, 90));
    const auto& shapes = graphics.Drawn().shapes;
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes.front().kind, ShapeKind::Fill);
    EXPECT_EQ(shapes.front().color, PWThemes::GetInstance().GetColor(themes::kBoardBkgColor));

    std::vector<double> across;
    std::vector<double> down;
    for (const Shape& line : Lines(graphics)) {
        EXPECT_EQ(line.color, PWThemes::GetInstance().GetColor(themes::kBoardForeColor));
        if (line.bounds.width < line.bounds.height)
            across.push_back(line.bounds.x);
        else
            down.push_back(line.bounds.y);
    }
    EXPECT_THAT(across, testing::ElementsAre(20, 60, 100)) << "40 apart, the first at half a step";
    EXPECT_THAT(down, testing::ElementsAre(20, 60));

    board->SetZoom(50);
    RecordingGraphics zoomed(200, 100);
    board->DrawGrid(zoomed, Rect::FromSize(0, 0, 50, 20));
    std::vector<double> zoomedAcross;
    for (const Shape& line : Lines(zoomed)) {
        if (line.bounds.width < line.bounds.height)
            zoomedAcross.push_back(line.bounds.x);
    }
    EXPECT_THAT(zoomedAcross, testing::ElementsAre(10, 30)) << "the grid scales with the zoom";

    // Zoomed out to lines two pixels apart, the grid would be a texture over the whole board.
    board->SetZoom(5);
    RecordingGraphics far(200, 100);
    board->DrawGrid(far, Rect::FromSize(0, 0, 200, 100));
    EXPECT_TRUE(Lines(far).empty());
    board->SetZoom(10);
    RecordingGraphics nearer(200, 100);
    board->DrawGrid(nearer, Rect::FromSize(0, 0, 200, 100));
    EXPECT_FALSE(Lines(nearer).empty()) << "four pixels apart, it is drawn";
}

} // namespace

namespace {

// ---- The context menu

class BeatBoardMenuTest : public BeatBoardTest {
protected:
    /// The titles of the entries, "-" for a separator, "(x)" after a disabled one and "*" after a checked one.
    static std::vector<std::string> Titles(const PWContextMenuItems& entries) {
        std::vector<std::string> titles;
        for (const auto& entry : entries) {
            std::string title = entry->title.GetText();
            if (!entry->enabled && title != "-")
                title += " (x)";
            if (entry->checked)
                title += " *";
            titles.push_back(std::move(title));
        }
        return titles;
    }

    static const PWContextMenuItem& Find(const PWContextMenuItems& entries, std::string_view title) {
        const auto found =
            std::ranges::find_if(entries, [&](const auto& entry) { return entry->title.GetText() == title; });
        if (found == entries.end())
            throw std::runtime_error("no entry " + std::string(title));
        return **found;
    }

    static PWContextMenuItem Chosen(int id, std::string kind = "command") {
        PWContextMenuItem entry;
        entry.commandId = static_cast<CommandId>(id);
        entry.kind = std::move(kind);
        return entry;
    }

    static int ColorEntryCount() { return static_cast<int>(PWColorMenuMgr::MakeColorMenuItems(std::nullopt).size()); }
};

TEST_F(BeatBoardMenuTest, TheEmptyBoardOffersNewBeatsAndTheClipboard) {
    PWClipboard::Clear();
    EXPECT_THAT(Titles(board->BuildContextMenuItems(nullptr)),
                testing::ElementsAre("New Beat", "New Beat from Image...", "-", "Cut (x)", "Copy (x)", "Paste (x)"));

    PWClipboard::SetText("a line");
    AddBeat(Rect::FromSize(0, 0, 240, 100));
    const PWContextMenuItems menu = board->BuildContextMenuItems(nullptr);
    EXPECT_THAT(Titles(menu), testing::ElementsAre("New Beat", "New Beat from Image...", "-", "Cut (x)", "Copy (x)",
                                                   "Paste", "-", "Beats Show"))
        << "plain text can be pasted, and the cards' parts are offered";
    EXPECT_THAT(Titles(Find(menu, "Beats Show").subItems),
                testing::ElementsAre("Title and Body *", "Title Only", "Body Only"));
}

TEST_F(BeatBoardMenuTest, ASelectedBeatOffersArrangingColoursItsPartsAndItsConnectionsOnceItHasOne) {
    PWClipboard::Clear();
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    SelectOnly({a});
    PWContextMenuItems menu = board->BuildContextMenuItems(a);
    std::vector<std::string> titles = Titles(menu);
    ASSERT_GE(titles.size(), 8U);
    EXPECT_THAT(std::vector(titles.begin(), titles.begin() + 8),
                testing::ElementsAre("Align Selected", "Send to Script", "Remove Outline Goal (x)", "-", "Cut", "Copy",
                                     "Paste (x)", "-"));
    EXPECT_THAT(Titles(Find(menu, "Align Selected").subItems),
                testing::ElementsAre("To Grid", "-", "Make Column (x)", "Make Row (x)", "Cascade (x)"));
    EXPECT_EQ(Find(menu, "Beat Shows").subItems.size(), 3U);
    EXPECT_EQ(std::ranges::count(titles, "Connect"), 0) << "a single beat without connectors has none to offer";
    EXPECT_EQ(static_cast<int>(std::ranges::count_if(menu, [](const auto& e) { return e->kind == "color"; })),
              ColorEntryCount());

    board->ConnectItems(a->GetUUID(), b->GetUUID());
    menu = board->BuildContextMenuItems(a);
    titles = Titles(menu);
    EXPECT_THAT(std::vector(titles.end() - 4, titles.end()),
                testing::ElementsAre("-", "Connect", "Connection Color", "Disconnect"));
}

TEST_F(BeatBoardMenuTest, TwoUnconnectedBeatsMayBeConnectedButNotDisconnected) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    SelectOnly({a, b});
    const PWContextMenuItems menu = board->BuildContextMenuItems(a);
    EXPECT_TRUE(Find(menu, "Align Selected").subItems[2]->enabled) << "Make Column with two";
    EXPECT_FALSE(Find(menu, "Disconnect").enabled);
    for (const auto& color : Find(menu, "Connection Color").subItems)
        EXPECT_FALSE(color->enabled);

    // Connect with Arrow from the menu joins them.
    board->HandleContextMenuCommand(Chosen(34160), a);
    ASSERT_NE(board->FindConnectorBetween(a->GetUUID(), b->GetUUID()), nullptr);
    EXPECT_TRUE(Find(board->BuildContextMenuItems(a), "Disconnect").enabled);
}

TEST_F(BeatBoardMenuTest, ShownPartsFollowTheChoiceAndDifferingCardsCheckNothing) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    SelectOnly({a});
    board->HandleContextMenuCommand(Chosen(35191), a);
    EXPECT_THAT(board->GetShownAttributes(a->GetUUID()), testing::ElementsAre("Title"));
    EXPECT_THAT(Titles(Find(board->BuildContextMenuItems(a), "Beat Shows").subItems),
                testing::ElementsAre("Title and Body", "Title Only *", "Body Only"));

    board->DeselectAll();
    EXPECT_THAT(Titles(Find(board->BuildContextMenuItems(nullptr), "Beats Show").subItems),
                testing::ElementsAre("Title and Body", "Title Only", "Body Only"))
        << "a shows its title, b everything";

    board->HandleContextMenuCommand(Chosen(35192), nullptr);
    EXPECT_THAT(board->GetShownAttributes(a->GetUUID()), testing::ElementsAre("Content"))
        << "every card, none selected";
    EXPECT_THAT(board->GetShownAttributes(b->GetUUID()), testing::ElementsAre("Content"));
}

TEST_F(BeatBoardMenuTest, AConnectorColourFromTheMenuIsOneStepAndTheSameAgainIsNone) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const auto link = board->GetListItem(board->ConnectItems(a->GetUUID(), b->GetUUID())->GetListItem()->GetUUID());
    board->DeselectAll();
    const PWContextMenuItems menu = board->BuildContextMenuItems(link);
    const auto& colors = Find(menu, "Connection Color").subItems;
    ASSERT_GE(colors.size(), 3U);
    const PWContextMenuItem& second = *colors[2];
    EXPECT_TRUE(second.enabled) << "on a connector";
    const PWColor expected =
        PWColorMenuMgr::GetColorForCommand(static_cast<CommandId>(static_cast<int>(second.commandId) - 100000));

    const int steps = History().GetUndoCount();
    board->HandleContextMenuCommand(second, link);
    EXPECT_EQ(ColorOf(link->GetUUID()), expected);
    EXPECT_EQ(History().GetUndoCount(), steps + 1);
    board->HandleContextMenuCommand(second, link);
    EXPECT_EQ(History().GetUndoCount(), steps + 1);
    EXPECT_TRUE(Find(board->BuildContextMenuItems(link), "Connection Color").subItems[2]->checked);
}

TEST_F(BeatBoardMenuTest, ACancelledColourPickerChangesNeitherCardsNorConnectors) {
    class CancelledPicker : public PWColorPicker {
    public:
        PWColor PickColor(const PWColor* /*initial*/) override { return PWColor::kInvalid; }
    };
    class CancelledPickers : public PWColorPickerFactory {
    public:
        std::unique_ptr<PWColorPicker> CreateColorPicker() override {
            ++asked;
            return std::make_unique<CancelledPicker>();
        }
        int asked = 0;
    };
    const PWScopedInstance<PWColorPickerFactory> pickers(std::make_unique<CancelledPickers>());
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const auto link = board->GetListItem(board->ConnectItems(a->GetUUID(), b->GetUUID())->GetListItem()->GetUUID());
    const PWColor card = ColorOf(a->GetUUID());
    const PWColor line = ColorOf(link->GetUUID());
    const int custom = static_cast<int>(PWColorMenuMgr::GetCustomColorCommand());
    const int customConnector = custom + PWBeatDisplayBoard::kConnectorColorCommandOffset;
    const int steps = History().GetUndoCount();

    SelectOnly({a});
    EXPECT_TRUE(board->HandleContextMenuCommand(Chosen(custom), a));
    board->DeselectAll();
    EXPECT_TRUE(board->HandleContextMenuCommand(Chosen(customConnector), link));
    EXPECT_EQ(ColorOf(a->GetUUID()), card);
    EXPECT_EQ(ColorOf(link->GetUUID()), line);
    EXPECT_EQ(History().GetUndoCount(), steps);
    EXPECT_EQ(static_cast<CancelledPickers&>(*PWColorPickerFactory::GetInstance()).asked, 2);
}

TEST_F(BeatBoardMenuTest, AColourPickedWhileTheConnectorPickerIsOpenGoesToItsConnectorsWhileTheBoardLasts) {
    struct TestApp : PWApp {
        std::string GetDefaultFontName() const override { return {}; }
        std::string GetVersionString() const override { return {}; }
        std::string GetProductNameAndVersion() const override { return {}; }
        void OpenDocument(const PWFileSpec&) override {}
        std::shared_ptr<PWAutoSaveMgr> CreateAutoSaveMgr() override { return {}; }
    } app;
    /// Hands the application a colour while it is open, as a live picker does, and then is cancelled.
    class LivePicker : public PWColorPicker {
    public:
        explicit LivePicker(PWColor shown) : mShown(shown) {}
        PWColor PickColor(const PWColor* /*initial*/) override {
            if (const auto& picked = PWApp::GetApp()->GetColorPickedCallback())
                picked(mShown);
            return PWColor::kInvalid;
        }

    private:
        PWColor mShown;
    };
    class LivePickers : public PWColorPickerFactory {
    public:
        std::unique_ptr<PWColorPicker> CreateColorPicker() override {
            return std::make_unique<LivePicker>(PWColor(65535, 0, 0));
        }
    };
    const PWScopedInstance<PWColorPickerFactory> pickers(std::make_unique<LivePickers>());
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const auto link = board->GetListItem(board->ConnectItems(a->GetUUID(), b->GetUUID())->GetListItem()->GetUUID());
    board->DeselectAll();
    const int customConnector =
        static_cast<int>(PWColorMenuMgr::GetCustomColorCommand()) + PWBeatDisplayBoard::kConnectorColorCommandOffset;

    EXPECT_TRUE(board->HandleContextMenuCommand(Chosen(customConnector), link));
    EXPECT_EQ(ColorOf(link->GetUUID()), PWColor(65535, 0, 0));
    ASSERT_TRUE(app.GetColorPickedCallback()) << "the callback stays set";

    board.reset();
    Script().ClearDisplayBoards();
    PWColor later(0, 0, 65535);
    app.GetColorPickedCallback()(later); // the board has gone: nothing is coloured, and nothing breaks
}

TEST_F(BeatBoardMenuTest, RemovingTheSelectionsOutlineGoalsIsOneStepThatUndoesBackToThem) {
    const auto goal = AddBeat(Rect::FromSize(0, 0, 240, 100));
    const auto plain = AddBeat(Rect::FromSize(400, 0, 240, 100));
    const double eighths = 16;
    goal->SetPageGoal(24, &eighths);
    SelectOnly({goal, plain});
    const auto hasGoal = [&] { return goal->GetSubordinateTo().GetKind() == kSubordinatePageGoal; };
    const int steps = History().GetUndoCount();

    board->HandleContextMenuCommand(Chosen(34045), nullptr);
    EXPECT_FALSE(hasGoal());
    EXPECT_EQ(Goal(*goal), -1.0);
    EXPECT_EQ(History().GetUndoCount(), steps + 1);

    History().Undo();
    EXPECT_TRUE(hasGoal());
    EXPECT_EQ(Goal(*goal), 3.0);
    EXPECT_EQ(goal->FindValue(kGoalLength)->Get(), 2.0);
    History().Redo();
    EXPECT_FALSE(hasGoal());
    EXPECT_EQ(Goal(*goal), -1.0);
}

TEST_F(BeatBoardMenuTest, ANewConnectedBeatIsJoinedToTheSelectionAndADismissedMenuChangesNothing) {
    const auto a = AddBeat(Rect::FromSize(0, 0, 240, 100));
    SelectOnly({a});
    board->SetMousePoint({600, 400});
    board->HandleContextMenuCommand(Chosen(35160), nullptr);
    ASSERT_EQ(board->GetSelectedItems(true).size(), 1U);
    const PWUUID beat = board->GetSelectedItems(true).front();
    EXPECT_NE(beat, a->GetUUID());
    EXPECT_EQ(board->GetItemBounds(beat)->x, 600);
    EXPECT_NE(board->FindConnectorBetween(a->GetUUID(), beat), nullptr);

    const int count = board->GetItemCount();
    const int steps = History().GetUndoCount();
    board->ShowContextMenu({10, 10}, nullptr); // no window layer: the menu is dismissed
    EXPECT_EQ(board->GetItemCount(), count);
    EXPECT_EQ(History().GetUndoCount(), steps);

    board->HandleContextMenuCommand(Chosen(34043), nullptr);
    EXPECT_EQ(board->GetItemCount(), count + 1) << "New Beat";
}

} // namespace

namespace {

TEST_F(BeatBoardTest, ACardGrowsToShowAllOfItsBodyAndNeverShrinks) {
    const auto beat = AddBeat(Rect::FromSize(40, 40, 240, 100));
    PWStyledText& body = *beat->FindValue(kContent)->Get()->GetText();
    body.InsertTextAt("A short line.", PWRangeSpec(0));
    board->FitItemToText(beat);
    EXPECT_EQ(BoundsOf(beat), Rect::FromSize(40, 40, 240, 100)) << "the body fits already";

    std::string longBody;
    for (int line = 0; line < 20; ++line)
        longBody += "Another line of the beat's body that wraps across the card.\r";
    body.InsertTextAt(longBody, PWRangeSpec(body.GetLength()));
    board->FitItemToText(beat);
    const Rect grown = BoundsOf(beat);
    EXPECT_EQ(grown.x, 40);
    EXPECT_EQ(grown.width, 240);
    EXPECT_GT(grown.height, 400) << "twenty wrapped paragraphs need far more than a card";
    board->FitItemToText(nullptr);
}

TEST_F(BeatBoardTest, ANewBeatFromAnImageIsACardOfTheChosenFileAndACancelMakesNone) {
    board->SetMousePoint({200, 80});
    {
        auto cancelling = std::make_unique<ChosenPath>("");
        ChosenPath& asked = *cancelling;
        const PWScopedInstance<PWCommonDialogFactory> files(std::move(cancelling));
        EXPECT_TRUE(board->RunContextMenuCommand(33052, {200, 80}));
        EXPECT_THAT(asked.titles, testing::ElementsAre("Insert Image"));
        EXPECT_TRUE(board->IsEmpty());
    }
    const PWScopedInstance<PWCommonDialogFactory> files(std::make_unique<ChosenPath>("/nowhere/storm.png"));
    board->RunContextMenuCommand(33052, {200, 80});
    ASSERT_EQ(board->GetItemCount(), 1);
    const PWUUID id = board->GetItemIdList().front();
    EXPECT_EQ(board->GetListItem(id)->FindValue(kTitle)->Get(), "storm.png");
    EXPECT_EQ(board->GetItemBounds(id)->GetTopLeft(), Point(200, 80));
}

} // namespace
