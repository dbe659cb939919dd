// Dragging on the Story Map: a beat moves along its lane with the beats under it and pushes those it lands on,
// a resize keeps at least an eighth, and a scene moved in the script takes its text along.

#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/storymap/StoryMapServices.h"
#include "boards/undo/BoardUndoRecords.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/input/PWMouseEvent.h"
#include "script/boards/PWScriptBoardFactory.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/undo/PWUndoMgr.h"

#include <gmock/gmock.h>

using namespace attributes;
using testing::ElementsAre;
using testing::Pair;

namespace {

using Rect = PWGenericRect<int>;
using Point = PWGenericPoint<int>;
constexpr int kEighths = PWStoryMapDisplayBoard::kEighthsPerPage;

class StoryMapDragTest : public ScriptTest {
protected:
    StoryMapDragTest() {
        Load({{"Scene Heading", "INT. KITCHEN - DAY"}, {"Action", "Rain."}, {"Scene Heading", "EXT. YARD - NIGHT"},
              {"Action", "Wind."}, {"Scene Heading", "INT. HALL - DAY"}, {"Action", "Steps."}});
        PWStoryMapDisplayBoard::SetScrollBarExtent(17);
        Script().SetTargetScriptLength(20);
        Script().UpdateSceneList();
        Script().AddDisplayBoard(PWScript::BoardSlot::StoryMap, board);
        board->AddDelegate(view);
        board->SetBounds(Rect::FromSize(0, 0, 500, 300));
        board->RebuildTimeline();
    }

    const PWStoryMapDisplayBoard::LaneInfo& Lane(int index) {
        return board->GetLaneInfos()[static_cast<std::size_t>(index)];
    }

    std::shared_ptr<PWListItem> AddBeat(int lane, double goal, double length) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        beat->FindValue(kStyleID)->AssignValue(Lane(lane).styleId);
        const double eighths = length * kEighths;
        beat->SetPageGoal(goal * kEighths, &eighths);
        Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
        board->AddListItem(beat);
        return beat;
    }

    [[nodiscard]] Point PointOf(int lane, double page) {
        return {board->EighthToX(page * kEighths) + 1, Lane(lane).rect.y + 2};
    }

    /// Presses on the beat, drags it to the page of the lane and lets go, as a view reports it.
    void Drag(const std::shared_ptr<PWListItem>& beat, int lane, double page) {
        const Rect bounds = *board->GetItemBounds(beat->GetUUID());
        const Point from{bounds.x + 1, bounds.y + 2};
        board->SelectOnly(beat);
        board->OnMouseDown(PWMouseEvent(false, false, false, 0, 1, from));
        const Point to = PointOf(lane, page);
        board->DragTo({to.x, to.y}, Rect::FromSize(0, 0, 2000, 300));
        board->OnMouseUp(PWMouseEvent(false, false, false, 0, 1, to));
    }

    const PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<UndoOnlyFactory>()};
    std::shared_ptr<PWStoryMapDisplayBoard> board = std::make_shared<PWStoryMapDisplayBoard>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
};

TEST_F(StoryMapDragTest, ABeatDraggedAlongItsLaneTakesItsFollowersAndPushesWhatItLandsOn) {
    ASSERT_GT(Lane(1).level, 0);
    const auto act = AddBeat(0, 2, 2);
    const auto under = AddBeat(1, 2.5, 1);
    const auto later = AddBeat(0, 7, 1);
    Script().GetUndoMgr()->Clear();

    Drag(act, 0, 6);

    EXPECT_DOUBLE_EQ(Goal(*act), 6);
    EXPECT_DOUBLE_EQ(Goal(*under), 6.5) << "a beat of the deeper lane within it comes along";
    EXPECT_DOUBLE_EQ(Goal(*later), 8) << "the beat it landed on starts where it ends";
    EXPECT_EQ(Script().GetUndoMgr()->GetUndoCount(), 1);

    Script().GetUndoMgr()->Undo();
    EXPECT_DOUBLE_EQ(Goal(*act), 2);
    EXPECT_DOUBLE_EQ(Goal(*under), 2.5);
    EXPECT_DOUBLE_EQ(Goal(*later), 7);
}

TEST_F(StoryMapDragTest, ABeatDraggedIntoAnotherLaneTakesItsElement) {
    const auto beat = AddBeat(0, 2, 1);
    Drag(beat, 1, 4);
    EXPECT_DOUBLE_EQ(Goal(*beat), 4);
    EXPECT_EQ(beat->FindValue(kStyleID)->Get(), Lane(1).styleId);
    EXPECT_EQ(board->GetItemLane(beat->GetUUID()), Lane(1).id);
}

TEST_F(StoryMapDragTest, AResizedBeatKeepsAtLeastAnEighth) {
    const auto beat = AddBeat(0, 4, 1);
    const Rect bounds = *board->GetItemBounds(beat->GetUUID());
    board->SelectOnly(beat);
    board->SetResizeEdges(resize_edges::kRight);
    board->OnMouseDown(PWMouseEvent(false, false, false, 0, 1, {bounds.GetRight() - 1, bounds.y + 2}));
    board->DragTo(PointOf(0, 6), Rect::FromSize(0, 0, 2000, 300));
    EXPECT_DOUBLE_EQ(beat->FindValue(kGoalLength)->Get(), 2);
    board->DragTo({bounds.x - 30, bounds.y + 2}, Rect::FromSize(0, 0, 2000, 300));
    EXPECT_DOUBLE_EQ(beat->FindValue(kGoalLength)->Get(), 0.125);
    board->OnMouseUp(PWMouseEvent(false, false, false, 0, 1, {bounds.x, bounds.y + 2}));
    EXPECT_DOUBLE_EQ(Goal(*beat), 4);
}

TEST_F(StoryMapDragTest, ALeftEdgeDraggedOverTheBeatBeforeStopsAtItsEnd) {
    AddBeat(0, 1, 2);
    const auto beat = AddBeat(0, 6, 1);
    const Rect bounds = *board->GetItemBounds(beat->GetUUID());
    board->SelectOnly(beat);
    board->SetResizeEdges(resize_edges::kLeft);
    board->OnMouseDown(PWMouseEvent(false, false, false, 0, 1, {bounds.x + 1, bounds.y + 2}));
    board->DragTo(PointOf(0, 2), Rect::FromSize(0, 0, 2000, 300));
    board->OnMouseUp(PWMouseEvent(false, false, false, 0, 1, PointOf(0, 2)));
    EXPECT_DOUBLE_EQ(Goal(*beat), 3) << "where the beat before it ends";
    EXPECT_DOUBLE_EQ(beat->FindValue(kGoalLength)->Get(), 4);
}

TEST_F(StoryMapDragTest, AMovedSceneTakesItsTextAndOneUndoPutsItBack) {
    const Paragraphs before = Dump();
    Script().GetUndoMgr()->Clear();
    ASSERT_TRUE(storymap_services::MoveSceneTo(Script(), 2, 0));
    EXPECT_THAT(Dump(), ElementsAre(Pair("Scene Heading", "INT. HALL - DAY"), Pair("Action", "Steps."),
                                    Pair("Scene Heading", "INT. KITCHEN - DAY"), Pair("Action", "Rain."),
                                    Pair("Scene Heading", "EXT. YARD - NIGHT"), Pair("Action", "Wind.")));
    EXPECT_EQ(Script().GetUndoMgr()->GetUndoCount(), 1);
    Script().GetUndoMgr()->Undo();
    EXPECT_EQ(Dump(), before);

    Script().UpdateSceneList();
    ASSERT_TRUE(storymap_services::MoveSceneTo(Script(), 0, -1));
    EXPECT_THAT(Dump(), ElementsAre(Pair("Scene Heading", "EXT. YARD - NIGHT"), Pair("Action", "Wind."),
                                    Pair("Scene Heading", "INT. HALL - DAY"), Pair("Action", "Steps."),
                                    Pair("Scene Heading", "INT. KITCHEN - DAY"), Pair("Action", "Rain.")));
    Script().UpdateSceneList();
    EXPECT_FALSE(storymap_services::MoveSceneTo(Script(), 9, 0));
}

} // namespace

namespace {

TEST_F(StoryMapDragTest, TheScriptLaneShowsEachSceneAndDraggingOneMovesItsText) {
    std::vector<std::shared_ptr<PWListItem>> scenes;
    for (const PWUUID& id : board->GetItemIdList())
        if (board->GetListItem(id)->GetListItemType() == kListItemTypeScene)
            scenes.push_back(board->GetListItem(id));
    ASSERT_EQ(scenes.size(), 3U);
    const auto& lanes = board->GetLaneInfos();
    const Rect scriptLane = lanes.back().rect;
    std::sort(scenes.begin(), scenes.end(), [](const auto& a, const auto& b) {
        return a->FindValue(kSceneIndex)->Get() < b->FindValue(kSceneIndex)->Get();
    });
    const Rect first = *board->GetItemBounds(scenes[0]->GetUUID());
    const Rect last = *board->GetItemBounds(scenes[2]->GetUUID());
    EXPECT_EQ(first.y, scriptLane.y);
    EXPECT_LT(first.x, last.x) << "in the order of the script";

    // The last scene dropped onto the left half of the first goes before it.
    board->SelectOnly(scenes[2]);
    board->SetMouseMode(BoardMouseMode::Move);
    board->SetMousePoint({first.x + 1, first.y + 2});
    board->FinishMove();
    EXPECT_THAT(Dump().front(), Pair("Scene Heading", "INT. HALL - DAY"));
}

TEST_F(StoryMapDragTest, TheScriptsCaretIsMarkedWhereItFalls) {
    Text().SetSelection(PWRangeSpec(Text().GetLength()));
    board->UpdateScriptLocationMarker();
    std::optional<Rect> marker;
    for (const PWUUID& id : board->GetItemIdList())
        if (board->GetListItem(id)->GetListItemType() == kListItemTypeScriptLocation)
            marker = board->GetItemBounds(id);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->width, 1) << "a caret is a line";
    EXPECT_GT(marker->x, 0);
    EXPECT_EQ(marker->y, 0);
}

} // namespace

namespace {

TEST_F(StoryMapDragTest, RecolouringTakesABeatsCardOrAScenesColourInTheScriptAsOneStep) {
    const auto beat = AddBeat(0, 2, 1);
    std::shared_ptr<PWListItem> scene;
    for (const PWUUID& id : board->GetItemIdList())
        if (const auto item = board->GetListItem(id); item->GetListItemType() == kListItemTypeScene &&
                                                       item->FindValue(kSceneIndex)->Get() == 1)
            scene = item;
    ASSERT_NE(scene, nullptr);
    const PWColor red(0xFFFF, 0, 0);
    Script().GetUndoMgr()->Clear();

    board->SelectOnly(beat);
    board->ChangeItemColor(red);
    EXPECT_EQ(beat->FindValue(kColor)->Get(), red);
    board->SetListItemColor(scene->GetUUID(), red, 1);
    EXPECT_EQ(Script().GetScene(1).GetColor().GetColor(), red);
    EXPECT_EQ(Script().GetUndoMgr()->GetUndoCount(), 2);

    Script().GetUndoMgr()->Undo();
    EXPECT_NE(Script().GetScene(1).GetColor().GetColor(), red);
    Script().GetUndoMgr()->Undo();
    EXPECT_NE(beat->FindValue(kColor)->Get(), red);
}

} // namespace

namespace {

TEST_F(StoryMapDragTest, TheScriptLaneShowsTheOutlineParagraphsBelowTheTop) {
    Text().ReplaceText("\rThe storm", PWRangeSpec(Text().GetLength()));
    Script().ApplyElementToRange(Script().GetElementList().GetOutline2Element(), PWRangeSpec(Text().GetLength() - 1));
    Script().UpdateSceneList();
    ASSERT_TRUE(board->RebuildTimeline());
    std::vector<std::shared_ptr<PWListItem>> outlines;
    for (const PWUUID& id : board->GetItemIdList())
        if (board->GetListItem(id)->GetListItemType() == kListItemTypeOutline)
            outlines.push_back(board->GetListItem(id));
    ASSERT_EQ(outlines.size(), 1U);
    EXPECT_EQ(outlines[0]->FindValue(kSceneIndex)->Get(), 6) << "the paragraph's index";
    const Rect bounds = *board->GetItemBounds(outlines[0]->GetUUID());
    EXPECT_EQ(bounds.y, board->GetLaneInfos().back().rect.y);
    EXPECT_GT(bounds.width, 0);

    // Its colour is that of its paragraph.
    const PWColor blue(0, 0, 0xFFFF);
    Script().GetUndoMgr()->Clear();
    board->SetListItemColor(outlines[0]->GetUUID(), blue, 1);
    const PWSPParagraphRun* run = Text().GetParagraphRuns().FindRun(PWTextPosition(Text().GetLength() - 1));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetColor(), blue);
    EXPECT_EQ(Script().GetUndoMgr()->GetUndoCount(), 1);
}

} // namespace

namespace {

TEST_F(StoryMapDragTest, ABeatDraggedOverTheMapTintsTheBeatsADropWouldPush) {
    const auto near = AddBeat(0, 10, 1);
    const auto far = AddBeat(0, 15, 1);
    auto dragged = PWListMgr::CreateListItem(kListItemTypeBeat);
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(dragged);
    const auto tinted = [&](const std::shared_ptr<PWListItem>& beat) {
        RecordingGraphics graphics(600, 300);
        const auto item = beat->GetItem(board->GetListID());
        board->DrawItemOverlay(graphics, *item, item->GetBounds());
        return !graphics.Drawn().shapes.empty();
    };

    board->DragItemsHover(PointOf(0, 10), {dragged->GetUUID()});
    EXPECT_TRUE(tinted(near));
    EXPECT_FALSE(tinted(far));

    board->AddItemsAt(PointOf(0, 10), {dragged->GetUUID()});
    EXPECT_FALSE(tinted(near)) << "the drop ends it";
}

TEST_F(StoryMapDragTest, ABeatMovedAlongItsLaneTintsWhatItWouldPushAndTakeUntilItIsLetGo) {
    ASSERT_GT(Lane(1).level, 0);
    const auto moved = AddBeat(0, 2, 2);
    const auto under = AddBeat(1, 2.5, 1);
    const auto landedOn = AddBeat(0, 7, 1);
    const auto far = AddBeat(0, 15, 1);
    const auto tinted = [&](const std::shared_ptr<PWListItem>& beat) {
        RecordingGraphics graphics(600, 300);
        const auto item = beat->GetItem(board->GetListID());
        board->DrawItemOverlay(graphics, *item, item->GetBounds());
        return !graphics.Drawn().shapes.empty();
    };
    const Rect bounds = *board->GetItemBounds(moved->GetUUID());
    board->SelectOnly(moved);
    board->OnMouseDown(PWMouseEvent(false, false, false, 0, 1, {bounds.x + 1, bounds.y + 2}));

    const Point to = PointOf(0, 6);
    board->DragTo({to.x, to.y}, Rect::FromSize(0, 0, 2000, 300));
    EXPECT_TRUE(tinted(landedOn)) << "landed on, so pushed on";
    EXPECT_TRUE(tinted(under)) << "a follower comes along";
    EXPECT_FALSE(tinted(far));
    EXPECT_FALSE(tinted(moved));

    board->OnMouseUp(PWMouseEvent(false, false, false, 0, 1, to));
    EXPECT_FALSE(tinted(landedOn)) << "letting go ends it";
    EXPECT_DOUBLE_EQ(Goal(*landedOn), 8) << "the tinted beat is the one that was pushed";
}

} // namespace

namespace {

TEST_F(StoryMapDragTest, TheScriptLaneShowsNoScenesOrAlsoTheOpeningWhenAskedTo) {
    const auto sceneIndexes = [&] {
        std::vector<int> indexes;
        for (const PWUUID& id : board->GetItemIdList())
            if (const auto item = board->GetListItem(id); item->GetListItemType() == kListItemTypeScene)
                indexes.push_back(item->FindValue(kSceneIndex)->Get());
        std::ranges::sort(indexes);
        return indexes;
    };
    Text().ReplaceText("Before it all.\r", PWRangeSpec(0));
    Script().ApplyElementToRange(Script().GetElementList().GetActionElement(), PWRangeSpec(0));
    Script().UpdateSceneList();
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_THAT(sceneIndexes(), ElementsAre(0, 1, 2));

    board->SetScriptLaneMode(PWStoryMapDisplayBoard::ScriptLaneMode::ScenesAndOpening);
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_THAT(sceneIndexes(), ElementsAre(-1, 0, 1, 2));

    board->SetScriptLaneMode(PWStoryMapDisplayBoard::ScriptLaneMode::NoScenes);
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_TRUE(sceneIndexes().empty());
}

} // namespace

namespace {

std::vector<std::shared_ptr<PWListItem>> ScenesOf(PWStoryMapDisplayBoard& board) {
    std::vector<std::shared_ptr<PWListItem>> scenes;
    for (const PWUUID& id : board.GetItemIdList())
        if (const auto item = board.GetListItem(id); item->GetListItemType() == kListItemTypeScene)
            scenes.push_back(item);
    std::ranges::sort(scenes, {}, [](const auto& scene) { return scene->FindValue(kSceneIndex)->Get(); });
    return scenes;
}

TEST_F(StoryMapDragTest, MovingABeatOrASceneLeavesEveryOtherItemOnTheMap) {
    const auto moved = AddBeat(0, 2, 1);
    const auto other = AddBeat(1, 9, 1);
    std::list<PWUUID> before = board->GetItemIdList();
    before.sort();
    ASSERT_EQ(ScenesOf(*board).size(), 3U);

    Drag(moved, 0, 5);
    std::list<PWUUID> after = board->GetItemIdList();
    after.sort();
    EXPECT_EQ(after, before) << "the items not moved left the map";
    EXPECT_DOUBLE_EQ(Goal(*moved), 5);
    EXPECT_DOUBLE_EQ(Goal(*other), 9);

    // The first scene, grabbed in its middle and let go over the right half of the last, goes after it.
    const auto scenes = ScenesOf(*board);
    const Rect first = *board->GetItemBounds(scenes[0]->GetUUID());
    const Rect last = *board->GetItemBounds(scenes[2]->GetUUID());
    const Point from{first.x + first.width / 2, first.y + first.height / 2};
    const Point to{last.x + last.width - 2, from.y};
    board->SelectOnly(scenes[0]);
    board->OnMouseDown(PWMouseEvent(false, false, false, 0, 1, from));
    board->DragTo({to.x, to.y}, Rect::FromSize(0, 0, 2000, 300));
    board->OnMouseUp(PWMouseEvent(false, false, false, 0, 1, to));
    EXPECT_THAT(Dump(), ElementsAre(Pair("Scene Heading", "EXT. YARD - NIGHT"), Pair("Action", "Wind."),
                                    Pair("Scene Heading", "INT. HALL - DAY"), Pair("Action", "Steps."),
                                    Pair("Scene Heading", "INT. KITCHEN - DAY"), Pair("Action", "Rain.")));
    Script().UpdateSceneList();
    board->SyncWithList();
    EXPECT_TRUE(board->ContainsItem(moved->GetUUID()));
    EXPECT_TRUE(board->ContainsItem(other->GetUUID()));
}

} // namespace
