// The Board tab's Connection Color button: it colours the lines of the beats chosen, as one step.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "core/commands/CommandId.h"
#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "tests/app/support/AppTest.h"
#include "views/commands/PXCommandRouter.h"

#include <gmock/gmock.h>

#include <set>

namespace {

constexpr CommandId kButton = CommandId::ConnectionColor;

struct ConnectionColorButton : AppTest {
    ConnectionColorButton() { Load({{"Scene Heading", "INT. DOCK - NIGHT"}}); }

    [[nodiscard]] std::shared_ptr<PWBeatDisplayBoard> Board() {
        return std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            Document().GetScript()->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    }
    [[nodiscard]] std::set<PWUUID> Selected() {
        const std::deque<PWUUID> selected = Board()->GetSelectedItems(true);
        return {selected.begin(), selected.end()};
    }
    bool Paint(const PWColor& color) {
        PXCommandRouter::Get().SetColor(kButton, color);
        return Run(kButton);
    }
};

TEST_F(ConnectionColorButton, ColoursTheSelectedConnectionsAndDrawsWhiteAsBlack) {
    ASSERT_TRUE(Run(CommandId::BeatBoardView));
    ASSERT_TRUE(Run(CommandId::NewBeat));
    ASSERT_TRUE(Run(CommandId::NewBeat));
    for (const PWUUID& beat : Board()->GetItemList())
        Board()->SelectItem(beat);
    const std::set<PWUUID> beats = Selected();
    ASSERT_EQ(beats.size(), 2U);
    EXPECT_FALSE(PXCommandRouter::Get().GetState(kButton).enabled) << "no line to colour yet";

    ASSERT_TRUE(Run(CommandId::Connect));
    ASSERT_TRUE(PXCommandRouter::Get().GetState(kButton).enabled);

    const PWColor red(65535, 0, 0);
    ASSERT_TRUE(Paint(red));
    EXPECT_EQ(Board()->GetCommonConnectorColor(beats), red);
    ASSERT_TRUE(Paint(PWColor::kWhite));
    EXPECT_EQ(Board()->GetCommonConnectorColor(beats), PWColor::kBlack);

    ASSERT_TRUE(Run(CommandId::Undo));
    EXPECT_EQ(Board()->GetCommonConnectorColor(beats), red);
}

} // namespace
