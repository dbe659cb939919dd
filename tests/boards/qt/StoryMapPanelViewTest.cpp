// The Story Map's lane column on screen: its zoom slider, the lane under the pointer and renaming a lane in place.

#include "boards/qt/PXStoryMapPanelView.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/storymap/PWStoryMapPanel.h"
#include "core/PWCoreUtils.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPText.h"
#include "core/ranges/PWRangeSpec.h"
#include "tests/core/support/MenuAtPoint.h"
#include "tests/script/support/ScriptFixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gmock/gmock.h>

#include <cmath>
#include <optional>

namespace {

using Rect = PWGenericRect<int>;

class StoryMapPanelView : public ScriptTest {
protected:
    StoryMapPanelView() {
        Load({{"Scene Heading", "INT. KITCHEN - DAY"}, {"Action", "Rain."}});
        board->SetScript(&Script());
        board->SetBounds(Rect::FromSize(0, 0, 500, 200));
        view.resize(200, 300);
        view.SetBoard(board);
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    /// The middle of the lane, in the view's pixels.
    [[nodiscard]] QPoint MiddleOf(int lane) const {
        const Rect rect = view.GetPanel()->GetLaneRect(lane);
        const auto pixels = [](double points) {
            return static_cast<int>(std::lround(PWCoreUtils::AdjustToDeviceDPI(points)));
        };
        return {pixels(rect.x + 10), pixels(rect.y + rect.height / 2.0)};
    }

    [[nodiscard]] std::string LabelOf(int lane) const { return board->GetLaneInfos().at(lane).label; }

    PWScopedInstance<PWGraphicsFactory> graphics{std::make_unique<PXGraphicsFactory>()};
    std::shared_ptr<PWStoryMapDisplayBoard> board = std::make_shared<PWStoryMapDisplayBoard>();
    PXStoryMapPanelView view;
};

TEST_F(StoryMapPanelView, TheSliderShowsTheZoomThatTheBoardTook) {
    QSlider& slider = view.GetZoomSlider();
    // Whole percents within the board's zooms.
    EXPECT_EQ(slider.minimum(), std::floor(board->GetMinimumZoom()));
    EXPECT_EQ(slider.maximum(), std::floor(board->GetMaximumZoom()));
    EXPECT_EQ(slider.value(), std::lround(board->GetZoom()));

    slider.setValue(slider.maximum());
    EXPECT_EQ(slider.value(), std::lround(board->GetZoom())) << "snapped to what the board accepted";
    EXPECT_EQ(view.GetPanel(), board->GetPanel());
}

TEST_F(StoryMapPanelView, OnlyOutlineLanesAnswerThePointer) {
    ASSERT_GE(view.GetPanel()->GetLaneCount(), 1);
    EXPECT_EQ(view.HitTestLane(MiddleOf(0)), 0);
    const int scriptLane = view.GetPanel()->GetLaneCount();
    EXPECT_EQ(view.HitTestLane(MiddleOf(scriptLane)), -1) << "the script's lane";

    QTest::mouseMove(&view, MiddleOf(0));
    EXPECT_TRUE(view.GetLaneOptionsButton().isVisible());
    const int right = static_cast<int>(std::lround(PWCoreUtils::AdjustToDeviceDPI(
        view.GetPanel()->GetLaneRect(0).x + view.GetPanel()->GetLaneRect(0).width)));
    EXPECT_EQ(view.GetLaneOptionsButton().geometry().left(),
              right - static_cast<int>(std::lround(PWCoreUtils::AdjustToDeviceDPI(22))));
    // Over the number line between the lanes nothing changes.
    const PWGenericRect<int> line = view.GetPanel()->GetDividerRect();
    const QPoint onLine(5, static_cast<int>(std::lround(PWCoreUtils::AdjustToDeviceDPI(line.y + line.height / 2.0))));
    ASSERT_EQ(view.HitTestLane(onLine), -1);
    QTest::mouseMove(&view, onLine);
    EXPECT_TRUE(view.GetLaneOptionsButton().isVisible());
    QTest::mouseMove(&view, MiddleOf(scriptLane));
    EXPECT_FALSE(view.GetLaneOptionsButton().isVisible());
}

TEST_F(StoryMapPanelView, ALaneIsRenamedInPlace) {
    const std::string before = LabelOf(0);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, MiddleOf(0));
    QLineEdit& field = view.GetLabelEdit();
    ASSERT_TRUE(field.isVisible());
    EXPECT_EQ(field.text().toStdString(), before);
    QTest::keyClicks(&field, "Midpoint");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_FALSE(field.isVisible());
    EXPECT_EQ(LabelOf(0), "Midpoint");
}

TEST_F(StoryMapPanelView, EscapeAndAChangeOfCaseLeaveTheLaneAsItWas) {
    const std::string before = LabelOf(0);
    view.BeginLabelEdit(0);
    QTest::keyClicks(&view.GetLabelEdit(), "Something");
    QTest::keyClick(&view.GetLabelEdit(), Qt::Key_Escape);
    EXPECT_EQ(LabelOf(0), before);

    view.BeginLabelEdit(0);
    view.GetLabelEdit().setText(QString::fromStdString(before).toUpper());
    QTest::keyClick(&view.GetLabelEdit(), Qt::Key_Return);
    EXPECT_EQ(LabelOf(0), before);
}

TEST_F(StoryMapPanelView, FocusLeavingTheFieldCommits) {
    view.BeginLabelEdit(1);
    view.GetLabelEdit().setText(QStringLiteral("Act Two"));
    view.setFocus();
    EXPECT_EQ(LabelOf(1), "Act Two");
    EXPECT_EQ(view.GetEditedLane(), -1);
}

TEST_F(StoryMapPanelView, TheSendButtonPutsTheOutlineIntoTheScript) {
    Script().SetTargetScriptLength(20);
    Script().UpdateSceneList();
    Script().AddDisplayBoard(PWScript::BoardSlot::StoryMap, board);
    board->RebuildTimeline();
    const auto lane = board->GetLaneInfos().front();
    auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    beat->FindValue(attributes::kTitle)->Set("The storm breaks");
    beat->FindValue(attributes::kStyleID)->AssignValue(lane.styleId);
    const double eighths = 8;
    beat->SetPageGoal(8, &eighths);
    Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
    board->AddListItem(beat);
    Text().SetSelection(PWRangeSpec(Text().GetLength()));

    ASSERT_TRUE(view.GetSendButton().isEnabled());
    view.GetSendButton().click();
    EXPECT_NE(Text().GetText(PWDocumentRangeSpec()).find("The storm breaks"), std::string::npos);
}

/// The lanes of the column as a screen reader lists them, by name.
QStringList LaneNames(QAccessibleInterface& column) {
    QStringList names;
    for (int index = 0; index < column.childCount(); ++index)
        if (QAccessibleInterface* child = column.child(index); child && child->role() == QAccessible::ListItem)
            names << child->text(QAccessible::Name);
    return names;
}

TEST_F(StoryMapPanelView, AScreenReaderFindsEveryLaneByItsLabelAndOpensAnOutlineLanesMenu) {
    QAccessibleInterface* column = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->text(QAccessible::Name), "Story Map lanes");
    EXPECT_EQ(LaneNames(*column).join(", ").toStdString(), "Outline 1, Outline 2, Script");

    // The lanes follow the column's controls, in the board's order.
    const int lanes = static_cast<int>(board->GetLaneInfos().size());
    const auto lane = [&](int index) { return column->child(column->childCount() - lanes + index); };
    std::optional<QPoint> shownAt;
    const PWScopedInstance<PWContextMenuFactory> menus(std::make_unique<MenuAtPoint>(shownAt));
    QAccessibleActionInterface* outline = lane(0)->actionInterface();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->actionNames(), QStringList{QAccessibleActionInterface::showMenuAction()});
    outline->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_TRUE(shownAt);
    EXPECT_TRUE(lane(0)->rect().contains(*shownAt));
    EXPECT_EQ(column->childAt(shownAt->x(), shownAt->y()), lane(0));
    EXPECT_EQ(column->indexOfChild(lane(0)), column->childCount() - lanes);
    ASSERT_NE(lane(lanes - 1)->actionInterface(), nullptr);
    EXPECT_TRUE(lane(lanes - 1)->actionInterface()->actionNames().isEmpty()) << "the script's lane has no menu";
}

TEST_F(StoryMapPanelView, TheKeysChooseAnOutlineLaneAndOpenItsMenuOrRenameIt) {
    ASSERT_GE(view.GetPanel()->GetLaneCount(), 2);
    std::optional<QPoint> shownAt;
    const PWScopedInstance<PWContextMenuFactory> menus(std::make_unique<MenuAtPoint>(shownAt));
    view.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view.hasFocus());
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(view.GetKeyLane(), 0) << "no lane above the first";
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.GetKeyLane(), 1);
    for (int more = 0; more < 10; ++more)
        QTest::keyClick(&view, Qt::Key_Down);
    const int last = view.GetPanel()->GetLaneCount() - 1;
    EXPECT_EQ(view.GetKeyLane(), last) << "the keys stay among the outline lanes";

    QAccessibleInterface* column = QAccessible::queryAccessibleInterface(&view);
    const int lanes = static_cast<int>(board->GetLaneInfos().size());
    EXPECT_TRUE(column->child(column->childCount() - lanes + last)->state().focused);
    EXPECT_FALSE(column->child(column->childCount() - lanes)->state().focused);

    QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(shownAt);
    EXPECT_TRUE(view.GetLaneRect(last).contains(view.mapFromGlobal(*shownAt)));
    shownAt.reset();
    QTest::keyClick(&view, Qt::Key_Up);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), view.mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(&view, &menuKey);
    ASSERT_TRUE(shownAt) << "the menu key";
    EXPECT_TRUE(view.GetLaneRect(last - 1).contains(view.mapFromGlobal(*shownAt)));

    QTest::keyClick(&view, Qt::Key_F2);
    EXPECT_EQ(view.GetEditedLane(), last - 1);
    EXPECT_TRUE(view.GetLabelEdit().isVisible());
}

TEST_F(StoryMapPanelView, F2RenamesTheChosenLaneThoughTheWindowHasACommandOnTheKey) {
    // As the program's Next Bookmark has: a command of the whole window on F2.
    QAction elsewhere(&view);
    elsewhere.setShortcut(Qt::Key_F2);
    elsewhere.setShortcutContext(Qt::WindowShortcut);
    view.addAction(&elsewhere);
    int ran = 0;
    QObject::connect(&elsewhere, &QAction::triggered, [&] { ++ran; });
    view.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view.hasFocus());
    QTest::keyClick(&view, Qt::Key_F2);
    EXPECT_EQ(view.GetEditedLane(), view.GetKeyLane());
    EXPECT_TRUE(view.GetLabelEdit().isVisible());
    EXPECT_EQ(ran, 0);
    QTest::keyClick(&view.GetLabelEdit(), Qt::Key_Escape);
    EXPECT_FALSE(view.GetLabelEdit().isVisible());
    EXPECT_TRUE(view.hasFocus()) << "the keys come back to the lanes";
    // Typed and ended with Return, the name is the lane's, and the keys are back on the lanes.
    QLineEdit after(view.window());
    after.show();
    QTest::keyClick(&view, Qt::Key_F2);
    ASSERT_TRUE(view.GetLabelEdit().hasFocus());
    QTest::keyClicks(&view.GetLabelEdit(), "Act One");
    QTest::keyClick(&view.GetLabelEdit(), Qt::Key_Return);
    EXPECT_EQ(view.GetPanel()->GetDisplayInfo(0).label.GetText(), "Act One");
    EXPECT_TRUE(view.hasFocus()) << "not the control after the lanes";
    // With Shift the key is not the lane's, and goes to the window.
    QTest::keyClick(&view, Qt::Key_F2, Qt::ShiftModifier);
    elsewhere.setShortcut(QKeySequence(Qt::ShiftModifier | Qt::Key_F2));
    QTest::keyClick(&view, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(ran, 1);
}

} // namespace
