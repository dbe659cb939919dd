// The Story Map as files hold it: written by another program, opened, and saved again.

#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "script/lists/PWListItem.h"
#include "tests/xml/support/XMLDocumentTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using Slot = PWScript::BoardSlot;

constexpr char kStorm[] = "bea70000-0000-4000-8000-000000000001";
constexpr char kCalm[] = "bea70000-0000-4000-8000-000000000002";
constexpr char kMap[] = "5a000000-0000-4000-8000-000000000001";
constexpr char kLane[] = "1a000000-0000-4000-8000-000000000001";

std::string Beat(const char* id, std::string_view title, std::string_view goal) {
    return fmt::format(R"(<ListItem Id="{}" Title="{}" Type="Beat">{}</ListItem>)", id, title, goal);
}

std::string Goal(std::string_view number, std::string_view length = "1", std::string_view level = "Outline 1") {
    return fmt::format(R"(<SubordinateTo Type="PageGoal" Number="{}" Order="0" Length="{}" Level="{}"/>)", number,
                       length, level);
}

std::string Map(std::string_view lanes, std::string_view items,
                std::string_view size = R"(Height="200" Width="2000")") {
    return fmt::format(R"(<DisplayBoards><DisplayBoard Type="StoryMap" Id="{}" {} ScrollOrigin="0,0"
        ZoomLevel="1.000">{}{}</DisplayBoard></DisplayBoards>)",
                       kMap, size, lanes, items);
}

class StoryMapFileTest : public XMLDocumentTest {
protected:
    PWStoryMapDisplayBoard& Board() {
        return static_cast<PWStoryMapDisplayBoard&>(*Script().GetDisplayBoardAt(Slot::StoryMap, 0));
    }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
};

TEST_F(StoryMapFileTest, LanesThatShareAnIdOrHaveNoneEachKeepTheirOwnBeats) {
    for (const std::string& second : {fmt::format(R"(Id="{}")", kLane), std::string()}) {
        Open(
            "<ListItems>" + Beat(kStorm, "Storm", Goal("3")) + Beat(kCalm, "Calm", Goal("6", "1", "Outline 2")) +
            "</ListItems>" +
            Map(fmt::format(R"(<Lanes><Lane Id="{}" Label="Act" Type="Outline 1"/>)"
                            R"(<Lane {} Label="Scenes" Type="Outline 2"/></Lanes>)",
                            kLane, second),
                fmt::format(R"(<Item Id="{}" LaneId="{}"/><Item Id="{}" LaneId="{}"/>)", kStorm, kLane, kCalm, kLane)));
        PWStoryMapDisplayBoard& board = Board();
        const std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes = board.GetLaneInfos();
        ASSERT_EQ(lanes.size(), 3U) << second;
        EXPECT_EQ(lanes[0].id, PWUUID(kLane));
        EXPECT_FALSE(lanes[1].id.IsNil());
        EXPECT_NE(lanes[1].id, lanes[0].id);
        EXPECT_EQ(board.GetItemLane(PWUUID(kCalm)), lanes[1].id) << "the beat goes to the lane of its element";
        Reopen();
        ASSERT_EQ(Board().GetLaneInfos().size(), 3U);
        EXPECT_EQ(Board().GetLaneInfos()[1].id, lanes[1].id) << "the new id is saved";

        Board().RemoveLane(lanes[1]);
        EXPECT_TRUE(Board().ContainsItem(PWUUID(kStorm))) << "the other lane's beat stays";
        EXPECT_DOUBLE_EQ(Script().FindListItemById(PWUUID(kStorm))->FindValue(attributes::kPageGoal)->Get(), 3);
        EXPECT_FALSE(Board().ContainsItem(PWUUID(kCalm)));
    }
}

TEST_F(StoryMapFileTest, ATargetLengthPastTheLongestOpensWithTheDefault) {
    for (const char* target : {"2000000000", "1000001"}) {
        Open(fmt::format("<TargetScriptLength>{}</TargetScriptLength>", target) + Map("", ""));
        EXPECT_EQ(Script().GetTargetScriptLength(), PWScript::kDefaultTargetLength) << target;
        EXPECT_EQ(Board().GetEighthCount(), PWScript::kDefaultTargetLength * PWStoryMapDisplayBoard::kEighthsPerPage);
    }
    Open("<TargetScriptLength>300</TargetScriptLength>" + Map("", ""));
    EXPECT_EQ(Script().GetTargetScriptLength(), 300);
}

} // namespace
