// The popover that previews the cards linked to a spot: when it starts over, how the cards stack, and when it goes;
// and the Story Map's view, which shows the Beat Board card of an item clicked or rested on.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXItemBoxPopoverController.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/PWCoreUtils.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "tests/boards/support/BoardFixture.h"
#include "tests/script/support/ScriptFixture.h"
#include "views/commands/PXCommandRouter.h"

#include <QCursor>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTest>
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
    EXPECT_TRUE(previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PXPopoverPreferredEdge::Left));
    previews.ShowItem(board, beat);
    EXPECT_FALSE(previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PXPopoverPreferredEdge::Left));
    EXPECT_EQ(previews.GetPreviewCount(), 1);
    EXPECT_TRUE(previews.PrepareFor(*anchor, QRect(10, 11, 50, 20), PXPopoverPreferredEdge::Left)) << "one unit lower";
    EXPECT_EQ(previews.GetPreviewCount(), 0);
}

TEST_F(ItemPreview, CardsStackInTheOrderShownAndEachShowsOnce) {
    const PWUUID first = AddBeat(140);
    const PWUUID second = AddBeat(160);
    const PWUUID third = AddBeat(150);
    previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PXPopoverPreferredEdge::Left);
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
    previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PXPopoverPreferredEdge::Left);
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
    previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PXPopoverPreferredEdge::Left);
    previews.ShowItem(board, PWUUID());
    previews.ShowItem(nullptr, AddBeat(100));
    EXPECT_EQ(previews.GetPreviewCount(), 0);
}

TEST_F(ItemPreview, WithPreviewsOnClickNoTimerWatchesThePointer) {
    previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PXPopoverPreferredEdge::Left);
    previews.ShowItem(board, AddBeat(100));
    previews.Show();
    EXPECT_EQ(previews.GetPresentation(), PreviewPresentation::OnClick) << "the setting's built-in value";
    EXPECT_FALSE(previews.IsWatchingPointer());
    {
        const PXItemBoxPopoverController::SuspendScope menu(&previews);
        previews.Hide();
        previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PXPopoverPreferredEdge::Left);
        previews.ShowItem(board, beats.front()->GetUUID());
        previews.Show();
        EXPECT_FALSE(previews.IsShown()) << "not over an open menu";
    }
    previews.Show();
    EXPECT_TRUE(previews.IsShown());
}

/// A view of the Story Map with one beat of the Beat Board on it.
class StoryMapPreviews : public ItemPreview {
protected:
    StoryMapPreviews() {
        map = LaidOutStoryMap(Script());
        view = new PXBoardView(nullptr, anchor);
        view->setGeometry(0, 0, 900, 300);
        view->show();
        view->AttachBoard(map);
        beat = AddBeat(100);
        const auto& lane = map->GetLaneInfos().front();
        map->AddItemsAt({map->EighthToX(8) + 1, lane.rect.y + 2}, {beat});
    }

    /// The middle of the beat on the map, in the view's coordinates.
    [[nodiscard]] QPoint OnBeat() const {
        const Rect frame = view->BoardToWindowRect(map->GetItem(beat)->GetBounds());
        return {frame.x + frame.width / 2, frame.y + frame.height / 2};
    }

    /// Away from every item, below the lanes.
    [[nodiscard]] QPoint AwayFromItems() const {
        const PWGenericPoint<int> below =
            view->BoardToWindowPoint({map->EighthToX(60), map->GetNumberLineRect().y + 2});
        return {below.x, below.y};
    }

    void Hover(const QPoint& point) {
        QMouseEvent move(QEvent::MouseMove, point, view->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         {});
        QApplication::sendEvent(view->viewport(), &move);
    }

    std::shared_ptr<PWStoryMapDisplayBoard> map;
    PXBoardView* view = nullptr;
    PWUUID beat;
};

TEST_F(StoryMapPreviews, AnItemWithoutACardOnTheBeatBoardIsPreviewedAsTheKindThatItIs) {
    const auto point = PWListMgr::CreateListItem(kListItemTypeStructurePoint);
    const Rect bounds = Rect::FromSize(40, 400, 240, 100);
    board->AddListItem(point, &bounds);
    const auto& lane = map->GetLaneInfos().front();
    map->AddItemsAt({map->EighthToX(20) + 1, lane.rect.y + 2}, {point->GetUUID()});
    ASSERT_TRUE(map->ContainsItem(point->GetUUID()));
    point->RemoveItem(board->GetListID());
    ASSERT_FALSE(point->GetItem(board->GetListID()));

    previews.PrepareFor(*anchor, QRect(10, 10, 50, 20), PXPopoverPreferredEdge::Left);
    previews.ShowItem(map, point->GetUUID());
    const PXItemBox* box = previews.FindPreview(point->GetUUID());
    ASSERT_NE(box, nullptr);
    const auto shown = box->GetItem().lock();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetType(), kItemTypeStructurePoint);
}

TEST_F(StoryMapPreviews, AClickOnAnItemShowsItsCardAndASecondClickOrOneAwayPutsItAway) {
    ASSERT_TRUE(map->ContainsItem(beat));
    PXItemBoxPopoverController* controller = view->GetPopoverController();
    ASSERT_NE(controller, nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, OnBeat());
    EXPECT_TRUE(controller->IsShown());
    ASSERT_EQ(controller->GetPreviewCount(), 1);
    EXPECT_NE(controller->FindPreview(beat), nullptr) << "the beat's own card of the Beat Board";
    EXPECT_EQ(controller->GetAnchor(), view->viewport());

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, OnBeat());
    EXPECT_FALSE(controller->IsShown()) << "the same spot again";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, OnBeat());
    EXPECT_TRUE(controller->IsShown());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, AwayFromItems());
    EXPECT_FALSE(controller->IsShown());

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, OnBeat());
    ASSERT_TRUE(controller->IsShown());
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, OnBeat());
    EXPECT_FALSE(controller->IsShown()) << "the context menu comes instead";
    Hover(OnBeat() + QPoint(1, 0));
    EXPECT_FALSE(controller->IsShown()) << "previews come on click only";
    EXPECT_FALSE(controller->IsShowPending());
}

TEST_F(StoryMapPreviews, EnterOnTheChosenBeatOpensItsCardWithTheTitleToType) {
    PXItemBoxPopoverController* controller = view->GetPopoverController();
    QApplication::setActiveWindow(&window);
    view->setFocus(Qt::TabFocusReason);
    map->SelectOnly(map->GetListItem(beat));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(controller->IsShown()) << "Enter opens the beat's card, as a click does";
    PXItemBox* card = controller->FindPreview(beat);
    ASSERT_NE(card, nullptr);
    QWidget* typing = QApplication::focusWidget();
    ASSERT_TRUE(typing && card->isAncestorOf(typing)) << "the card's title has the keys";
    QTest::keyClicks(typing, "Storm");
    // Escape puts the card away with what was typed, and gives the keys back to the map.
    QTest::keyClick(typing, Qt::Key_Escape);
    EXPECT_FALSE(controller->IsShown());
    EXPECT_EQ(map->GetListItem(beat)->FindValue(attributes::kTitle)->Get(), "Storm");
    EXPECT_TRUE(view->hasFocus());
}

TEST_F(StoryMapPreviews, EscapeOrTheFocusGoneElsewherePutsThePreviewAway) {
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->setGeometry(0, 400, 200, 30);
    elsewhere->show();
    PXItemBoxPopoverController* controller = view->GetPopoverController();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, OnBeat());
    ASSERT_TRUE(controller->IsShown());
    QApplication::setActiveWindow(&window);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_FALSE(controller->IsShown());
    EXPECT_TRUE(view->hasFocus()) << "the keys go back to the map";

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, OnBeat());
    ASSERT_TRUE(controller->IsShown());
    const QPointer<PXPopover> popover = controller->GetPopover();
    elsewhere->setFocus();
    EXPECT_FALSE(controller->IsShown());
    // The focus gone to another window blends the popover out with its card still in it, and then it is gone.
    EXPECT_TRUE(controller->IsFadingAway());
    EXPECT_EQ(controller->GetPreviewCount(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popover.isNull(); }, 2000)) << "the popover stayed after its blend";
    EXPECT_FALSE(controller->IsFadingAway());
    EXPECT_EQ(controller->GetPreviewCount(), 0);
    EXPECT_EQ(controller->GetAnchor(), nullptr);
    EXPECT_TRUE(popover.isNull() || popover->findChildren<QPropertyAnimation*>().isEmpty());
}

TEST_F(StoryMapPreviews, OnHoverTheFocusGoneElsewhereFadesThePreviewAndStopsItsTimer) {
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->setGeometry(0, 400, 200, 30);
    elsewhere->show();
    view->UsePreviewPresentation(PreviewPresentation::OnHover);
    PXItemBoxPopoverController* controller = view->GetPopoverController();
    Hover(OnBeat());
    scheduler.Advance(PXItemBoxPopoverController::kShowDelay);
    ASSERT_TRUE(controller->IsShown());
    ASSERT_TRUE(controller->IsWatchingPointer());
    QApplication::setActiveWindow(&window);
    elsewhere->setFocus();
    EXPECT_TRUE(controller->IsFadingAway());
    EXPECT_FALSE(controller->IsWatchingPointer()) << "a blend needs no look at the pointer";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->IsFadingAway(); }, 2000));
    EXPECT_FALSE(controller->IsShown());
    EXPECT_FALSE(controller->IsShowPending());
}

TEST_F(StoryMapPreviews, WithPreviewsOnHoverTheCardComesAfterADelayAndGoesWithThePointer) {
    view->UsePreviewPresentation(PreviewPresentation::OnHover);
    PXItemBoxPopoverController* controller = view->GetPopoverController();
    ASSERT_NE(controller, nullptr);
    Hover(OnBeat());
    EXPECT_TRUE(controller->IsShowPending());
    EXPECT_FALSE(controller->IsShown());
    scheduler.Advance(PXItemBoxPopoverController::kShowDelay);
    EXPECT_TRUE(controller->IsShown());
    EXPECT_TRUE(controller->IsWatchingPointer());

    controller->CheckPointer(view->viewport()->mapToGlobal(OnBeat()));
    EXPECT_TRUE(controller->IsShown()) << "still on the item";
    controller->CheckPointer(view->viewport()->mapToGlobal(AwayFromItems()));
    EXPECT_FALSE(controller->IsShown());
    EXPECT_FALSE(controller->IsWatchingPointer()) << "a board without previews runs no timer";

    // Back on the item it rested on, the card comes at once.
    Hover(OnBeat() + QPoint(2, 0));
    EXPECT_TRUE(controller->IsShown());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, AwayFromItems());
    EXPECT_TRUE(controller->IsShown()) << "a click does nothing with previews on hover";
}

TEST_F(StoryMapPreviews, OnlyTheStoryMapPreviews) {
    view->AttachBoard(board);
    EXPECT_EQ(view->GetPopoverController(), nullptr);
}

} // namespace
