// Where the Story Map puts its beats: by their goals in their lanes, pushing the beats they land on, kept when a
// file gives them no goal, dropped from the Beat Board, removed, and taken back by undo.

#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "boards/items/PWItem.h"
#include "boards/storymap/PWSendOutlineToScript.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/undo/BoardUndoRecords.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/PWObserver.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "core/values/PWUUID.h"
#include "script/PWScriptUtils.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/boards/PWScriptBoardFactory.h"
#include "script/elements/PWElementList.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/boards/support/SendingDelegate.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/styled/PWStyledTextDelegate.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <tuple>
#include <vector>

using namespace attributes;

namespace {

using Rect = PWGenericRect<int>;
using Lane = PWStoryMapDisplayBoard::LaneInfo;
constexpr int kEighths = PWStoryMapDisplayBoard::kEighthsPerPage;

class StoryMapPlacementTest : public ScriptTest {
protected:
    StoryMapPlacementTest() {
        Load({{"Scene Heading", "INT. KITCHEN - DAY"},
              {"Action", "Rain."},
              {"Scene Heading", "EXT. YARD - NIGHT"},
              {"Action", "Wind."}});
        PWStoryMapDisplayBoard::SetScrollBarExtent(17);
        Script().SetTargetScriptLength(20);
        Script().UpdateSceneList();
        Script().AddDisplayBoard(PWScript::BoardSlot::StoryMap, board);
        board->SetBounds(Rect::FromSize(0, 0, 500, 200));
        board->RebuildTimeline();
    }

    const Lane& OutlineLane(int index) { return board->GetLaneInfos()[static_cast<std::size_t>(index)]; }

    /// A beat of the lane's element with a goal in pages, placed on the map.
    std::shared_ptr<PWListItem> AddBeat(const Lane& lane, double goal, double length) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        beat->FindValue(kStyleID)->AssignValue(lane.styleId);
        const double eighths = length * kEighths;
        beat->SetPageGoal(goal * kEighths, &eighths);
        Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
        board->AddListItem(beat);
        return beat;
    }

    [[nodiscard]] Rect BoundsOf(const PWListItem& item) const { return *board->GetItemBounds(item.GetUUID()); }

    const PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<UndoOnlyFactory>()};
    std::shared_ptr<PWStoryMapDisplayBoard> board = std::make_shared<PWStoryMapDisplayBoard>();
};

TEST_F(StoryMapPlacementTest, ABeatLiesInItsLaneFromItsGoalForItsLength) {
    const Lane& lane = OutlineLane(1);
    const auto beat = AddBeat(lane, 3, 2);
    const Rect bounds = BoundsOf(*beat);
    EXPECT_EQ(bounds.x, board->EighthToX(3 * kEighths));
    EXPECT_EQ(bounds.width, board->EighthToX(5 * kEighths) - board->EighthToX(3 * kEighths));
    EXPECT_EQ(bounds.y, lane.rect.y);
    EXPECT_EQ(bounds.height, lane.rect.height - 1);
    EXPECT_EQ(board->GetItemLane(beat->GetUUID()), lane.id);

    // A beat of no length is still drawn one eighth long.
    const auto point = AddBeat(lane, 8, 0);
    EXPECT_EQ(BoundsOf(*point).width, board->EighthToX(8 * kEighths + 1) - board->EighthToX(8 * kEighths));
}

TEST_F(StoryMapPlacementTest, AStructurePointStandsCentredOnItsGoalAcrossTheTop) {
    auto point = PWListMgr::CreateListItem(kListItemTypeStructurePoint);
    point->SetPageGoal(3 * kEighths);
    Script().GetListMgr().GetItemList(kListItemTypeStructurePoint)->Insert(point);
    board->AddListItem(point);
    EXPECT_EQ(BoundsOf(*point), Rect::FromSize(board->EighthToX(24) - 8, 0, 16, 58));

    // Dragged, it goes where one made at the eighth under the pointer would stand.
    PWGenericPoint<int> dragged;
    board->GetItem(point->GetUUID())->ToDragPoint(dragged, {board->EighthToX(40) + 2, 33});
    EXPECT_EQ(dragged, PWGenericPoint<int>(board->EighthToX(40) - 8, 0));
}

TEST_F(StoryMapPlacementTest, ABeatPlacedOnOthersPushesOnlyThoseItOverlaps) {
    const Lane& lane = OutlineLane(0);
    const auto first = AddBeat(lane, 11, 2);
    const auto second = AddBeat(lane, 14, 1);
    const auto placed = AddBeat(lane, 20, 2);

    board->SetListItemGoal(placed->GetUUID(), 10 * kEighths, 2 * kEighths, lane.styleId);
    board->PlaceItem(placed, true);

    EXPECT_DOUBLE_EQ(Goal(*placed), 10);
    EXPECT_DOUBLE_EQ(Goal(*first), 12) << "pushed to start where the new beat ends";
    EXPECT_DOUBLE_EQ(first->FindValue(kGoalLength)->Get(), 2) << "and keeps its length";
    EXPECT_DOUBLE_EQ(Goal(*second), 14) << "a pushed beat pushes no further";
    EXPECT_EQ(BoundsOf(*first).x, board->EighthToX(12 * kEighths));

    // Lying over others is the other way to place.
    board->SetInsertionMode(PWStoryMapDisplayBoard::InsertionMode::Overlap);
    board->SetListItemGoal(second->GetUUID(), 10 * kEighths, kEighths, lane.styleId);
    board->PlaceItem(second, true);
    EXPECT_DOUBLE_EQ(Goal(*placed), 10);
}

TEST_F(StoryMapPlacementTest, RandomPlacementsPushTheBeatsThatAWalkOfTheWholeLaneWouldPush) {
    // What a placement does, found by looking at every beat of the lane: in eighths, each beat's goal and length.
    struct Beat {
        std::shared_ptr<PWListItem> item;
        int goal;
        int length;
    };
    const Lane& lane = OutlineLane(0);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> eighth(0, 8 * 60);
    std::uniform_int_distribution<int> length(0, 8 * 3);
    std::vector<Beat> beats;
    for (int i = 0; i < 80; ++i) {
        const int goal = eighth(random);
        const int eighths = length(random);
        beats.push_back({AddBeat(lane, goal / 8.0, eighths / 8.0), goal, eighths});
    }
    // The walk compares the ranges as the lane holds them: from the page after the goal, at least an eighth long.
    const auto overlaps = [](const Beat& a, const Beat& b) {
        const int aEnd = a.goal + std::max(a.length, 1);
        const int bEnd = b.goal + std::max(b.length, 1);
        return a.goal < bEnd && aEnd > b.goal;
    };
    std::uniform_int_distribution<std::size_t> pick(0, beats.size() - 1);
    for (int step = 0; step < 300; ++step) {
        Beat& placed = beats[pick(random)];
        placed.goal = eighth(random);
        board->SetListItemGoal(placed.item->GetUUID(), placed.goal, placed.length, lane.styleId);
        board->PlaceItem(placed.item, true);
        const int pushedTo = placed.goal + std::max(placed.length, 1);
        for (Beat& other : beats)
            if (&other != &placed && overlaps(other, placed))
                other.goal = pushedTo;
        for (const Beat& beat : beats)
            ASSERT_DOUBLE_EQ(Goal(*beat.item), beat.goal / 8.0) << "at step " << step;
    }
}

TEST_F(StoryMapPlacementTest, InPageModeABeatLiesWhereItsTextIs) {
    const Lane& lane = OutlineLane(0);
    const auto beat = AddBeat(lane, 2, 1);
    beat->FindValue(kPage)->AssignValue(5.0);
    beat->FindValue(kPageEnd)->AssignValue(7.0);
    board->SetPlacementMode(PWStoryMapDisplayBoard::PlacementMode::Page);
    board->PlaceItem(beat, true);
    EXPECT_EQ(BoundsOf(*beat).x, board->EighthToX(5 * kEighths));
    EXPECT_EQ(BoundsOf(*beat).width, board->EighthToX(7 * kEighths) - board->EighthToX(5 * kEighths));
}

TEST_F(StoryMapPlacementTest, ABeatWhoseElementIsGoneTakesTheBeatsLevel) {
    const auto beat = AddBeat(OutlineLane(0), 2, 1);
    beat->FindValue(kStyleID)->AssignValue(977);
    board->PlaceItem(beat, false);
    ASSERT_NE(board->GetLaneElement(2), nullptr);
    EXPECT_EQ(beat->FindValue(kStyleID)->Get(), board->GetLaneElement(2)->GetStyleSheetID().GetStyleID());
}

TEST_F(StoryMapPlacementTest, ARemovedBeatLosesItsGoalAndUndoPutsItBack) {
    const auto beat = AddBeat(OutlineLane(0), 4, 1);
    Script().GetUndoMgr()->Clear();
    {
        const PWUndoRecorder step(*board, undokinds::kOutlineGoal);
        board->RemoveItem(beat->GetUUID());
    }
    EXPECT_DOUBLE_EQ(Goal(*beat), -1);
    EXPECT_FALSE(board->ContainsItem(beat->GetUUID()));

    Script().GetUndoMgr()->Undo();
    EXPECT_DOUBLE_EQ(Goal(*beat), 4);
    EXPECT_TRUE(board->ContainsItem(beat->GetUUID()));
    EXPECT_EQ(BoundsOf(*beat).x, board->EighthToX(4 * kEighths));
}

TEST_F(StoryMapPlacementTest, ADroppedBeatTakesTheLaneAndHalfAPageWhereItFell) {
    const Lane& lane = OutlineLane(0);
    auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
    ASSERT_DOUBLE_EQ(beat->FindValue(kGoalLength)->Get(), -1.0) << "a beat that never had a length";
    const int x = board->EighthToX(6 * kEighths);

    ASSERT_TRUE(board->AddItemsAt({x + 1, lane.rect.y + 2}, {beat->GetUUID()}));

    EXPECT_TRUE(board->ContainsItem(beat->GetUUID()));
    EXPECT_DOUBLE_EQ(Goal(*beat), 6);
    EXPECT_DOUBLE_EQ(beat->FindValue(kGoalLength)->Get(), 0.5);
    EXPECT_EQ(beat->FindValue(kStyleID)->Get(), lane.styleId);
    EXPECT_EQ(board->GetItemLane(beat->GetUUID()), lane.id);

    // Dropped onto another beat, it pushes that one on.
    const auto later = AddBeat(lane, 10.25, 1);
    auto dropped = PWListMgr::CreateListItem(kListItemTypeBeat);
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(dropped);
    ASSERT_TRUE(board->AddItemsAt({board->EighthToX(10 * kEighths) + 1, lane.rect.y + 2}, {dropped->GetUUID()}));
    EXPECT_DOUBLE_EQ(Goal(*dropped), 10);
    EXPECT_DOUBLE_EQ(Goal(*later), 10.5);

    // Nothing lands outside the outline lanes.
    auto other = PWListMgr::CreateListItem(kListItemTypeBeat);
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(other);
    EXPECT_FALSE(board->AddItemsAt({x, board->GetNumberLineRect().y + 1}, {other->GetUUID()}));
    EXPECT_FALSE(board->ContainsItem(other->GetUUID()));
}

// The drop travels, and so does each change that it makes, with its own values: the beat's goal and the push of a beat
// that it lands on.
TEST_F(StoryMapPlacementTest, WhatADropSetsOffTravelsOnItsOwnBesideTheDrop) {
    SendingDelegate session;
    board->SetCommandDelegate(&session);
    const Lane& lane = OutlineLane(0);
    const auto later = AddBeat(lane, 10.25, 1);
    auto dropped = PWListMgr::CreateListItem(kListItemTypeBeat);
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(dropped);
    session.sent.clear();

    ASSERT_TRUE(board->AddItemsAt({board->EighthToX(10 * kEighths) + 1, lane.rect.y + 2}, {dropped->GetUUID()}));
    ASSERT_DOUBLE_EQ(Goal(*later), 10.5);
    // Each written goal names its beat.
    const std::vector<std::string> goals = session.Sent(board_tokens::kSetListItemPageGoal);
    for (const auto& beat : {dropped, later}) {
        const std::string id = beat->GetUUID().ToString();
        EXPECT_TRUE(std::ranges::any_of(goals, [&](const std::string& bytes) { return bytes.find(id) != std::string::npos; })) << id;
    }
    EXPECT_EQ(session.Sent(board_tokens::kAddItems).size(), 1U);
    board->SetCommandDelegate(nullptr);
}

TEST_F(StoryMapPlacementTest, ABeatDroppedInALevelTwoLaneBecomesTextAndOneUndoTakesAllBack) {
    // A lane whose element stands at the level of scenes.
    PWElement* scenes = Script().AddElementCopy(*Script().GetElementList().GetOutline2Element(), "Scene Beat");
    scenes->SetOutlineLevel(2);
    std::vector<Lane> lanes = board->GetLaneInfos();
    lanes.insert(lanes.begin(), Lane("Scene Beat", scenes->GetStyleSheetID().GetStyleID(), 2));
    board->SetLanes(lanes);
    const Lane* lane = &OutlineLane(0);
    auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    beat->FindValue(kTitle)->Set("Storm");
    beat->FindValue(kContent)->Get()->GetText()->ReplaceText("It rains.", PWDocumentRangeSpec());
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
    const Paragraphs before = Dump();
    Script().GetUndoMgr()->Clear();

    ASSERT_TRUE(board->AddItemsAt({board->EighthToX(2 * kEighths), lane->rect.y + 1}, {beat->GetUUID()}));

    const Paragraphs after = Dump();
    const std::string element =
        Script().GetElementList().FindElementByStyleSheetID(PWStyleSheetID(lane->styleId))->GetName();
    EXPECT_THAT(after, testing::Contains(testing::Pair(element, "Storm")));
    EXPECT_THAT(after, testing::Contains(testing::Pair(element, "It rains.")));
    ASSERT_EQ(Script().GetUndoMgr()->GetUndoCount(), 1);

    Script().GetUndoMgr()->Undo();
    EXPECT_EQ(Dump(), before);
    EXPECT_DOUBLE_EQ(Goal(*beat), -1);
    EXPECT_FALSE(board->ContainsItem(beat->GetUUID()));
}

TEST_F(StoryMapPlacementTest, ARefusedDropChangesNothing) {
    struct Refusing : PWDisplayBoardCmdDelegate {
        bool ShouldPerform(PWScriptBoard&) override { return false; }
    } refusing;
    board->SetCommandDelegate(&refusing);
    auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
    EXPECT_FALSE(board->AddItemsAt({board->EighthToX(kEighths), OutlineLane(0).rect.y + 1}, {beat->GetUUID()}));
    EXPECT_DOUBLE_EQ(Goal(*beat), -1);
    EXPECT_FALSE(board->ContainsItem(beat->GetUUID()));
    board->SetCommandDelegate(nullptr);
}

/// The beat messages that the script posts, by their names.
struct BeatStatusListener : PWObserver {
    explicit BeatStatusListener(const PWScript& script) {
        pw::Notifications().AddObserver(this, notifications::kBeatStatusChanged, &script);
    }
    ~BeatStatusListener() override { pw::Notifications().RemoveObserver(this); }
    void Notify(const PWNotification& notification) override {
        if (const auto* message = notification.GetMessageAs<PWBeatStatusChangedMessage>())
            heard.emplace_back(message->GetStatus(), message->GetBeats());
    }
    std::vector<std::pair<std::string, std::list<PWUUID>>> heard;
};

TEST_F(StoryMapPlacementTest, TheScriptSetsAGoalThroughItsStoryMapAndTellsTheBoardsWhetherTheBeatHasOne) {
    const Lane& second = OutlineLane(1);
    const auto beat = AddBeat(OutlineLane(0), 3, 1);
    const PWUUID id = beat->GetUUID();
    const PWElement* outline = Script().GetElementList().FindOutlineElement();
    ASSERT_NE(outline, nullptr);
    const PWElement* secondElement =
        Script().GetElementList().FindElementByStyleSheetID(PWStyleSheetID(second.styleId));
    ASSERT_NE(secondElement, nullptr);
    ASSERT_NE(secondElement->GetOutlineLevel(), outline->GetOutlineLevel());
    BeatStatusListener listener(Script());
    const std::pair added(std::string(PWBeatStatusChangedMessage::kAdded), std::list{id});
    const std::pair removed(std::string(PWBeatStatusChangedMessage::kRemoved), std::list{id});

    // In the lane's element, at its level, for the length asked.
    const double length = 2 * kEighths;
    EXPECT_DOUBLE_EQ(Script().SetListItemPageGoal(id, 10 * kEighths, &length, &second.styleId), 10 * kEighths);
    EXPECT_DOUBLE_EQ(Goal(*beat), 10);
    EXPECT_DOUBLE_EQ(beat->FindValue(kGoalLength)->Get(), 2);
    EXPECT_EQ(beat->FindValue(kStyleID)->Get(), second.styleId);
    EXPECT_EQ(beat->FindValue(kLevel)->Get(), secondElement->GetOutlineLevel());

    // Without a length half a page; a style that no element has is the outline element's.
    const int unknown = 9999;
    EXPECT_DOUBLE_EQ(Script().SetListItemPageGoal(id, 4 * kEighths, nullptr, &unknown), 4 * kEighths);
    EXPECT_DOUBLE_EQ(beat->FindValue(kGoalLength)->Get(), 0.5);
    EXPECT_EQ(beat->FindValue(kStyleID)->Get(), outline->GetStyleSheetID().GetStyleID());
    EXPECT_EQ(beat->FindValue(kLevel)->Get(), outline->GetOutlineLevel());

    // A negative start takes the goal away.
    EXPECT_DOUBLE_EQ(Script().SetListItemPageGoal(id, -1), -1);
    EXPECT_DOUBLE_EQ(Goal(*beat), -1);
    EXPECT_THAT(listener.heard, testing::ElementsAre(added, added, removed)) << "\"SubTo changed\" is never posted";

    // Nothing for what is no beat of the script, for a refused operation, or without a Story Map.
    listener.heard.clear();
    EXPECT_DOUBLE_EQ(Script().SetListItemPageGoal(PWUUIDTools::CreateTrackedUUID(), kEighths), -1);
    struct Refusing : PWDisplayBoardCmdDelegate {
        bool ShouldPerform(PWScriptBoard&) override { return false; }
    } refusing;
    board->SetCommandDelegate(&refusing);
    EXPECT_DOUBLE_EQ(Script().SetListItemPageGoal(id, kEighths), -1);
    board->SetCommandDelegate(nullptr);
    ASSERT_TRUE(Script().RemoveDisplayBoard(*board));
    EXPECT_DOUBLE_EQ(Script().SetListItemPageGoal(id, kEighths), -1);
    EXPECT_DOUBLE_EQ(Goal(*beat), -1);
    EXPECT_THAT(listener.heard, testing::IsEmpty());
}

TEST_F(StoryMapPlacementTest, ABeatRemovedFromTheMapLeavesItOnceAndTheOtherBoardsHearOfIt) {
    const auto beat = AddBeat(OutlineLane(0), 3, 1);
    BeatStatusListener listener(Script());
    board->RemoveItem(beat->GetUUID());
    EXPECT_FALSE(board->ContainsItem(beat->GetUUID()));
    EXPECT_DOUBLE_EQ(Goal(*beat), -1);
    EXPECT_THAT(listener.heard, testing::ElementsAre(std::pair(std::string(PWBeatStatusChangedMessage::kRemoved),
                                                               std::list{beat->GetUUID()})));
}

TEST_F(StoryMapPlacementTest, UndoingAChangeOfGoalsPutsTheCardBackInItsLaneAlsoInsideALargerStep) {
    const auto beat = AddBeat(OutlineLane(0), 8, 2);
    const PWUUID firstLane = OutlineLane(0).id;
    const double goal = beat->FindValue(kPageGoal)->Get();
    const auto laneOf = [&] { return board->GetItem(beat->GetUUID())->FindValue(kLaneID)->Get(); };
    ASSERT_EQ(laneOf(), firstLane);
    const auto moveToSecondLane = [&](UndoKind kind) {
        const PWUndoRecorder step(*board, kind);
        board->PrepareUndo(preparekinds::kBoardId, board->GetListID());
        board->PrepareUndo(ToPrepareKind(undokinds::kOutlineGoal), std::list{beat});
        board->SetItemLane(beat->GetUUID(), OutlineLane(1).id);
        board->SetListItemGoal(beat->GetUUID(), 12 * kEighths, 3 * kEighths, OutlineLane(1).styleId);
    };
    for (const UndoKind kind : {undokinds::kOutlineGoal, undokinds::kGroupedOutlineGoal}) {
        moveToSecondLane(kind);
        ASSERT_EQ(laneOf(), OutlineLane(1).id);
        Script().GetUndoMgr()->Undo();
        EXPECT_EQ(laneOf(), firstLane) << static_cast<int>(kind);
        EXPECT_DOUBLE_EQ(beat->FindValue(kPageGoal)->Get(), goal) << static_cast<int>(kind);
        Script().GetUndoMgr()->Redo();
        EXPECT_EQ(laneOf(), OutlineLane(1).id) << static_cast<int>(kind);
        Script().GetUndoMgr()->Undo();
    }
}

// A step of the goals during which the script text had hooks of its own, as a drop that writes into the script gives
// it, hands the text a copy of them while it is undone and again while it is redone, though their owner has gone;
// afterwards the text is without hooks, as before the step.
TEST_F(StoryMapPlacementTest, AGoalStepLendsTheTextTheHooksItHadWhileItIsUndoneAndRedone) {
    PWSPText& text = *Script().GetText();
    struct HookUser : PWObserver {
        explicit HookUser(PWSPText& text) : text(text) {
            pw::Notifications().AddObserver(this, notifications::kTextChanged, &text);
        }
        ~HookUser() override { pw::Notifications().RemoveObserver(this); }
        void Notify(const PWNotification& /*notification*/) override {
            if (const auto hooks = text.GetDelegate(); hooks && hooks->willDelete) {
                PWRange nothing{0, 0};
                hooks->willDelete(text, nothing);
            }
        }
        PWSPText& text;
    };
    for (const UndoKind kind : {undokinds::kOutlineGoal, undokinds::kGroupedOutlineGoal}) {
        const auto beat = AddBeat(OutlineLane(0), 8, 2);
        Script().GetUndoMgr()->Clear();
        const auto uses = std::make_shared<int>(0);
        {
            const PWUndoRecorder step(*board, kind);
            board->PrepareUndo(preparekinds::kBoardId, board->GetListID());
            board->PrepareUndo(ToPrepareKind(undokinds::kOutlineGoal), std::list{beat});
            auto hooks = std::make_shared<PWStyledTextDelegate>();
            hooks->willDelete = [uses](PWStyledText&, PWRange&) { ++*uses; };
            text.SetDelegate(hooks);
            text.ReplaceText("Thunder.\r", PWRangeSpec(0));
            board->SetListItemGoal(beat->GetUUID(), 12 * kEighths, 3 * kEighths, OutlineLane(0).styleId);
            text.SetDelegate({});
        }
        ASSERT_EQ(text.GetDelegate(), nullptr);
        const HookUser user(text);
        const std::string written = text.GetText(PWDocumentRangeSpec());

        Script().GetUndoMgr()->Undo();
        EXPECT_GT(*uses, 0) << "undo, kind " << static_cast<int>(kind);
        EXPECT_DOUBLE_EQ(Goal(*beat), 8);
        EXPECT_EQ(text.GetDelegate(), nullptr);
        const int used = *uses;

        Script().GetUndoMgr()->Redo();
        EXPECT_GT(*uses, used) << "redo, kind " << static_cast<int>(kind);
        EXPECT_DOUBLE_EQ(Goal(*beat), 12);
        EXPECT_EQ(text.GetText(PWDocumentRangeSpec()), written);
        EXPECT_EQ(text.GetDelegate(), nullptr);
        Script().GetUndoMgr()->Undo();
    }
}

TEST_F(StoryMapPlacementTest, ItemsAreNeverMadeByRectangleNotEvenForAPeer) {
    const std::size_t items = board->GetItemList().size();
    EXPECT_THROW(board->CreateListItemInRect(Rect::FromSize(0, 0, 10, 10), kItemTypeBeat, PWUUID()), std::domain_error);
    EXPECT_EQ(board->GetItemList().size(), items);
}

TEST_F(StoryMapPlacementTest, ABeatKeepsItsPlaceAndGoalWhenItsRectangleIsMoved) {
    const auto beat = AddBeat(OutlineLane(0), 4, 1);
    const Rect before = BoundsOf(*beat);
    Script().GetUndoMgr()->Clear();
    // As a peer's "MoveItemRect" replays it.
    board->MoveItemRect(*board->GetItem(beat->GetUUID()), 80, 30, 0, 0, false);
    EXPECT_EQ(BoundsOf(*beat), before);
    EXPECT_DOUBLE_EQ(Goal(*beat), 4);
    EXPECT_FALSE(Script().GetUndoMgr()->CanUndo());
}

/// A script that a file is still filling: the board is given its items before the script has loaded.
class StoryMapLoadingTest : public testing::Test {
protected:
    StoryMapLoadingTest() {
        script.Post(notifications::kDocumentIsBeingOpened);
        script.InstallDefaultElements();
        script.AddDisplayBoard(PWScript::BoardSlot::StoryMap, board);
    }
    ~StoryMapLoadingTest() override { undo.Clear(); }

    const FakePlatform platform;
    PWUndoMgr undo;
    PWScript script{&undo};
    std::shared_ptr<PWStoryMapDisplayBoard> board = std::make_shared<PWStoryMapDisplayBoard>();
};

TEST_F(StoryMapLoadingTest, EveryBeatThatAFilePutsOnTheMapStaysOnIt) {
    auto placed = PWListMgr::CreateListItem(kListItemTypeBeat);
    const double length = 2 * kEighths;
    placed->SetPageGoal(3 * kEighths, &length);
    auto unplaced = PWListMgr::CreateListItem(kListItemTypeBeat);
    for (const auto& beat : {placed, unplaced}) {
        script.GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
        ASSERT_NE(board->AddListItem(beat), nullptr);
    }

    script.Post(notifications::kDocumentHasFinishedOpening);

    EXPECT_THAT(board->GetItemIdList(), testing::IsSupersetOf({placed->GetUUID(), unplaced->GetUUID()}));
    EXPECT_DOUBLE_EQ(Goal(*placed), 3);
    EXPECT_DOUBLE_EQ(Goal(*unplaced), 5) << "a beat without a goal gets the next free place";
    EXPECT_EQ(undo.GetUndoCount(), 0) << "loading is no edit";
}

TEST_F(StoryMapLoadingTest, ABeatLinkedToAParagraphReadsWhereItFallsAtTheNextRebuild) {
    auto linked = PWListMgr::CreateListItem(kListItemTypeBeat);
    script.GetListMgr().GetItemList(kListItemTypeBeat)->Insert(linked);
    PWSPText& text = *script.GetText();
    text.SetText("INT. DOCK - NIGHT\rStorm\r", PWRangeSpec(0, text.GetLength()));
    text.ApplyElementToRange(*script.GetElementList().FindElementByName("Action"), PWRangeSpec(0, text.GetLength()));
    const int storm = static_cast<int>(text.GetText(PWDocumentRangeSpec()).find("Storm"));
    text.GetParagraphRuns().CreateRun(PWTextPosition(storm)).AddLink(linked->GetUUID());

    script.Post(notifications::kDocumentHasFinishedOpening);
    ASSERT_TRUE(script.HasQueuedListItemUpdates());
    script.UpdateSceneList();
    ASSERT_TRUE(board->RebuildTimeline());
    EXPECT_FALSE(script.HasQueuedListItemUpdates());
    EXPECT_DOUBLE_EQ(linked->FindValue(kPage)->Get(), PWScriptUtils::GetPagePosition(text, storm));
    EXPECT_GE(linked->FindValue(kPageEnd)->Get(), linked->FindValue(kPage)->Get());
}

} // namespace

namespace {

TEST_F(StoryMapPlacementTest, TheOutlineGoesToTheScriptInPageOrderAsOneStep) {
    const auto late = AddBeat(OutlineLane(0), 5, 1);
    late->FindValue(kTitle)->Set("Late");
    const auto early = AddBeat(OutlineLane(1), 2, 1);
    early->FindValue(kTitle)->Set("Early");
    Text().SetSelection(PWRangeSpec(Text().GetLength()));
    const Paragraphs before = Dump();
    Script().GetUndoMgr()->Clear();

    PWSendOutlineToScript(board).Run();

    const Paragraphs after = Dump();
    const auto titled = [&](std::string_view title) {
        return std::ranges::find_if(after, [&](const auto& p) { return p.second == title; });
    };
    ASSERT_NE(titled("Early"), after.end());
    ASSERT_NE(titled("Late"), after.end());
    EXPECT_LT(titled("Early"), titled("Late"));
    EXPECT_EQ(Script().GetUndoMgr()->GetUndoCount(), 1);
    Script().GetUndoMgr()->Undo();
    EXPECT_EQ(Dump(), before);
}

} // namespace

namespace {

/// Where every item of the map lies, and what each lane's index holds.
struct MapPicture {
    std::map<PWUUID, Rect> bounds;
    std::vector<std::tuple<PWUUID, double, double, PWUUID>> indexed;

    bool operator==(const MapPicture&) const = default;
};

MapPicture PictureOf(const PWStoryMapDisplayBoard& board) {
    MapPicture picture;
    for (const PWUUID& id : board.GetItemIdList())
        if (const auto bounds = board.GetItemBounds(id))
            picture.bounds[id] = *bounds;
    for (const Lane& lane : board.GetLaneInfos())
        for (const auto& [range, entry] : lane.itemIndex)
            picture.indexed.emplace_back(lane.id, range.GetStart(), range.GetEnd(), std::get<1>(entry));
    return picture;
}

TEST_F(StoryMapPlacementTest, AfterEveryChangeOfTheBeatsARebuildPlacesThemAsOneFromScratchWould) {
    std::vector<std::shared_ptr<PWListItem>> beats{AddBeat(OutlineLane(0), 2, 1), AddBeat(OutlineLane(0), 5, 2),
                                                   AddBeat(OutlineLane(1), 3, 1)};
    Script().GetUndoMgr()->Clear();
    const auto rebuildAndCompare = [&](const char* after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(board->RebuildTimeline());
        const MapPicture rebuilt = PictureOf(*board);
        // Each beat lies in the lane of its element from its goal for its length, and only there in the indexes.
        std::size_t placed = 0;
        for (const auto& beat : beats) {
            if (!board->ContainsItem(beat->GetUUID()))
                continue;
            ++placed;
            const int style = beat->FindValue(kStyleID)->Get();
            const auto lane = std::ranges::find(board->GetLaneInfos(), style, &Lane::styleId);
            ASSERT_NE(lane, board->GetLaneInfos().end());
            const double goal = Goal(*beat);
            const double length = beat->FindValue(kGoalLength)->Get();
            const int x1 = board->EighthToX(goal * kEighths);
            EXPECT_EQ(BoundsOf(*beat),
                      Rect::FromSize(x1, lane->rect.y, board->EighthToX((goal + length) * kEighths) - x1,
                                     lane->rect.height - 1));
            EXPECT_EQ(
                std::ranges::count(rebuilt.indexed, std::tuple(lane->id, goal + 1, goal + length + 1, beat->GetUUID())),
                1);
        }
        EXPECT_EQ(rebuilt.indexed.size(), placed);
        // A rebuild that reads every value again, as the first one did, finds nothing else.
        PWValueBase::NoteWrite();
        ASSERT_TRUE(board->RebuildTimeline());
        EXPECT_EQ(PictureOf(*board), rebuilt);
    };
    rebuildAndCompare("the first rebuild");
    rebuildAndCompare("a rebuild with nothing changed");

    beats.push_back(AddBeat(OutlineLane(1), 8, 2));
    rebuildAndCompare("a beat added");
    {
        const PWUndoRecorder step(*board, undokinds::kOutlineGoal);
        board->SetListItemGoal(beats[0]->GetUUID(), 9 * kEighths, 3 * kEighths, OutlineLane(0).styleId);
    }
    rebuildAndCompare("a beat moved");
    Script().GetUndoMgr()->Undo();
    rebuildAndCompare("the move undone");
    Script().GetUndoMgr()->Redo();
    rebuildAndCompare("and redone");

    // Values written as another writer's edit writes them, or told to nobody.
    beats[1]->FindValue(kPageGoal)->SetFromString("11");
    rebuildAndCompare("a goal read from a peer");
    beats[2]->FindValue(kGoalLength)->AssignValue(4);
    rebuildAndCompare("a length changed quietly");
    beats[2]->FindValue(kStyleID)->AssignValue(OutlineLane(0).styleId);
    rebuildAndCompare("a beat given the other lane's element");

    // The item moved without its values, as a drag moves it, and the indexes emptied by lanes set anew.
    board->GetItem(beats[3]->GetUUID())->SetBounds(Rect::FromSize(3, 4, 50, 6));
    rebuildAndCompare("a beat's item moved alone");
    board->SetLanes(board->GetLanes());
    rebuildAndCompare("the same lanes set again");

    board->SetZoom(board->ScaleZoom(9));
    rebuildAndCompare("a zoom");
    Script().SetTargetScriptLength(40);
    rebuildAndCompare("a longer target");
    Text().SetBottomMargin(Text().GetBottomMargin() + 72);
    rebuildAndCompare("a new page setup");
    const Lane removed = OutlineLane(1);
    board->RemoveLane(removed);
    rebuildAndCompare("a lane removed");
    {
        const PWUndoRecorder step(*board, undokinds::kOutlineGoal);
        board->RemoveItem(beats[1]->GetUUID());
    }
    rebuildAndCompare("a beat removed");
    Script().GetUndoMgr()->Undo();
    rebuildAndCompare("the removal undone");
}

} // namespace
