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
#include "tests/script/support/ScriptFixture.h"

#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gmock/gmock.h>

#include <cmath>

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

} // namespace
