// The Story Map of a script on screen: its lane column beside its board, the zoom both show, and its height.

#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXStoryMapPanelView.h"
#include "boards/qt/PXStoryMapView.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/storymap/PWStoryMapPanel.h"
#include "core/PWCoreUtils.h"
#include "core/commands/PWContextMenu.h"
#include "document/PWSPDocument.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "tests/core/support/MenuAtPoint.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/core/support/NotificationLog.h"
#include "core/messaging/PWNotificationNames.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "views/commands/PXCommandRouter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

class StoryMapView : public testing::Test {
protected:
    StoryMapView() {
        document->InitializeNew();
        view = std::make_unique<PXStoryMapView>(*document);
        view->resize(800, 240);
        view->show();
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    PWScopedInstance<PWGraphicsFactory> graphics{std::make_unique<PXGraphicsFactory>()};
    PWScopedInstance<PXCommandRouter> router{std::make_unique<PXCommandRouter>()};
    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
    std::unique_ptr<PXStoryMapView> view;
};

TEST_F(StoryMapView, TheColumnStandsLeftOfTheBoardAtItsWidth) {
    ASSERT_NE(std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(view->GetBoardView().GetBoard()), nullptr);
    const int column = view->GetPanelView().GetColumnWidth();
    EXPECT_GT(column, 0);
    EXPECT_EQ(view->GetPanelView().geometry(), QRect(0, 0, column, 240));
    EXPECT_EQ(view->GetBoardView().geometry(), QRect(column, 0, 800 - column, 240));

    view->resize(column / 2, 240);
    EXPECT_EQ(view->GetBoardView().width(), 0) << "narrower than its column";
}

TEST_F(StoryMapView, TabFromTheBoardPastItsLastCardReachesTheLaneNames) {
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->GetBoardView().setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view->GetBoardView().hasFocus());
    // Tab chooses each card in turn, and then leaves the board.
    for (std::size_t card = 0; card <= view->GetBoardView().GetCards().size(); ++card)
        QTest::keyClick(&view->GetBoardView(), Qt::Key_Tab);
    EXPECT_TRUE(view->GetPanelView().hasFocus());

    // Shift+Tab from the lane names comes back to the board, its last card still chosen.
    const auto chosen = view->GetBoardView().GetBoard()->GetSelectedItems();
    QTest::keyClick(&view->GetPanelView(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(view->GetBoardView().hasFocus()) << QApplication::focusWidget()->metaObject()->className();
    EXPECT_EQ(view->GetBoardView().GetBoard()->GetSelectedItems(), chosen);
}

TEST_F(StoryMapView, ZoomSetHereShowsOnTheSlider) {
    const auto board = view->GetBoardView().GetBoard();
    view->SetZoom(board->GetMaximumZoom());
    EXPECT_EQ(view->GetPanelView().GetZoomSlider().value(), std::lround(board->GetZoom()));
}

TEST_F(StoryMapView, AfterARelayoutTheSliderSpansTheZoomsTheBoardKeepsAndItsLeftEndZoomsOutFully) {
    const auto board = std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(view->GetBoardView().GetBoard());
    ASSERT_TRUE(board);
    QSlider& slider = view->GetPanelView().GetZoomSlider();
    PXBoardView& boardView = view->GetBoardView();
    for (const int width : {900, 1100, 700}) {
        view->resize(width, 240);
        QApplication::processEvents();
        // The least zoom fills the board's view as it is now, not as it was before the relayout.
        const int shown = boardView.viewport()->width();
        ASSERT_GT(shown, 0);
        EXPECT_DOUBLE_EQ(board->GetMinimumZoom(), 100.0 * shown / 2000) << width;
        EXPECT_EQ(slider.minimum(), std::floor(board->GetMinimumZoom())) << width;
        EXPECT_EQ(slider.maximum(), std::floor(board->GetMaximumZoom())) << width;

        QTest::keyClick(&slider, Qt::Key_End);
        EXPECT_EQ(slider.value(), slider.maximum()) << width;
        EXPECT_EQ(slider.value(), std::lround(board->GetZoom())) << "kept, not sprung back";

        QTest::keyClick(&slider, Qt::Key_Home);
        EXPECT_EQ(slider.value(), slider.minimum()) << width;
        EXPECT_DOUBLE_EQ(board->GetZoom(), board->GetMinimumZoom()) << "zoomed out fully";
        QApplication::processEvents();
        EXPECT_EQ(board->GetBounds().width, shown) << "the timeline, laid out again, fills the view";
        EXPECT_FALSE(boardView.NeedsScrollBar(PXScrollHelper::Bar::Horizontal)) << width;
        EXPECT_EQ(boardView.horizontalScrollBar()->maximum(), 0) << width;
        EXPECT_FALSE(boardView.horizontalScrollBar()->isVisible()) << "gone at once, not at the next resize";
    }
}

TEST_F(StoryMapView, ALaneAddedAndRemovedLeavesTheZoomedOutMapAsItWas) {
    const auto board = std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(view->GetBoardView().GetBoard());
    ASSERT_TRUE(board);
    PXBoardView& boardView = view->GetBoardView();
    QTest::keyClick(&view->GetPanelView().GetZoomSlider(), Qt::Key_Home);
    QApplication::processEvents();
    const PWGenericRect<int> before = board->GetBounds();
    const int column = view->GetPanelView().GetColumnWidth();
    ASSERT_EQ(boardView.horizontalScrollBar()->maximum(), 0);

    std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes = board->GetLaneInfos();
    std::erase_if(lanes, [](const auto& lane) { return lane.isScriptLane; });
    ASSERT_FALSE(lanes.empty());
    const std::vector<PWStoryMapDisplayBoard::LaneInfo> original = lanes;
    PWStoryMapDisplayBoard::LaneInfo added = lanes.front();
    added.id = PWUUIDTools::CreateUUID();
    added.label = "A lane with a much longer name than the others";
    added.level = 3;
    lanes.insert(lanes.begin() + 1, added);
    PWStoryMapPanel& panel = *view->GetPanelView().GetPanel();
    panel.UpdateLanes(lanes);
    QApplication::processEvents();
    EXPECT_EQ(panel.GetLaneCount(), static_cast<int>(original.size()) + 1);

    panel.UpdateLanes(original);
    QApplication::processEvents();
    EXPECT_EQ(view->GetPanelView().GetColumnWidth(), column);
    EXPECT_EQ(board->GetBounds(), before);
    EXPECT_EQ(boardView.horizontalScrollBar()->maximum(), 0) << "no scroll bar once the timeline fits again";
    EXPECT_FALSE(boardView.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(boardView.NeedsScrollBar(PXScrollHelper::Bar::Horizontal));
}

TEST_F(StoryMapView, ItGrowsWithItsLanesAndIsNeverLowerThanTheLeastHeight) {
    const int least = static_cast<int>(std::lround(PWCoreUtils::AdjustToDeviceDPI(PXStoryMapView::kLeastHeight)));
    const int before = view->GetPreferredHeight();
    EXPECT_GE(before, least);
    const auto board = std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(view->GetBoardView().GetBoard());
    std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes = board->GetLaneInfos();
    std::erase_if(lanes, [](const auto& lane) { return lane.isScriptLane; });
    ASSERT_FALSE(lanes.empty());
    const auto first = lanes.front();
    for (int more = 0; more < 6; ++more)
        lanes.push_back(first);
    view->GetPanelView().GetPanel()->UpdateLanes(lanes);
    EXPECT_GT(view->GetPreferredHeight(), before);
}

TEST_F(StoryMapView, TheBoardIsAsHighAsTheStripAndSaysWhenThatChanges) {
    const auto board = std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(view->GetBoardView().GetBoard());
    ASSERT_TRUE(board);
    const double scale = PWCoreUtils::AdjustToDeviceDPI(1.0);
    NotificationLog log({notifications::kOutlineViewSizeChanged});
    const auto posted = [&] {
        return static_cast<int>(std::ranges::count(log.senders, static_cast<const PWSubject*>(document->GetScript())));
    };
    const int tall = static_cast<int>(std::lround((board->GetMinimumBoardHeight() + 60) * scale));
    view->resize(800, tall);
    EXPECT_NEAR(board->GetBounds().height, tall / scale, 1);
    EXPECT_GE(posted(), 1);
    const int before = posted();
    view->resize(700, tall);
    EXPECT_EQ(posted(), before) << "the same height again says nothing";
    view->resize(800, 10);
    EXPECT_EQ(board->GetBounds().height, board->GetMinimumBoardHeight()) << "never lower than its lanes need";
}

} // namespace

namespace {

/// Counts the board's rebuilds: each lays the script lane out and has the views recache its items.
class RebuildCounter : public PWDisplayBoardDelegate {
public:
    void RecacheItems(PWDisplayBoard& /*board*/, std::span<PWItem* const> /*items*/) override {
        ++rebuilds;
    }
    int rebuilds = 0;
};

TEST_F(StoryMapView, ItsTimelineIsRebuiltOnceForTheHeightItSettlesAtAndAgainOnlyWhenThePagesChange) {
    const auto board = std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(view->GetBoardView().GetBoard());
    ASSERT_TRUE(board);
    const auto counter = std::make_shared<RebuildCounter>();
    board->AddDelegate(counter);
    QApplication::processEvents();
    counter->rebuilds = 0;

    for (const int height : {260, 280, 300})
        view->resize(800, height);
    EXPECT_EQ(counter->rebuilds, 0) << "not while the strip settles";
    QApplication::processEvents();
    EXPECT_EQ(counter->rebuilds, 1);
    EXPECT_FALSE(board->HasLayoutChangedSinceRebuild());

    view->resize(700, 300);
    QApplication::processEvents();
    EXPECT_EQ(counter->rebuilds, 1) << "the height it was laid out for";

    document->GetScript()->Post(notifications::kDocumentRefreshed);
    QApplication::processEvents();
    EXPECT_EQ(counter->rebuilds, 2) << "the pages may have moved";
}

TEST_F(StoryMapView, ARightClickOnTheZoomedMapOpensTheMenuWhereThePointerIs) {
    std::optional<QPoint> shownAt;
    const PWScopedInstance<PWContextMenuFactory> menus(std::make_unique<MenuAtPoint>(shownAt));
    view->move(140, 70);
    PXBoardView& boardView = view->GetBoardView();
    const auto board = std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(boardView.GetBoard());
    ASSERT_TRUE(board);
    view->SetZoom(50.0);
    QApplication::processEvents();
    const QPoint at(40, 30);
    ASSERT_TRUE(boardView.viewport()->rect().contains(at));
    QTest::mousePress(boardView.viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(boardView.viewport(), Qt::RightButton, {}, at);
    ASSERT_TRUE(shownAt);
    EXPECT_EQ(*shownAt, boardView.viewport()->mapToGlobal(at));
}

TEST_F(StoryMapView, TheMenuKeyAndShiftF10WithNoCardChosenOpenTheMapsMenuInItsCorner) {
    std::optional<QPoint> shownAt;
    const PWScopedInstance<PWContextMenuFactory> menus(std::make_unique<MenuAtPoint>(shownAt));
    PXBoardView& boardView = view->GetBoardView();
    const auto board = boardView.GetBoard();
    ASSERT_TRUE(board);
    board->DeselectAll();
    ASSERT_FALSE(board->GetListItem(board->GetCurrentFocusedItem()));
    // The pointer rests elsewhere; the key's menu opens just inside the map's corner.
    const QPoint pointer = boardView.viewport()->mapToGlobal(QPoint(300, 150));
    const std::function<void()> ways[] = {
        [&] {
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(300, 150), pointer);
            QApplication::sendEvent(&boardView, &key);
        },
        [&] { QTest::keyClick(&boardView, Qt::Key_F10, Qt::ShiftModifier); },
    };
    for (const auto& press : ways) {
        shownAt.reset();
        press();
        ASSERT_TRUE(shownAt);
        EXPECT_EQ(*shownAt, boardView.viewport()->mapToGlobal(QPoint(5, 5)));
    }
}

} // namespace
