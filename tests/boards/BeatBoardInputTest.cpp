// The Beat Board's input: the first move of a drag decides what it does, a move is made on the drop, a drop on
// a beat connects or disconnects, and the keys delete, zoom and move.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/input/PWKeyEvent.h"
#include "core/input/PWMouseEvent.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "platform/prefs/PWPreference.h"
#include "script/boards/BoardTokens.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/boards/support/SendingDelegate.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/undo/PWUndoMgr.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using Rect = PWGenericRect<int>;
using Point = PWGenericPoint<int>;

PWMouseEvent At(const Point& point, int clicks = 1) {
    return PWMouseEvent(false, false, false, 0, clicks, point);
}

PWKeyEvent Key(PWKey key, bool control = false, bool shift = false) {
    return PWKeyEvent(control, false, shift, 0, std::move(key));
}

class BeatBoardInputTest : public ScriptTest {
protected:
    BeatBoardInputTest() {
        Load({{"Action", ""}});
        board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            Script().GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
        board->AddDelegate(view);
        Script().GetUndoMgr()->Clear();
    }

    std::shared_ptr<PWListItem> AddBeat(const Rect& rect) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        board->AddListItem(beat, &rect);
        return beat;
    }

    Rect BoundsOf(const std::shared_ptr<PWListItem>& item) const { return *board->GetItemBounds(item->GetUUID()); }

    /// Presses on `from`, drags through `to` and drops there, as a view reports it.
    void Drag(const Point& from, const Point& to) {
        board->OnMouseDown(At(from));
        board->DragTo(to, Rect::FromSize(0, 0, 2000, 2000));
        if (board->GetMouseMode() == BoardMouseMode::Move) {
            const std::list<PWUUID> ids(board->GetSelectedItems(true).begin(), board->GetSelectedItems(true).end());
            board->SnapDragPoint(ids, from, to);
        }
        board->OnMouseUp(At(to));
    }

    int CountConnectors() {
        int count = 0;
        for (const PWUUID& id : board->GetItemIdList())
            count += board->GetListItem(id)->GetListItemType() == kListItemTypePeerLink ? 1 : 0;
        return count;
    }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    std::shared_ptr<PWBeatDisplayBoard> board;
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
};

TEST_F(BeatBoardInputTest, AMovedCardStaysWhileDraggedAndMovesWhenDropped) {
    const auto beat = AddBeat(Rect::FromSize(400, 400, 240, 100));
    board->SelectItem(beat->GetUUID());
    board->OnMouseDown(At({450, 450}));
    board->DragTo({530, 470}, Rect::FromSize(0, 0, 2000, 2000));
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::Move);
    EXPECT_EQ(BoundsOf(beat).GetTopLeft(), Point(400, 400)) << "nothing moves before the drop";

    board->SnapDragPoint({beat->GetUUID()}, {450, 450}, {530, 470});
    board->OnMouseUp(At({530, 470}));
    EXPECT_EQ(BoundsOf(beat).GetTopLeft(), Point(480, 420)) << "dropped and snapped to the grid";
}

TEST_F(BeatBoardInputTest, ThePressDecidesBetweenLassoPanAndNothing) {
    const auto beat = AddBeat(Rect::FromSize(400, 400, 240, 100));
    board->OnMouseDown(At({100, 100}));
    board->DragTo({150, 150}, Rect::FromSize(0, 0, 2000, 2000));
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::Lasso);
    board->OnMouseUp(At({150, 150}));

    // A press on a card that is not selected starts nothing.
    board->DeselectAll();
    board->OnMouseDown(At({450, 450}));
    board->DeselectAll();
    board->DragTo({500, 500}, Rect::FromSize(0, 0, 2000, 2000));
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::None);
    board->OnMouseUp(At({500, 500}));
    EXPECT_EQ(BoundsOf(beat).GetTopLeft(), Point(400, 400));

    board->OnKeyDown(Key(PWKey(" ")));
    board->OnMouseDown(At({100, 100}));
    board->DragTo({150, 150}, Rect::FromSize(0, 0, 2000, 2000));
    EXPECT_EQ(board->GetMouseMode(), BoardMouseMode::Pan);
}

TEST_F(BeatBoardInputTest, DroppingOnABeatConnectsThenDisconnectsWithoutMoving) {
    const auto dragged = AddBeat(Rect::FromSize(40, 40, 240, 100));
    const auto target = AddBeat(Rect::FromSize(800, 40, 240, 100));
    board->SelectItem(dragged->GetUUID());

    Drag({100, 60}, {850, 60});
    EXPECT_EQ(CountConnectors(), 1);
    EXPECT_EQ(BoundsOf(dragged).GetTopLeft(), Point(40, 40));

    board->SelectItem(dragged->GetUUID());
    Drag({100, 60}, {850, 60});
    EXPECT_EQ(CountConnectors(), 0) << "a second drop lets go";

    PWPreference().Save("Auto Create Flow Lines", false);
    board->SelectItem(dragged->GetUUID());
    Drag({100, 60}, {850, 60});
    EXPECT_EQ(CountConnectors(), 0) << "connecting by a drop is the writer's choice";
    EXPECT_EQ(BoundsOf(dragged).GetTopLeft(), Point(40, 40));
}

TEST_F(BeatBoardInputTest, ACardMovedOverABeatTintsThatBeatWhereTheCallerPlacesIt) {
    const auto dragged = AddBeat(Rect::FromSize(40, 40, 240, 100));
    const auto target = AddBeat(Rect::FromSize(800, 40, 240, 100));
    board->SelectItem(dragged->GetUUID());
    board->OnMouseDown(At({100, 60}));
    board->DragTo({850, 60}, Rect::FromSize(0, 0, 2000, 2000));
    ASSERT_EQ(board->GetMouseMode(), BoardMouseMode::Move);

    // The views draw a card's overlay in the card's own units, with its top left corner at 0, 0.
    const Rect face = Rect::FromSize(0, 0, 240, 100);
    const auto fills = [&](const std::shared_ptr<PWListItem>& beat) {
        RecordingGraphics graphics(2000, 2000);
        board->DrawItemOverlay(graphics, *beat->GetItem(board->GetListID()), face);
        return graphics.Drawn().shapes;
    };
    const auto onTarget = fills(target);
    ASSERT_EQ(onTarget.size(), 1U);
    EXPECT_EQ(onTarget[0].bounds, PWRectF(0, 0, 240, 100));
    EXPECT_TRUE(fills(dragged).empty()) << "the moved card itself is not tinted";
    board->OnMouseUp(At({850, 60}));
}

TEST_F(BeatBoardInputTest, DeleteRemovesTheSelectionInOneStep) {
    const auto first = AddBeat(Rect::FromSize(40, 40, 240, 100));
    const auto second = AddBeat(Rect::FromSize(400, 40, 240, 100));
    Script().GetUndoMgr()->Clear();
    board->OnKeyDown(Key(PWKey(KeyCode::ForwardDelete)));
    EXPECT_EQ(board->GetItemIdList().size(), 2U) << "nothing selected, nothing deleted";

    board->SelectItem(first->GetUUID());
    board->SelectItem(second->GetUUID());
    board->OnKeyDown(Key(PWKey(KeyCode::Backspace)));
    EXPECT_TRUE(board->GetItemIdList().empty());
    EXPECT_EQ(Script().GetUndoMgr()->GetUndoCount(), 1);
    Script().GetUndoMgr()->Undo();
    EXPECT_EQ(board->GetItemIdList().size(), 2U);
}

TEST_F(BeatBoardInputTest, ConnectorsFollowTheirCardsAfterAPeerReEndsOneAndAfterADeleteIsUndone) {
    const auto a = AddBeat(Rect::FromSize(40, 40, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 40, 240, 100));
    const auto c = AddBeat(Rect::FromSize(800, 40, 240, 100));
    const PWUUID ab = board->ConnectItems(a->GetUUID(), b->GetUUID())->GetListItem()->GetUUID();
    const PWUUID bc = board->ConnectItems(b->GetUUID(), c->GetUUID())->GetListItem()->GetUUID();
    // The connectors that the views hear to lay out again when the card alone moves a step.
    const auto following = [&](const std::shared_ptr<PWListItem>& card) {
        board->DeselectAll();
        board->SelectItem(card->GetUUID());
        view->events.clear();
        board->OnKeyDown(Key(PWKey(KeyCode::DownArrow)));
        std::set<PWUUID> heard;
        for (const auto& [kind, id] : view->events)
            if (kind == "update" && (id == ab || id == bc))
                heard.insert(id);
        return heard;
    };
    using testing::ElementsAre;
    using testing::UnorderedElementsAre;
    EXPECT_THAT(following(a), ElementsAre(ab));
    EXPECT_THAT(following(b), UnorderedElementsAre(ab, bc));

    board->GetListItem(ab)->FindValue(attributes::kPeerLinks)->Set({a->GetUUID(), c->GetUUID()});
    EXPECT_THAT(following(b), ElementsAre(bc)) << "b is no longer an end of the re-ended connector";
    EXPECT_THAT(following(c), UnorderedElementsAre(ab, bc));
    EXPECT_EQ(board->FindConnectorBetween(a->GetUUID(), b->GetUUID()), nullptr);
    EXPECT_EQ(board->FindConnectorBetween(c->GetUUID(), a->GetUUID()), board->GetItem(ab));

    board->DeselectAll();
    board->SelectItem(c->GetUUID());
    board->OnKeyDown(Key(PWKey(KeyCode::ForwardDelete)));
    EXPECT_FALSE(board->ContainsItem(ab) || board->ContainsItem(bc)) << "a card's connectors go with it";
    Script().GetUndoMgr()->Undo();
    ASSERT_TRUE(board->ContainsItem(c->GetUUID()));
    EXPECT_TRUE(board->ContainsItem(ab) && board->ContainsItem(bc));
    EXPECT_THAT(following(c), UnorderedElementsAre(ab, bc));
    EXPECT_THAT(following(a), ElementsAre(ab));
    EXPECT_THAT(following(b), ElementsAre(bc));
}

TEST_F(BeatBoardInputTest, DeletingCardsWithTheirConnectorsSelectedPutsEachBackOnceWhereItWas) {
    // The connector between two selected cards is recorded twice, as selected and as one of theirs.
    const auto a = AddBeat(Rect::FromSize(40, 40, 240, 100));
    const auto b = AddBeat(Rect::FromSize(400, 40, 240, 100));
    const auto c = AddBeat(Rect::FromSize(800, 40, 240, 100));
    const PWUUID ab = board->ConnectItems(a->GetUUID(), b->GetUUID())->GetListItem()->GetUUID();
    const PWUUID bc = board->ConnectItems(b->GetUUID(), c->GetUUID())->GetListItem()->GetUUID();
    const std::list<PWUUID> order = board->GetItemIdList();
    Script().GetUndoMgr()->Clear();
    for (const PWUUID& id : {a->GetUUID(), ab, b->GetUUID()})
        board->SelectItem(id);
    board->OnKeyDown(Key(PWKey(KeyCode::ForwardDelete)));
    EXPECT_EQ(board->GetItemIdList(), std::list{c->GetUUID()});

    Script().GetUndoMgr()->Undo();
    EXPECT_EQ(board->GetItemIdList(), order);
    EXPECT_EQ(board->FindConnectorBetween(a->GetUUID(), b->GetUUID()), board->GetItem(ab));
    EXPECT_EQ(board->FindConnectorBetween(c->GetUUID(), b->GetUUID()), board->GetItem(bc));
    Script().GetUndoMgr()->Redo();
    EXPECT_EQ(board->GetItemIdList(), std::list{c->GetUUID()});
    Script().GetUndoMgr()->Undo();
    EXPECT_EQ(board->GetItemIdList(), order);
}

TEST_F(BeatBoardInputTest, KeysZoom) {
    board->SetZoom(100);
    board->OnKeyDown(Key(PWKey(".")));
    EXPECT_DOUBLE_EQ(board->GetZoom(), 200);
    board->OnKeyDown(Key(PWKey(",")));
    board->OnKeyDown(Key(PWKey(",")));
    EXPECT_DOUBLE_EQ(board->GetZoom(), 50);
    board->OnKeyDown(Key(PWKey("+"), true));
    EXPECT_DOUBLE_EQ(board->GetZoom(), 75);
}

TEST_F(BeatBoardInputTest, ArrowsMoveTheSelectionByTheirStepUnlessItWouldLeaveTheBoard) {
    const auto beat = AddBeat(Rect::FromSize(400, 400, 240, 100));
    board->SelectItem(beat->GetUUID());
    struct Case {
        KeyCode key;
        bool shift;
        bool snapping;
        Point expected;
    };
    for (const Case& c : {Case{KeyCode::RightArrow, false, true, {420, 400}},
                          Case{KeyCode::RightArrow, true, true, {540, 400}},
                          Case{KeyCode::UpArrow, false, false, {540, 399}},
                          Case{KeyCode::LeftArrow, false, false, {539, 399}}}) {
        board->SetSnapToGrid(c.snapping);
        board->OnKeyDown(Key(PWKey(c.key), false, c.shift));
        EXPECT_EQ(BoundsOf(beat).GetTopLeft(), c.expected);
    }

    const auto edge = AddBeat(Rect::FromSize(24000 - 250, 40, 240, 100));
    board->DeselectAll();
    board->SelectItem(edge->GetUUID());
    board->SetSnapToGrid(true);
    board->OnKeyDown(Key(PWKey(KeyCode::RightArrow)));
    EXPECT_EQ(BoundsOf(edge).x, 24000 - 250) << "it would pass the board's edge";
}

TEST_F(BeatBoardInputTest, ADoubleClickOnTheEmptyBoardMakesABeatThere) {
    board->OnItemDoubleClick(At({400, 400}, 2), nullptr);
    ASSERT_EQ(board->GetItemIdList().size(), 1U);
    EXPECT_EQ(BoundsOf(board->GetListItem(board->GetItemIdList().front())), Rect::FromSize(400, 400, 240, 100));
}

TEST_F(BeatBoardInputTest, AResizeTravelsAsOneOperationWithTheRectangleItEndsWith) {
    SendingDelegate session;
    board->SetCommandDelegate(&session);
    const auto beat = AddBeat(Rect::FromSize(400, 400, 240, 100));
    board->SelectItem(beat->GetUUID());
    session.sent.clear();

    board->SetResizeEdges(resize_edges::kRight | resize_edges::kBottom);
    board->OnMouseDown(At({639, 499}));
    board->DragTo({640, 500}, Rect::FromSize(0, 0, 2000, 2000));
    ASSERT_EQ(board->GetMouseMode(), BoardMouseMode::Resize);
    board->DragTo({700, 540}, Rect::FromSize(0, 0, 2000, 2000));
    board->DragTo({760, 560}, Rect::FromSize(0, 0, 2000, 2000));
    board->OnMouseUp(At({760, 560}));
    board->SetResizeEdges(0);
    const Rect resized = BoundsOf(beat);
    ASSERT_NE(resized, Rect::FromSize(400, 400, 240, 100));

    // The name, the board's list id, the card's id, then the rectangle as left, top, right, bottom.
    PWMemObject expected;
    PWOStream stream(expected);
    stream << std::string(board_tokens::kSetItemRect) << board->GetListID() << beat->GetUUID()
           << std::int32_t{resized.x} << std::int32_t{resized.y} << std::int32_t{resized.GetRight()}
           << std::int32_t{resized.GetBottom()};
    EXPECT_THAT(session.Sent(board_tokens::kSetItemRect), testing::ElementsAre(std::string(expected.GetBytes())))
        << "one operation for the whole drag";
    board->SetCommandDelegate(nullptr);
}

} // namespace
