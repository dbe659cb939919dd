// The Story Map's board: its lanes, how they share the board's height, and its bounds.

#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/PWAbstractSingleton.h"
#include "core/PWCoreUtils.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "script/elements/PWElementList.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "tests/script/support/ScriptFixture.h"

#include <gmock/gmock.h>

using namespace attributes;

namespace {

using Lane = PWStoryMapDisplayBoard::LaneInfo;
using Rect = PWGenericRect<int>;

class StoryMapBoardTest : public ScriptTest {
protected:
    StoryMapBoardTest() {
        Load({{"Scene Heading", "INT. KITCHEN - DAY"}, {"Action", "Rain."}});
        PWStoryMapDisplayBoard::SetScrollBarExtent(17);
    }

    std::shared_ptr<PWStoryMapDisplayBoard> Attach() {
        auto made = std::make_shared<PWStoryMapDisplayBoard>();
        made->SetScript(&Script());
        return made;
    }

    /// A beat placed in the lane, on the board.
    std::shared_ptr<PWListItem> AddBeat(PWStoryMapDisplayBoard& board, const Lane& lane, double position = 8.0) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        beat->FindValue(kStyleID)->AssignValue(lane.styleId);
        beat->SetSubordinateTo(beat->GetSubordinateTo().GetKind(), position, 0);
        Script().GetListMgr().AddListItem(board.GetListID(), beat);
        beat->GetOrCreateItem(board.GetListID(), kItemTypeBeat, &board);
        board.BringItemToFront(beat->GetUUID());
        board.SetItemLane(beat->GetUUID(), lane.id);
        return beat;
    }

    static std::vector<std::string> Labels(const PWStoryMapDisplayBoard& board) {
        std::vector<std::string> labels;
        for (const Lane& lane : board.GetLaneInfos())
            labels.push_back(lane.label);
        return labels;
    }
};

TEST_F(StoryMapBoardTest, AScriptWithoutOutlineElementsGetsThemAndTheDefaultLanes) {
    Script().GetElementList().remove_if([](const PWElement& element) {
        return element.GetElementClass() == ElementType::Outline;
    });
    ASSERT_EQ(Script().GetElementList().FindOutlineElement(), nullptr);

    const auto board = Attach();

    const PWElementList& elements = Script().GetElementList();
    ASSERT_NE(elements.FindElementByName("Outline 1"), nullptr);
    ASSERT_NE(elements.FindElementByName("Outline 2"), nullptr);
    const auto& lanes = board->GetLaneInfos();
    ASSERT_THAT(Labels(*board), testing::ElementsAre("Outline 1", "Outline 2", "Script"));
    EXPECT_EQ(lanes[0].styleId, elements.FindElementByName("Outline 1")->GetStyleSheetID().GetStyleID());
    EXPECT_EQ(lanes[1].level, elements.FindElementByName("Outline 2")->GetOutlineLevel());
    EXPECT_FALSE(lanes[0].isScriptLane);
    EXPECT_TRUE(lanes[2].isScriptLane);
    EXPECT_EQ(lanes[2].level, 0);
    EXPECT_EQ(lanes[2].description, "Actual script content");
    EXPECT_NE(lanes[0].id, lanes[1].id);
}

TEST_F(StoryMapBoardTest, SettingLanesReplacesTheOutlineLanesOrRestoresTheDefaults) {
    const auto board = Attach();
    const Lane script = board->GetLaneInfos().back();

    board->SetLanes(std::vector<Lane>{Lane("A", 3, 1), Lane("B", 4, 2), Lane("C", 5, 3), script});
    EXPECT_THAT(Labels(*board), testing::ElementsAre("A", "B", "C", "Script"));
    EXPECT_EQ(board->GetLaneInfos().back().id, script.id);

    // A list of script lanes only, or none, brings back the two default outline lanes.
    for (const std::vector<Lane>& given : {std::vector<Lane>{script}, std::vector<Lane>{}}) {
        board->SetLanes(given);
        EXPECT_THAT(Labels(*board), testing::ElementsAre("Outline 1", "Outline 2", "Script"));
    }
}

TEST_F(StoryMapBoardTest, LanesShareTheHeightAroundTheNumberLine) {
    const auto board = Attach();
    ASSERT_EQ(board->GetLaneInfos().size(), 3U);
    board->SetBounds(Rect::FromSize(0, 0, 500, 200));

    const auto& lanes = board->GetLaneInfos();
    EXPECT_EQ(lanes[0].rect, Rect::FromSize(0, 0, 2000, 51));
    EXPECT_EQ(lanes[1].rect, Rect::FromSize(0, 51, 2000, 51));
    EXPECT_EQ(board->GetNumberLineRect(), Rect::FromSize(0, 106, 2000, 24));
    EXPECT_EQ(lanes[2].rect, Rect::FromSize(0, 130, 2000, 51));
    EXPECT_EQ(board->GetLaneRect(2), lanes[2].rect);
    EXPECT_EQ(board->GetLaneRect(3), Rect());
    EXPECT_EQ(board->GetLaneRect(-1), Rect());
}

TEST_F(StoryMapBoardTest, BoundsFollowTheTimelineAndKeepAMinimumHeight) {
    const auto board = Attach();
    EXPECT_FLOAT_EQ(board->GetMinimumLaneHeight(), 15.0F);
    EXPECT_EQ(board->GetMinimumBoardHeight(), 90);

    // Four outline lanes need more than the minimum board.
    board->SetLanes(std::vector<Lane>{Lane("A", 3, 1), Lane("B", 4, 2), Lane("C", 5, 3), Lane("D", 6, 4)});
    EXPECT_EQ(board->GetMinimumBoardHeight(), 120) << "five lanes with the script lane";

    struct Case {
        int requested;
        int height;
    };
    for (const Case& c : {Case{40, 120}, Case{10, 10}, Case{17, 17}, Case{18, 120}, Case{300, 300}}) {
        board->SetBounds(Rect::FromSize(5, 0, 10, c.requested));
        EXPECT_EQ(board->GetBounds(), Rect::FromSize(5, 0, 2000, c.height)) << c.requested;
        for (const Lane& lane : board->GetLaneInfos())
            EXPECT_GE(lane.rect.height, 0) << c.requested;
    }
}

TEST_F(StoryMapBoardTest, RebuildingKeepsTheHeightAtAScaledScreen) {
    struct Screen : PWScreenResolution {
        explicit Screen(double dpi) : dpi(dpi) {}
        double GetDPI(bool /*scaled*/) const override { return dpi; }
        double dpi;
    };
    for (const double dpi : {120.0, 144.0, 192.0}) {
        const PWScopedInstance<PWScreenResolution> screen(std::make_unique<Screen>(dpi));
        const auto board = Attach();
        board->SetBounds(0, 0, 10, 301);
        const Rect stored = board->PWDisplayBoard::GetBounds();
        ASSERT_EQ(stored.height, PWCoreUtils::Round(301 * dpi / 96)) << dpi;
        ASSERT_EQ(board->GetBounds().height, 301) << dpi;
        for (int i = 0; i < 12; ++i) {
            board->RebuildTimeline();
            pw::Notifications().PostGenericNotification(notifications::kDidRebuildSceneList, &Script());
        }
        EXPECT_EQ(board->GetBounds().height, 301) << dpi;
        EXPECT_EQ(board->PWDisplayBoard::GetBounds().height, stored.height) << dpi;
    }
}

TEST_F(StoryMapBoardTest, ABoardLowerThanItsNumberLineHasEmptyLanes) {
    const auto board = Attach();
    board->SetBounds(Rect::FromSize(0, 0, 10, 10));
    for (const Lane& lane : board->GetLaneInfos())
        EXPECT_EQ(lane.rect.height, 0);
    EXPECT_EQ(board->GetNumberLineRect(), Rect::FromSize(0, 4, 2000, 24));
}

TEST_F(StoryMapBoardTest, LanesAreFoundByIdStyleAndPoint) {
    const auto board = Attach();
    board->SetBounds(Rect::FromSize(0, 0, 500, 200));
    const Lane first = board->GetLaneInfos()[0];
    const Lane second = board->GetLaneInfos()[1];

    EXPECT_EQ(*board->FindLane(second.id), second);
    EXPECT_EQ(*board->FindLane(PWUUID(), &second.styleId), second);
    // An id that names no lane is not given up for the style.
    EXPECT_EQ(board->FindLane(PWUUIDTools::CreateUUID(), &second.styleId), nullptr);
    EXPECT_EQ(board->FindLane(PWUUID()), nullptr);

    EXPECT_EQ(*board->FindLaneAt({0, 50}), first);
    EXPECT_EQ(*board->FindLaneAt({1999, 51}), second);
    EXPECT_EQ(board->FindLaneAt({2000, 51}), nullptr);
    EXPECT_EQ(board->FindLaneAt({10, 110}), nullptr) << "the number line is no lane";
}

TEST_F(StoryMapBoardTest, ReplacingALaneMovesItsBeatsAndRemovingItTakesThemOff) {
    const auto board = Attach();
    const Lane first = board->GetLaneInfos()[0];
    const Lane second = board->GetLaneInfos()[1];
    const auto inFirst = AddBeat(*board, first);
    const auto inSecond = AddBeat(*board, second);

    const Lane renamed("Acts", 7, first.level);
    board->ReplaceLane(first, renamed);
    EXPECT_THAT(Labels(*board), testing::ElementsAre("Acts", "Outline 2", "Script"));
    EXPECT_EQ(board->GetItemLane(inFirst->GetUUID()), renamed.id);
    EXPECT_EQ(inFirst->FindValue(kStyleID)->Get(), 7);
    EXPECT_EQ(board->GetItemLane(inSecond->GetUUID()), second.id);

    board->RemoveLane(renamed);
    EXPECT_THAT(Labels(*board), testing::ElementsAre("Outline 2", "Script"));
    EXPECT_FALSE(board->ContainsItem(inFirst->GetUUID()));
    EXPECT_TRUE(board->ContainsItem(inSecond->GetUUID()));
}

TEST_F(StoryMapBoardTest, ARemovedBeatLeavesUnlessItIsLinkedToTheText) {
    const auto board = Attach();
    const Lane lane = board->GetLaneInfos()[0];
    const auto linked = AddBeat(*board, lane, -1);
    linked->FindValue(kParagraphs)->AssignValue({PWUUIDTools::CreateUUID()});
    const auto loose = AddBeat(*board, lane, -1);
    const auto placed = AddBeat(*board, lane, 4);

    pw::Notifications().PostNotification(
        PWBeatStatusMessage<PWBeatStatusChangedMessage::kRemoved>(
            std::list{linked->GetUUID(), loose->GetUUID(), placed->GetUUID(), PWUUIDTools::CreateUUID()}),
        &Script());

    EXPECT_TRUE(board->ContainsItem(linked->GetUUID()));
    EXPECT_FALSE(board->ContainsItem(loose->GetUUID()));
    EXPECT_TRUE(board->ContainsItem(placed->GetUUID()));
}

TEST_F(StoryMapBoardTest, ItemsSharingAPositionAreCounted) {
    const auto board = Attach();
    const Lane lane = board->GetLaneInfos()[0];
    const auto first = AddBeat(*board, lane, 8);
    const auto second = AddBeat(*board, lane, 8);
    AddBeat(*board, lane, 9);
    const auto early = AddBeat(*board, lane, 0.5);

    // New items go to the front, so the later beat comes first.
    EXPECT_EQ(board->CountItemsAtPosition(first, false), 2);
    EXPECT_EQ(board->CountItemsAtPosition(first, true), 1);
    EXPECT_EQ(board->CountItemsAtPosition(second, true), 0);
    EXPECT_EQ(board->CountItemsAtPosition(early, false), 0) << "below position 1";
}

TEST_F(StoryMapBoardTest, LanesSurviveTheirStreamAndACutStreamChangesNothing) {
    const Lane lane(PWUUIDTools::CreateUUID(), 12, 2, "Acts", "Outline 2", false);
    PWMemObject memory;
    {
        PWOStream out(memory);
        lane.Write(out);
    }
    const std::string bytes(memory.GetBytes());
    Lane read;
    {
        PWMemObject whole(bytes);
        PWIStream in(whole);
        read.Read(in);
    }
    EXPECT_EQ(read, lane);
    EXPECT_FALSE(read.isScriptLane);

    PWMemObject cut(std::string_view(bytes).substr(0, bytes.size() - 3));
    Lane untouched;
    PWIStream in(cut);
    EXPECT_ANY_THROW(untouched.Read(in));
    EXPECT_EQ(untouched, Lane());
}

TEST_F(StoryMapBoardTest, ItemsAreMadeForTheMapsTypesOnly) {
    const auto board = Attach();
    PWDisplayItemFactory& factory = *board->GetItemFactory();
    for (const PWItemType type : {kItemTypeGeneric, kItemTypeBeat, kItemTypeOutlineBeat, kItemTypeBeatBoardProxy,
                                  kItemTypeSceneBeat, kItemTypeStructurePoint, kItemTypeScriptLocation}) {
        const auto item = factory.CreateItem(type);
        ASSERT_NE(item, nullptr) << int(type);
        EXPECT_EQ(item->GetBounds(), Rect()) << int(type);
    }
    EXPECT_EQ(factory.CreateItem(kItemTypePeerLink), nullptr);
    EXPECT_EQ(factory.GetDisplayType(kListItemTypeBeat), kItemTypeBeat);
    EXPECT_EQ(factory.GetDisplayType(kListItemTypeScriptLocation), kItemTypeScriptLocation);
    EXPECT_EQ(factory.GetDisplayType(kListItemTypePeerLink), kItemTypeGeneric);
    // Nothing is made by rectangle here; a peer's request for it ends that request alone.
    EXPECT_THROW(board->CreateListItemInRect(Rect::FromSize(0, 0, 10, 10), kItemTypeBeat, PWUUID()), std::domain_error);
}

} // namespace
