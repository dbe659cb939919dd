#include "navigator/qt/PXNavCastListPane.h"

#include "dialogs/reports/PXCastListTable.h"
#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/shell/PWNavigator.h"
#include "script/PWScript.h"
#include "script/cast/PWCastList.h"
#include "script/elements/ElementType.h"
#include "script/scenes/PWScene.h"
#include "tests/navigator/qt/DockedNavigator.h"
#include "tests/navigator/support/NavigatorTest.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

Strings Items(const QListWidget& list) {
    Strings items;
    for (int row = 0; row < list.count(); ++row)
        items.push_back(list.item(row)->text().toStdString());
    return items;
}

class CastListPane : public NavigatorTest {
protected:
    CastListPane() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"},
                        {kCharacterElementName, "MARA"},
                        {kDialogueElementName, "Coffee?"},
                        {kSceneHeadingElementName, "EXT. BEACH - DAY"},
                        {kActionElementName, "Sand."}});
        Select({OffsetOf("Coffee"), OffsetOf("Coffee")});
    }
};

TEST_F(CastListPane, AddsNamesInPlaceAndRemovesACharacterWhoIsThereWithoutAWord) {
    PXNavCastListPane pane;
    pane.SetScriptPane(nullptr);
    pane.Refresh();
    ASSERT_EQ(Items(*pane.GetList()), Strings{"MARA"});
    EXPECT_EQ(pane.GetList()->item(0)->toolTip().toStdString(), "Speaks in the scene");

    // Without the application every edit is held back, and its buttons with it; the pane's commands still run.
    pane.AddNewNonSpeakingCharacterName();
    const int added = pane.GetList()->count() - 1;
    ASSERT_EQ(added, 1);
    pane.GetList()->item(added)->setText("WAITER");
    EXPECT_TRUE(Script().GetScene(0).GetNonSpeakingCast().Contains("WAITER"));
    EXPECT_EQ(Items(*pane.GetList()), (Strings{"MARA", "WAITER"}));
    // The same list as the cast-list dialog's: a filled person for who speaks, an outline for who does not. The
    // scene's cast keeps the script's order, so its rows do not drag.
    const auto* list = dynamic_cast<const PXCastListTable*>(pane.GetList());
    ASSERT_NE(list, nullptr);
    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    EXPECT_EQ(image(list->item(0)->icon()), image(list->MemberGlyph(true)));
    EXPECT_EQ(image(list->item(1)->icon()), image(list->MemberGlyph(false)));
    EXPECT_NE(image(list->MemberGlyph(true)), image(list->MemberGlyph(false)));
    EXPECT_EQ(list->item(1)->toolTip().toStdString(), "In the scene without speaking");
    // A night theme's ink draws them again, so that they read on its dark ground.
    QPalette night = pane.GetList()->palette();
    night.setColor(QPalette::Base, Qt::black);
    night.setColor(QPalette::Text, Qt::white);
    pane.GetList()->setPalette(night);
    const QImage silent = image(list->item(1)->icon());
    EXPECT_EQ(image(list->item(0)->icon()), image(list->MemberGlyph(true)));
    EXPECT_EQ(silent, image(list->MemberGlyph(false)));
    EXPECT_EQ(silent.pixelColor(2, 12).rgb(), QColor(Qt::white).rgb()) << "the outline is in the night's ink";
    EXPECT_EQ(list->dragDropMode(), QAbstractItemView::NoDragDrop);

    pane.GetList()->setCurrentRow(1);
    pane.RemoveSelected();
    EXPECT_FALSE(Script().GetScene(0).GetNonSpeakingCast().Contains("WAITER"));
    EXPECT_EQ(Items(*pane.GetList()), Strings{"MARA"});
}

TEST_F(CastListPane, TheScenesPanelSwapsItsTagsForTheCastAndKeepsTheChoice) {
    DockedNavigator docked;
    PXCustomNavWindow& window = docked.window;
    window.SelectPanel("Scenes");
    window.ShowTagsPane(true);
    window.ShowCastList(true);
    EXPECT_EQ(window.GetTagsPane(), nullptr);
    ASSERT_NE(window.GetCastListPane(), nullptr);
    EXPECT_EQ(pw::navigator::v2::PWNavigator::GetInstance()->GetSelectedPanel()->auxView,
              pw::navigator::v2::AuxView::CastList);
    pw::navigator::v2::PWNavigator::GetInstance()->SetDelegate(nullptr);
}

} // namespace
