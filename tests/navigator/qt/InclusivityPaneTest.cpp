#include "navigator/qt/PXInclusivityPane.h"

#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/shell/PWNavigator.h"
#include "script/PWScript.h"
#include "script/cast/PWTraitManager.h"
#include "script/elements/ElementType.h"
#include "tests/navigator/qt/DockedNavigator.h"
#include "tests/navigator/support/NavigatorTest.h"

#include <QComboBox>
#include <QTest>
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
    const auto& characters = pane.GetChart(0)->GetRings();
    EXPECT_FALSE(characters[0].empty() && characters[1].empty());

    pane.GetTraitCombo(1)->setCurrentText("Gender");
    EXPECT_EQ(pane.GetTrait(1), "Gender");
    EXPECT_TRUE(pane.GetAttributeChoices(1).empty());
    pane.GetTraitCombo(1)->setCurrentText("Role");
    EXPECT_EQ(pane.GetAttributeChoices(1), (Strings{"", "Lead"}));
}

TEST_F(InclusivityPane, TheMinimumCountTakesDigitsWithinRangeOnly) {
    PXInclusivityPane pane;
    pane.ApplyMinCount("3");
    EXPECT_EQ(pane.GetTraitAttributeMinCount(), 3U);
    for (const char* text : {"abc", "", "4x", "-2", "99999999999"})
        pane.ApplyMinCount(text);
    EXPECT_EQ(pane.GetTraitAttributeMinCount(), 3U);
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
