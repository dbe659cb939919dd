// The Story Map's context menu: its entries by what lies under the pointer, and the commands that it runs.

#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/undo/BoardUndoRecords.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/commands/CommandId.h"
#include "core/input/PWMouseEvent.h"
#include "document/PWSPDocument.h"
#include "platform/clipboard/PWClipboard.h"
#include "script/boards/PWScriptBoardFactory.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/panes/support/OneScriptWindow.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/script/support/ScriptFixture.h"

#include <gmock/gmock.h>

using namespace attributes;

namespace {

using Rect = PWGenericRect<int>;
using Point = PWGenericPoint<int>;
constexpr int kEighths = PWStoryMapDisplayBoard::kEighthsPerPage;

class StoryMapMenuTest : public ScriptTest {
protected:
    StoryMapMenuTest() {
        Load({{"Scene Heading", "INT. KITCHEN - DAY"}, {"Action", "Rain."}});
        PWStoryMapDisplayBoard::SetScrollBarExtent(17);
        Script().SetTargetScriptLength(20);
        Script().UpdateSceneList();
        Script().AddDisplayBoard(PWScript::BoardSlot::StoryMap, board);
        board->AddDelegate(view);
        board->SetBounds(Rect::FromSize(0, 0, 500, 200));
        board->RebuildTimeline();
    }

    const PWStoryMapDisplayBoard::LaneInfo& Lane(int index) {
        return board->GetLaneInfos()[static_cast<std::size_t>(index)];
    }

    std::vector<std::string> Titles(const Point& point) {
        std::vector<std::string> titles;
        for (const auto& entry : board->BuildContextMenuItems(point))
            if (entry->kind != "color")
                titles.push_back(entry->title.GetText());
        return titles;
    }

    std::shared_ptr<PWListItem> BeatAt(const Point& point) { return board->HitTest(point); }

    const PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<UndoOnlyFactory>()};
    std::shared_ptr<PWStoryMapDisplayBoard> board = std::make_shared<PWStoryMapDisplayBoard>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
};

TEST_F(StoryMapMenuTest, AnEmptyLaneOffersANewBeatAndTheTargetLength) {
    EXPECT_THAT(Titles({100, Lane(0).rect.y + 2}),
                testing::ElementsAre("New Beat", "-", "Change Target Script Length...", "Hide Story Map"));
}

TEST_F(StoryMapMenuTest, NewBeatTakesTheLaneAndPageUnderThePointer) {
    const Point inLane{board->EighthToX(3 * kEighths) + 1, Lane(0).rect.y + 2};
    ASSERT_TRUE(board->RunContextMenuCommand(static_cast<int>(CommandId::NewBeat), inLane));
    const auto beat = BeatAt({inLane.x + 2, inLane.y + 2});
    ASSERT_NE(beat, nullptr);
    EXPECT_DOUBLE_EQ(beat->FindValue(kPageGoal)->Get(), 3);
    EXPECT_DOUBLE_EQ(beat->FindValue(kGoalLength)->Get(), 0.5);
    EXPECT_EQ(board->GetItemLane(beat->GetUUID()), Lane(0).id);

    EXPECT_THAT(Titles({inLane.x + 2, inLane.y + 2}),
                testing::ElementsAre("New Beat", "-", "Show", "Remove", "-", "-", "Change Target Script Length...",
                                     "Hide Story Map"));

    // On the number line it goes into the lane above; outside the lanes nowhere.
    const PWGenericRect<int> numberLine = board->GetNumberLineRect();
    const auto before = board->GetItemIdList().size();
    ASSERT_TRUE(board->RunContextMenuCommand(static_cast<int>(CommandId::NewBeat),
                                             {board->EighthToX(10 * kEighths) + 1, numberLine.y + 2}));
    EXPECT_EQ(board->GetItemIdList().size(), before + 1);
    const auto above = BeatAt({board->EighthToX(10 * kEighths) + 3, Lane(1).rect.y + 3});
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(board->GetItemLane(above->GetUUID()), Lane(1).id);
    EXPECT_FALSE(board->RunContextMenuCommand(static_cast<int>(CommandId::NewBeat), {100, 4000}));
    EXPECT_EQ(board->GetItemIdList().size(), before + 1);
}

TEST_F(StoryMapMenuTest, UndoTakesANewBeatOffAndRedoPutsItBackInItsLaneAndPlace) {
    const Point inLane{board->EighthToX(3 * kEighths) + 1, Lane(0).rect.y + 2};
    const std::size_t before = board->GetItemIdList().size();
    ASSERT_TRUE(board->RunContextMenuCommand(static_cast<int>(CommandId::NewBeat), inLane));
    const auto beat = BeatAt({inLane.x + 2, inLane.y + 2});
    ASSERT_NE(beat, nullptr);
    const PWUUID id = beat->GetUUID();

    ASSERT_TRUE(History().CanUndo());
    EXPECT_EQ(History().GetTopUndoObject()->GetName(), "Set Outline Goal");
    History().Undo();
    EXPECT_FALSE(board->ContainsItem(id));
    EXPECT_EQ(board->GetItemIdList().size(), before);

    History().Redo();
    ASSERT_TRUE(board->ContainsItem(id));
    const auto back = board->GetListItem(id);
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->FindValue(kPageGoal)->Get(), 3);
    EXPECT_EQ(board->GetItemLane(id), Lane(0).id);
    EXPECT_EQ(BeatAt({inLane.x + 2, inLane.y + 2}), back);
}

TEST_F(StoryMapMenuTest, ANewBeatPastTheTimelineTakesItsLastEighthAndRemoveTakesItOff) {
    // A margin right of the timeline, which the lanes span.
    board->SetRightMargin16();
    board->SetBounds(board->GetBounds());
    ASSERT_TRUE(board->RunContextMenuCommand(static_cast<int>(CommandId::NewBeat),
                                             {board->GetTimelineWidth() + 8, Lane(0).rect.y + 2}));
    std::shared_ptr<PWListItem> beat;
    for (const PWUUID& id : board->GetItemIdList())
        if (board->GetListItem(id)->GetListItemType() == kListItemTypeBeat)
            beat = board->GetListItem(id);
    ASSERT_NE(beat, nullptr);
    EXPECT_DOUBLE_EQ(beat->FindValue(kPageGoal)->Get(), (20 * kEighths - 1) / double(kEighths));

    const PWGenericRect<int> bounds = *board->GetItemBounds(beat->GetUUID());
    board->RunContextMenuCommand(storymap_commands::kRemoveOutlineGoal, {bounds.x + 1, bounds.y + 2});
    EXPECT_DOUBLE_EQ(beat->FindValue(kPageGoal)->Get(), -1);
    EXPECT_FALSE(board->ContainsItem(beat->GetUUID()));
}

} // namespace

namespace {

TEST_F(StoryMapMenuTest, TheNumberLineLabelsPagesFarEnoughApart) {
    RecordingGraphics graphics(2100, 300);
    board->DrawBackground(graphics, board->GetBounds());
    const std::vector<std::string> labels = graphics.Drawn().GetTexts();
    // Twenty pages over 2000 units: 100 to a page, so every page is labelled.
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), board->GetEighthSlots().front().label);
    EXPECT_THAT(labels, testing::Contains("20"));

    Script().SetTargetScriptLength(400);
    RecordingGraphics crowded(2100, 300);
    board->DrawBackground(crowded, board->GetBounds());
    const std::vector<std::string> sparse = crowded.Drawn().GetTexts();
    EXPECT_THAT(sparse, testing::Contains("100"));
    EXPECT_THAT(sparse, testing::Not(testing::Contains("101"))) << "five units to a page leave room for few labels";
}

TEST_F(StoryMapMenuTest, TheFirstPagesLabelStandsClearOfTheScriptsLocationLine) {
    // The caret stands at the top of the script, so the location line stands where page 1 starts.
    std::optional<Rect> line;
    for (const PWUUID& id : board->GetItemIdList())
        if (board->GetItem(id)->GetType() == kItemTypeScriptLocation)
            line = board->GetItemBounds(id);
    ASSERT_TRUE(line.has_value());
    const PWStoryMapDisplayBoard::EighthSlot& first = board->GetEighthSlots().front();
    ASSERT_EQ(line->x, static_cast<int>(first.x));

    RecordingGraphics graphics(2100, 300);
    board->DrawBackground(graphics, board->GetBounds());
    const RecordingGraphicsImp::Run* label = graphics.Drawn().FindRun(first.label);
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->origin.x, line->x + 2) << "the line would cover the label's first stroke";
}

} // namespace

namespace {

// A script whose Beat Board and Story Map are the display boards, the map laid out over its one scene, and the place
// on its first lane where the tests make their beats.
class StoryMapBesideTheBeatBoard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(map, nullptr) << "the script's Story Map is the Story Map's own board";
        ASSERT_NE(beats, nullptr);
        map->SetBounds(Rect::FromSize(0, 0, 500, 200));
        script.UpdateSceneList();
        map->RebuildTimeline();
        at = {map->EighthToX(2 * kEighths) + 1, map->GetLaneRect(0).y + 2};
    }

    const PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    const FakePlatform platform;
    TestScript test{{{"Scene Heading", "INT. KITCHEN - DAY"}, {"Action", "Rain."}}};
    PWScript& script = test.script;
    const std::shared_ptr<PWStoryMapDisplayBoard> map =
        std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(script.GetDisplayBoardAt(PWScript::BoardSlot::StoryMap, 0));
    const std::shared_ptr<PWDisplayBoard> beats =
        std::dynamic_pointer_cast<PWDisplayBoard>(script.GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    Point at;
};

TEST_F(StoryMapBesideTheBeatBoard, ANewBeatOnTheMapComesOntoTheBeatBoardToo) {
    ASSERT_TRUE(map->RunContextMenuCommand(static_cast<int>(CommandId::NewBeat), at));
    PWUUID made;
    for (const PWUUID& id : map->GetItemIdList())
        if (map->GetListItem(id)->GetListItemType() == kListItemTypeBeat)
            made = id;
    ASSERT_FALSE(made.IsNil());
    EXPECT_TRUE(beats->ContainsItem(made));
}

// Removing a beat's outline goal on the Beat Board takes it off the map; undoing that brought the goal back, but the
// map went on without the beat until it was rebuilt.
TEST_F(StoryMapBesideTheBeatBoard, UndoingAnOutlineGoalsRemovalPutsTheBeatBackOnTheMap) {
    ASSERT_TRUE(map->RunContextMenuCommand(static_cast<int>(CommandId::NewBeat), at));
    const std::list<PWUUID> ids = map->GetItemIdList();
    const auto made = std::ranges::find_if(
        ids, [&](const PWUUID& id) { return map->GetListItem(id)->GetListItemType() == kListItemTypeBeat; });
    ASSERT_NE(made, ids.end());
    const std::shared_ptr<PWListItem> beat = map->GetListItem(*made);
    beats->SelectOnly(beat);
    ASSERT_EQ(beats->GetSelectedItems(true), std::deque{*made});
    const auto bounds = [&] { return beat->GetItem(map->GetListID())->GetBounds(); };
    const PWGenericRect<int> placed = bounds();

    PWContextMenuItem removeGoal;
    removeGoal.commandId = static_cast<CommandId>(34045);
    removeGoal.kind = "command";
    ASSERT_TRUE(beats->HandleContextMenuCommand(removeGoal));
    ASSERT_FALSE(map->ContainsItem(*made));

    test.undo.Undo();
    EXPECT_TRUE(map->ContainsItem(*made));
    EXPECT_EQ(bounds(), placed) << "back in its lane at its page";
    test.undo.Redo();
    EXPECT_FALSE(map->ContainsItem(*made));
}

// A shared script's Beat Board that only shows another writer's cards took the map's new beat in as well, and this
// writer's copy then held a beat that the other writer's had not: the map makes none then.
TEST_F(StoryMapBesideTheBeatBoard, NoNewBeatIsMadeWhileTheBeatBoardOnlyShowsItsCards) {

    beats->SetEnabled(false);
    EXPECT_FALSE(map->RunContextMenuCommand(static_cast<int>(CommandId::NewBeat), at));
    EXPECT_EQ(beats->GetItemCount(), 0);
    EXPECT_EQ(map->HitTest({at.x + 2, at.y + 2}), nullptr);

    beats->SetEnabled(true);
    EXPECT_TRUE(map->RunContextMenuCommand(static_cast<int>(CommandId::NewBeat), at));
    EXPECT_EQ(beats->GetItemCount(), 1);
}

// Text pasted on the map became a beat that the read-only Beat Board took in, and so did a dropped beat that it did
// not hold. A beat that it holds is still dropped onto the map's lanes, which stay this writer's to arrange.
TEST_F(StoryMapBesideTheBeatBoard, NothingPastedOrDroppedReachesABeatBoardThatOnlyShowsItsCards) {
    const Point later{map->EighthToX(5 * kEighths) + 1, at.y};
    const auto beatsOnMap = [&] {
        std::vector<PWUUID> ids;
        for (const PWUUID& id : map->GetItemIdList())
            if (map->GetListItem(id)->GetListItemType() == kListItemTypeBeat)
                ids.push_back(id);
        return ids;
    };
    const auto goalOf = [&](const PWUUID& id) { return script.FindListItemById(id)->FindValue(kPageGoal)->Get(); };
    ASSERT_TRUE(map->RunContextMenuCommand(static_cast<int>(CommandId::NewBeat), at));
    ASSERT_EQ(beatsOnMap().size(), 1U);
    const PWUUID held = beatsOnMap().front();
    const double goal = goalOf(held);
    const auto stray = PWListMgr::CreateListItem(kListItemTypeBeat);
    script.GetListMgr().GetItemList(kListItemTypeBeat)->Insert(stray);

    beats->SetEnabled(false);
    PWClipboard::SetText("Storm");
    map->PasteAt(later);
    EXPECT_FALSE(map->AddItemsAt(later, {stray->GetUUID()}));
    EXPECT_EQ(beats->GetItemCount(), 1);
    EXPECT_THAT(beatsOnMap(), testing::ElementsAre(held));

    EXPECT_TRUE(map->AddItemsAt(later, {held}));
    EXPECT_GT(goalOf(held), goal) << "the beat that the Beat Board holds moves along the map";
    EXPECT_EQ(beats->GetItemCount(), 1);

    beats->SetEnabled(true);
    EXPECT_TRUE(map->AddItemsAt(at, {stray->GetUUID()}));
    EXPECT_TRUE(beats->ContainsItem(stray->GetUUID()));
}

} // namespace

namespace {

/// The map beside a script window whose pane shows the map's script.
class StoryMapNavigationTest : public PaneTest {
protected:
    StoryMapNavigationTest() {
        Open({{"Scene Heading", "INT. KITCHEN - DAY"}, {"Action", "Rain."}, {"Action", "Wind."}});
        window.document = &document;
        window.pane = &Pane();
        Script().AddDisplayBoard(PWScript::BoardSlot::StoryMap, board);
    }

    void DoubleClick(const std::shared_ptr<PWListItem>& item) {
        board->OnItemDoubleClick(PWMouseEvent(false, false, false, 0, 2, {10, 10}), item);
    }

    const PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<UndoOnlyFactory>()};
    PWSPDocument document;
    std::unique_ptr<OneScriptWindow> made = std::make_unique<OneScriptWindow>();
    OneScriptWindow& window = *made;
    const PWScopedInstance<PWDisplayMgr> displays{std::move(made)};
    std::shared_ptr<PWStoryMapDisplayBoard> board = std::make_shared<PWStoryMapDisplayBoard>();
};

TEST_F(StoryMapNavigationTest, ADoubleClickOnAnOutlineEntryPutsTheCaretAtTheStartOfItsParagraph) {
    auto entry = PWListMgr::CreateListItem(kListItemTypeOutline);
    ASSERT_NE(entry->FindValue(kSceneIndex), nullptr);
    entry->FindValue(kSceneIndex)->AssignValue(2);
    ASSERT_NE(entry->GetOrCreateItem(board->GetListID(), kItemTypeOutlineBeat, board.get()), nullptr);
    DoubleClick(entry);
    EXPECT_EQ(Pane().GetSelection(), PWRange(OffsetOf("Wind."), OffsetOf("Wind.")));

    // An entry whose paragraph has gone moves nothing.
    Click(OffsetOf("Rain."));
    entry->FindValue(kSceneIndex)->AssignValue(40);
    DoubleClick(entry);
    EXPECT_EQ(Pane().GetSelection(), PWRange(OffsetOf("Rain."), OffsetOf("Rain.")));
}

TEST_F(StoryMapNavigationTest, ADoubleClickOnABeatBoardCardsProxyPutsTheCaretAtTheFirstParagraphLinkedToTheCard) {
    const auto card = PWListMgr::CreateListItem(kListItemTypeBeat);
    auto proxy = PWListMgr::CreateListItem(kListItemTypeBeatProxy);
    ASSERT_NE(proxy->FindValue(kListItemPrincipal), nullptr);
    proxy->FindValue(kListItemPrincipal)->AssignValue(card);
    ASSERT_NE(proxy->GetOrCreateItem(board->GetListID(), kItemTypeBeatBoardProxy, board.get()), nullptr);

    Click(OffsetOf("Rain."));
    DoubleClick(proxy);
    EXPECT_EQ(Pane().GetSelection(), PWRange(OffsetOf("Rain."), OffsetOf("Rain.")))
        << "linked to nothing, it moves nothing";

    for (const char* linked : {"Wind.", "INT. KITCHEN"})
        Text().GetParagraphRuns().CreateRun(PWTextPosition(OffsetOf(linked))).AddLink(card->GetUUID());
    DoubleClick(proxy);
    EXPECT_EQ(Pane().GetSelection(), PWRange(0, 0)) << "the first in the script";
}

} // namespace
