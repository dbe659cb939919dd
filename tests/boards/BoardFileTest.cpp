// Cards and connectors as files hold them: written by another program, opened, and saved again.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "tests/xml/support/XMLDocumentTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using Rect = PWGenericRect<int>;
using Slot = PWScript::BoardSlot;

constexpr char kTop[] = "bea70000-0000-4000-8000-000000000001";
constexpr char kBelow[] = "bea70000-0000-4000-8000-000000000002";
constexpr char kLink[] = "bea70000-0000-4000-8000-000000000004";

/// Two overlapping cards, one 80 below the other, joined by a connector that runs 20 wide and 0 high between them.
std::string File(std::string_view items) {
    return fmt::format(R"(<ListItems>
    <ListItem Id="{0}" Title="Storm" Type="Beat"/><ListItem Id="{1}" Title="Calm" Type="Beat"/>
    <ListItem Id="{2}" Type="PeerLink" StartPoint="{0}" EndPoint="{1}"/></ListItems>
    <DisplayBoards><DisplayBoard Type="Beat" Height="2000" Width="2400">{3}</DisplayBoard></DisplayBoards>)",
                       kTop, kBelow, kLink, items);
}

std::string Card(const char* id, int top) {
    return fmt::format(R"(<Item Id="{}" Left="0" Top="{}" Width="240" Height="100"/>)", id, top);
}

const std::string kConnector = fmt::format(R"(<Item Id="{}" Left="110" Top="90" Width="20" Height="0"/>)", kLink);

class BoardFileTest : public XMLDocumentTest {
protected:
    std::optional<Rect> LinkBounds() {
        return Script().GetDisplayBoardAt(Slot::BeatBoard, 0)->GetItemBounds(PWUUID(kLink));
    }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
};

TEST_F(BoardFileTest, AConnectorWrittenBeforeItsCardsIsSavedWhereTheyPutIt) {
    for (const std::string& items :
         {Card(kTop, 0) + Card(kBelow, 80) + kConnector, kConnector + Card(kTop, 0) + Card(kBelow, 80)}) {
        Open(File(items));
        EXPECT_EQ(LinkBounds(), Rect::FromSize(110, 90, 20, 0));
        EXPECT_NE(Saved().find(kConnector), std::string::npos) << items;
        Reopen();
        EXPECT_EQ(LinkBounds(), Rect::FromSize(110, 90, 20, 0));
    }
}

TEST_F(BoardFileTest, CardsThatAFilePutsOffTheBoardComeBackWithinItsEdges) {
    Open(fmt::format(R"(<ListItems>
    <ListItem Id="{0}" Title="Storm" Type="Beat"/><ListItem Id="{1}" Title="Calm" Type="Beat"/></ListItems>
    <DisplayBoards><DisplayBoard Type="Beat" Height="2000" Width="2400">
      <Item Id="{0}" Left="-500" Top="-300" Width="240" Height="100"/>
      <Item Id="{1}" Left="900000" Top="20000" Width="240" Height="100"/></DisplayBoard></DisplayBoards>)",
                     kTop, kBelow));
    const auto board = Script().GetDisplayBoardAt(Slot::BeatBoard, 0);
    const Rect edges = board->GetBounds();
    EXPECT_EQ(board->GetItemBounds(PWUUID(kTop)), Rect::FromSize(0, 0, 240, 100));
    EXPECT_EQ(board->GetItemBounds(PWUUID(kBelow)),
              Rect::FromSize(edges.GetRight() - 240, edges.GetBottom() - 100, 240, 100))
        << "a card past the right and bottom edges is put back in the corner";
    Reopen();
}

} // namespace
