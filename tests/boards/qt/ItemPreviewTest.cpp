// The popover that previews the cards linked to a spot: when it starts over, how the cards stack, and when it goes.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXItemBoxPopoverController.h"
#include "core/PWCoreUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "tests/script/support/ScriptFixture.h"
#include "views/commands/PXCommandRouter.h"

#include <QWidget>
#include <gmock/gmock.h>

#include <cmath>

namespace {

using Rect = PWGenericRect<int>;

class ItemPreview : public ScriptTest {
protected:
    ItemPreview() {
        Load({{"Action", ""}});
        board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            Script().GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
        window.resize(900, 700);
        anchor = new QWidget(&window);
        anchor->setGeometry(0, 0, 900, 700);
        window.show();
    }

    PWUUID AddBeat(int height) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        const Rect bounds = Rect::FromSize(40, 40 + 200 * static_cast<int>(beats.size()), 240, height);
        board->AddListItem(beat, &bounds);
        beats.push_back(beat);
        return beat->GetUUID();
    }

    [[nodiscard]] static int Scaled(int value) {
        return static_cast<int>(std::lround(value * PWCoreUtils::AdjustToDeviceDPI(1.0)));
    }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    PWScopedInstance<PWGraphicsFactory> graphics{std::make_unique<PXGraphicsFactory>()};
    PWScopedInstance<PXCommandRouter> router{std::make_unique<PXCommandRouter>()};
    std::shared_ptr<PWBeatDisplayBoard> board;
    std::vector<std::shared_ptr<PWListItem>> beats;
    QWidget window;
    QWidget* anchor;
    PXItemBoxPopoverController previews;
};

TEST_F(ItemPreview, TheSameAnchorKeepsWhatIsShownAndAnotherStartsOver) {
    const PWUUID beat = AddBeat(100);
    EXPECT_TRUE(previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PopoverSide::Left));
    previews.ShowItem(board, beat);
    EXPECT_FALSE(previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PopoverSide::Left));
    EXPECT_EQ(previews.GetPreviewCount(), 1);
    EXPECT_TRUE(previews.PrepareFor(*anchor, QRect(10, 11, 50, 20), PopoverSide::Left)) << "one unit lower";
    EXPECT_EQ(previews.GetPreviewCount(), 0);
}

TEST_F(ItemPreview, CardsStackInTheOrderShownAndEachShowsOnce) {
    const PWUUID first = AddBeat(140);
    const PWUUID second = AddBeat(160);
    const PWUUID third = AddBeat(150);
    previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PopoverSide::Left);
    for (const PWUUID& id : {first, second, third, second})
        previews.ShowItem(board, id);
    ASSERT_EQ(previews.GetPreviewCount(), 3);
    EXPECT_EQ(previews.FindPreview(first)->geometry().top(), 0);
    EXPECT_EQ(previews.FindPreview(second)->geometry().top(), Scaled(140));
    EXPECT_EQ(previews.FindPreview(third)->geometry().top(), Scaled(140) + Scaled(160));
    EXPECT_EQ(previews.GetContentRect().height(), Scaled(140) + Scaled(160) + Scaled(150));
    EXPECT_EQ(previews.GetContentRect().width(), Scaled(240));
    EXPECT_TRUE(board->GetItem(first)->HasFocus()) << "laid out as a card being edited";
    previews.Hide();
    EXPECT_FALSE(board->GetItem(first)->HasFocus());
}

TEST_F(ItemPreview, ADelayedShowWaitsAndAScriptNoteDialogHidesIt) {
    previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PopoverSide::Left);
    previews.ShowItem(board, AddBeat(100));
    previews.ScheduleShow();
    scheduler.Advance(PXItemBoxPopoverController::kShowDelay - 1);
    EXPECT_FALSE(previews.IsShown());
    scheduler.Advance(1);
    EXPECT_TRUE(previews.IsShown());

    pw::Notifications().PostGenericNotification(notifications::kDidShowScriptNoteDialog);
    EXPECT_FALSE(previews.IsShown());
    EXPECT_EQ(previews.GetPreviewCount(), 0);
}

TEST_F(ItemPreview, AnItemThatTheBoardLacksShowsNothing) {
    previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PopoverSide::Left);
    previews.ShowItem(board, PWUUID());
    previews.ShowItem(nullptr, AddBeat(100));
    EXPECT_EQ(previews.GetPreviewCount(), 0);
}

} // namespace
