#include "navigator/qt/PXInclusivityPane.h"

#include "core/messaging/PWNotificationCenter.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/shell/PWNavigator.h"
#include "script/PWScript.h"
#include "script/cast/PWTraitManager.h"
#include "script/elements/ElementType.h"
#include "tests/navigator/qt/DockedNavigator.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "views/controls/PXPopover.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Slice = PXPFPieChartSlice;
using Strings = std::vector<std::string>;

Strings Items(const QComboBox& combo) {
    Strings items;
    for (int index = 0; index < combo.count(); ++index)
        items.push_back(combo.itemText(index).toStdString());
    return items;
}

TEST(InclusivityChart, RingsShareTheirSeriesOuterFromTheSecondAndLeaveEmptyValuesOut) {
    const PWColor red = PWColor::kBlack;
    const PWNavCharactersController::Charts series{
        std::vector<Slice>{{1, red, "Lead"}},
        std::vector<Slice>{{3, red, "Female"}, {0, red, "Other"}, {1, red, ""}}};
    const PXInclusivityChart::Rings rings = PXInclusivityChart::MakeRings(series);
    ASSERT_EQ(rings[0].size(), 2U);
    EXPECT_FLOAT_EQ(rings[0][0].value, 0.75F);
    EXPECT_EQ(rings[0][0].label, "Female");
    EXPECT_EQ(rings[1].size(), 1U);
    EXPECT_FLOAT_EQ(rings[1][0].value, 1.0F);

    EXPECT_EQ(PXInclusivityChart::LabelOf({0.04, red, "Few"}).toStdString(), "Few: 4%");
    EXPECT_EQ(PXInclusivityChart::LabelOf({0.05, red, "Some"}).toStdString(), "Some\n5%");
    EXPECT_EQ(PXInclusivityChart::LabelOf({0.5, red, ""}).toStdString(), "*\n50%");

    PXInclusivityChart chart("Characters");
    chart.SetRings({});
    ASSERT_EQ(chart.GetRings()[0].size(), 1U);
    EXPECT_EQ(chart.GetRings()[0][0].label, "No Data");
    EXPECT_TRUE(chart.GetRings()[1].empty());
}

TEST(InclusivityChart, AWholeRingIsOneCircleWithoutASeamAndNoDataStandsOutInItsLabel) {
    const QRectF box(0, 0, 100, 100);
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::red);
        painter.drawPath(PXInclusivityChart::SlicePath(box, 90, 360));
    }
    // Halfway between the centre and twelve o'clock, where a pie's edge would run.
    for (int x = 49; x <= 51; ++x)
        EXPECT_EQ(picture.pixelColor(x, 25), QColor(Qt::red)) << x;
    EXPECT_TRUE(PXInclusivityChart::SlicePath(box, 90, 90).contains(QPointF(75, 25)));
    EXPECT_FALSE(PXInclusivityChart::SlicePath(box, 90, 90).contains(QPointF(25, 25)));

    QFont base;
    base.setPointSizeF(9);
    PXInclusivityChart chart("Scenes");
    chart.SetRings({});
    const QFont noData = PXInclusivityChart::LabelFont(base, chart.GetRings()[0][0], 0);
    EXPECT_GT(noData.pointSizeF(), base.pointSizeF());
    EXPECT_EQ(noData.weight(), QFont::DemiBold);
    const QFont inner = PXInclusivityChart::LabelFont(base, {0.5, PWColor::kBlack, "Lead"}, 1);
    EXPECT_LT(inner.pointSizeF(), base.pointSizeF());
    EXPECT_EQ(inner.weight(), base.weight());
}

class InclusivityPane : public NavigatorTest {
protected:
    InclusivityPane() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"},
                        {kCharacterElementName, "MARA"},
                        {kDialogueElementName, "Coffee?"},
                        {kCharacterElementName, "TOM"},
                        {kDialogueElementName, "Black."}});
        PWTraitManager& traits = Script().GetTraitManager();
        traits.AddTrait("Gender");
        traits.AddTrait("Role");
        traits.SetTraitValue(PWTraitAttribute("Female"), "Gender", "MARA");
        traits.SetTraitValue(PWTraitAttribute("Male"), "Gender", "TOM");
        traits.SetTraitValue(PWTraitAttribute("Lead"), "Role", "MARA");
    }
};

TEST_F(InclusivityPane, OffersTheTraitsAndTheirValuesAndDrawsTheirShares) {
    PXInclusivityPane pane;
    EXPECT_EQ(Items(*pane.GetTraitCombo(0)), (Strings{"Gender", "Role"}));
    EXPECT_EQ(Items(*pane.GetTraitCombo(1)), (Strings{"", "Gender", "Role"}));
    EXPECT_EQ(pane.GetTrait(0), "Gender");
    EXPECT_EQ(pane.GetAttributeChoices(0), (Strings{"Female", "Male"}));
    EXPECT_EQ(pane.GetTraitAttribute(0).GetText(), "Female");
    // The characters table announces its counts once it has gathered them; the charts are drawn from those.
    pw::Notifications().PostGenericNotification(notifications::kCastReportDataGathered);
    const auto& characters = pane.GetChart(0)->GetRings();
    // One trait chosen: one ring, the first list being the second series.
    EXPECT_TRUE(characters[0].empty());
    ASSERT_EQ(characters[1].size(), 2U);
    EXPECT_EQ(characters[1][0].label, "Female");
    EXPECT_FLOAT_EQ(characters[1][0].value, 0.5F);
    EXPECT_EQ(characters[1][1].label, "Male");

    pane.GetTraitCombo(1)->setCurrentText("Gender");
    EXPECT_EQ(pane.GetTrait(1), "Gender");
    EXPECT_TRUE(pane.GetAttributeChoices(1).empty());
    pane.GetTraitCombo(1)->setCurrentText("Role");
    EXPECT_EQ(pane.GetAttributeChoices(1), (Strings{"", "Lead"}));
}

TEST_F(InclusivityPane, InANarrowDockTheTraitListsGiveWayAndTheButtonKeepsItsWords) {
    Script().GetTraitManager().AddTrait("Sexual Orientation and Identity");
    // The dock sets the pane's width, whatever its lists would ask.
    QWidget dock;
    dock.resize(300, 300);
    auto& pane = *new PXInclusivityPane(&dock);
    pane.setGeometry(0, 0, 300, 300);
    pane.GetTraitCombo(0)->setCurrentText("Sexual Orientation and Identity");
    QPushButton* button = pane.findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
    QApplication::processEvents();
    EXPECT_GE(button->width(), button->sizeHint().width());
    for (unsigned index = 0; index < 2; ++index)
        EXPECT_LE(pane.GetTraitCombo(index)->geometry().right(), button->geometry().left()) << index;
    EXPECT_LE(button->geometry().right(), pane.width());
}

TEST_F(InclusivityPane, TheMinimumCountTakesDigitsWithinRangeOnly) {
    PXInclusivityPane pane;
    pane.ApplyMinCount("3");
    EXPECT_EQ(pane.GetTraitAttributeMinCount(), 3U);
    for (const char* text : {"abc", "", "4x", "-2", "99999999999"})
        pane.ApplyMinCount(text);
    EXPECT_EQ(pane.GetTraitAttributeMinCount(), 3U);
}

// The button's description reads what the scene chart counts, with no gap where an attribute is not chosen.
TEST_F(InclusivityPane, TheSceneAttributesButtonReadsOnlyTheChosenAttributes) {
    PXInclusivityPane pane;
    QPushButton* button = pane.findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    const struct {
        const char* first;
        const char* second;
        const char* count;
        const char* reads;
    } cases[] = {{"Female", "Lead", "2", "At least 2 with Female Lead"},
                 {"", "Lead", "3", "At least 3 with Lead"},
                 {"Female", "", "1", "At least 1 with Female"},
                 {"", "", "1", "At least 1"}};
    for (const auto& [first, second, count, reads] : cases) {
        pane.SetTraitAttribute(0, PWTraitAttribute(first));
        pane.SetTraitAttribute(1, PWTraitAttribute(second));
        pane.ApplyMinCount(count);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description).toStdString(), reads);
    }
}

TEST_F(InclusivityPane, TheSceneAttributesCardShowsItsLabelsAndGoesWithEscapeOrWhenTheKeysMoveOn) {
    Script().GetTraitManager().AddTrait("Age");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto& pane = *new PXInclusivityPane;
    auto* elsewhere = new QLineEdit;
    layout->addWidget(&pane);
    layout->addWidget(elsewhere);
    window.resize(420, 480);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QPushButton* button = pane.findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);

    // No character has an age: its attribute list shows a placeholder, which is not the list's name.
    pane.GetTraitCombo(0)->setCurrentText("Age");
    pane.ShowSceneAttributes();
    PXPopover* card = pane.GetPopover();
    ASSERT_TRUE(card && card->IsShown());
    EXPECT_GE(card->width(), card->sizeHint().width()) << "the card cuts off its labels";
    for (const QComboBox* list : card->findChildren<QComboBox*>())
        EXPECT_NE(list->accessibleName(), list->currentText());
    ASSERT_TRUE(card->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(card->IsShown());
    EXPECT_EQ(QApplication::focusWidget(), button);

    // The count typed in is kept as the keys move on elsewhere, which puts the card away too.
    pane.ShowSceneAttributes();
    card = pane.GetPopover();
    ASSERT_TRUE(card && card->IsShown());
    auto* count = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(count, nullptr);
    count->setText("2");
    elsewhere->setFocus();
    EXPECT_FALSE(card->IsShown());
    EXPECT_EQ(pane.GetTraitAttributeMinCount(), 2U);
}

TEST_F(InclusivityPane, TheCharactersPanelKeepsItsChartsShownWithThePanel) {
    DockedNavigator docked;
    PXCustomNavWindow& window = docked.window;
    window.AddNewTab("NavDynCharacters");
    window.ShowInclusivity(true);
    ASSERT_NE(window.GetInclusivityPane(), nullptr);
    const auto* panel = pw::navigator::v2::PWNavigator::GetInstance()->GetSelectedPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->auxView, pw::navigator::v2::AuxView::Inclusivity);
    window.SelectPanel("Scenes");
    EXPECT_EQ(window.GetInclusivityPane(), nullptr);
    window.SelectPanel("Characters");
    EXPECT_NE(window.GetInclusivityPane(), nullptr);
    window.ShowInclusivity(false);
    EXPECT_EQ(window.GetInclusivityPane(), nullptr);
    pw::navigator::v2::PWNavigator::GetInstance()->SetDelegate(nullptr);
}

} // namespace
