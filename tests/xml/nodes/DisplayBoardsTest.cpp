#include "core/PWAbstractSingleton.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "tests/script/support/StandInBoard.h"
#include "tests/xml/support/NodeTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

using Rect = PWGenericRect<int>;
using Slot = PWScript::BoardSlot;

constexpr char kStorm[] = "bea70000-0000-4000-8000-000000000001";
constexpr char kCalm[] = "bea70000-0000-4000-8000-000000000002";
constexpr char kLink[] = "bea70000-0000-4000-8000-000000000004";
constexpr char kMapId[] = "5a000000-0000-4000-8000-000000000001";
constexpr char kBeatsId[] = "b0a40000-0000-4000-8000-000000000001";
constexpr char kLaneId[] = "1a000000-0000-4000-8000-000000000001";

const std::string kListItems = fmt::format(R"(<ListItems>
    <ListItem Id="{0}" Title="Storm" Type="Beat"/><ListItem Id="{1}" Title="Calm" Type="Beat"/>
    <ListItem Id="{2}" Type="PeerLink" StartPoint="{0}" EndPoint="{1}"/></ListItems>)",
                                           kStorm, kCalm, kLink);

const std::string kBoards = fmt::format(R"(<DisplayBoards>
    <DisplayBoard Type="StoryMap" Id="{3}" Height="900" Width="3000" ScrollOrigin="40,80" ZoomLevel="150.000">
      <Lanes><Lane Id="{5}" Label="Act One" Level="1" Type="Outline 1"/><Lane Id="{0}" Label="Script" Level="0"/></Lanes>
      <Item Id="{0}" LaneId="{5}"/><Item Id="{2}"/>
    </DisplayBoard>
    <DisplayBoard Type="Beat" Id="{4}" Height="2000" Width="2400" ScrollOrigin="0,120" ZoomLevel="75.000">
      <Item Id="{0}" Left="40" Top="60" Width="240" Height="100" Visible="Title;Bogus;PageGoal"/>
      <Item Id="{1}" Left="400" Top="60" Width="0" Height="100"/>
      <Item Id="{2}" Left="0" Top="0" Width="10" Height="10"/>
    </DisplayBoard></DisplayBoards>)",
                                        kStorm, kCalm, kLink, kMapId, kBeatsId, kLaneId);

class DisplayBoardsTest : public NodeTest {
protected:
    StandInBoard& Board(Slot slot) { return static_cast<StandInBoard&>(*Script().GetDisplayBoardAt(slot, 0)); }

    PWScopedInstance<PWScriptBoardFactory> boards{std::make_unique<StandInBoardFactory>()};
};

TEST_F(DisplayBoardsTest, EveryBoardLaneAndCardComesBackAndSavesTheSame) {
    Open(kListItems + kBoards);
    Reopen();
    StandInBoard& map = Board(Slot::StoryMap);
    StandInBoard& beats = Board(Slot::BeatBoard);
    EXPECT_EQ(map.GetListID(), PWUUID(kMapId));
    EXPECT_EQ(beats.GetListID(), PWUUID(kBeatsId));
    EXPECT_EQ(map.GetBounds(), Rect::FromSize(0, 0, 3000, 900));
    EXPECT_EQ(map.GetZoom(), 150);
    EXPECT_EQ(map.GetCachedActiveScrollPosition(), (PWGenericPoint<int>{40, 80}));
    ASSERT_EQ(map.GetLanes().size(), 1U) << "the lane of level 0 is not kept";
    EXPECT_EQ(map.GetLanes()[0].label, "Act One");
    EXPECT_EQ(map.GetLanes()[0].description, "Outline 1");
    EXPECT_EQ(map.GetItemLane(PWUUID(kStorm)), PWUUID(kLaneId));
    EXPECT_FALSE(map.ContainsItem(PWUUID(kLink))) << "only beats lie in lanes";

    EXPECT_EQ(beats.GetZoom(), 75);
    EXPECT_EQ(beats.GetItemBounds(PWUUID(kStorm)), Rect::FromSize(40, 60, 240, 100));
    EXPECT_THAT(beats.GetShownAttributes(PWUUID(kStorm)), ElementsAre("Title", "PageGoal"));
    EXPECT_EQ(beats.GetItemBounds(PWUUID(kCalm)), Rect::FromSize(5, 5, 240, 100)) << "no width: the board places it";
    EXPECT_EQ(beats.GetItemBounds(PWUUID(kLink)), Rect::FromSize(0, 0, 10, 10));
    EXPECT_FALSE(document->GetUndoMgr()->CanUndo());
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DisplayBoardsTest, ANumberThatIsNoneKeepsWhatTheBoardHad) {
    Open(fmt::format(R"({}<DisplayBoards>
        <DisplayBoard Type="Beat" Height="x" Width="-3" ScrollOrigin="a,b" ZoomLevel="0.000">
          <Item Id="{}" Left="q" Top="" Width="240" Height="99999999999"/></DisplayBoard></DisplayBoards>)",
                     kListItems, kStorm));
    StandInBoard& beats = Board(Slot::BeatBoard);
    EXPECT_FALSE(beats.GetListID().IsNil()) << "a board without an id gets a new one";
    EXPECT_EQ(beats.GetBounds(), Rect::FromSize(0, 0, 2000, 2000));
    EXPECT_EQ(beats.GetZoom(), 100);
    ASSERT_TRUE(beats.ContainsItem(PWUUID(kStorm)));
    EXPECT_LE(beats.GetItemBounds(PWUUID(kStorm))->height, 1 << 20) << "a card's size is clamped";
    Reopen();
}

TEST_F(DisplayBoardsTest, DamageInTheElementLeavesTheRestOfTheFileIntact) {
    Open(fmt::format(R"({0}<DisplayBoards>
        <DisplayBoard Type="Beat" Id="{2}"><Item Id="{1}" Left="1" Top="2" Width="3" Height="4"/></DisplayBoard>
        <DisplayBoard Type="Navigator" Id="{2}"/>
        <DisplayBoard Type="Corkboard" Id="{3}"/>
        <DisplayBoard Type="StoryMap" Id="{3}"><Lanes><Lane Id="{4}" Label="Lost" Type="Nowhere"/></Lanes>
          <Item Id="not-an-id"/><Item Id="{5}"/></DisplayBoard>
        </DisplayBoards><Content><Paragraph Type="Action"><Text>Still here.</Text></Paragraph></Content>)",
                     kListItems, kStorm, kBeatsId, kMapId, kLaneId, kLink));
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Still here."}}));
    StandInBoard& beats = Board(Slot::BeatBoard);
    EXPECT_EQ(beats.GetListID(), PWUUID(kBeatsId)) << "the first board of the file keeps its id";
    EXPECT_EQ(beats.GetItemBounds(PWUUID(kStorm)), Rect::FromSize(1, 2, 3, 4));
    EXPECT_NE(Board(Slot::StoryMap).GetListID(), PWUUID(kMapId)) << "an id that another board took is not reused";
    EXPECT_TRUE(Board(Slot::StoryMap).GetLanes().empty()) << "a lane that names no element is passed over";
    EXPECT_EQ(Script().GetListMgr().GetItemList(kListItemTypeBeat)->GetOrder().size(), 2U);
    Reopen();
}

TEST_F(DisplayBoardsTest, AScriptWithoutBoardsWritesAnEmptyElement) {
    const PWScopedInstance<PWScriptBoardFactory> none(nullptr);
    Open(kListItems + kBoards);
    EXPECT_NE(Saved().find("<DisplayBoards/>"), std::string::npos);
}

} // namespace
