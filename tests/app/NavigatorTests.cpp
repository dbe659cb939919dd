#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/qt/PXDynamicTable.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/themes/ThemeKeys.h"
#include "script/elements/ElementType.h"
#include "tests/app/support/AppTest.h"

#include <QDockWidget>
#include <QTabBar>
#include <gmock/gmock.h>

namespace {

using Navigator = AppTest;

PXCustomNavWindow& Window() {
    return dynamic_cast<PXCustomNavWindow&>(*PWNavigatorPalette::GetInstance());
}

TEST_F(Navigator, TheViewMenuShowsTheScenesBesideTheScriptAndHidesThemAgain) {
    Load({{kSceneHeadingElementName, "INT. LIGHTHOUSE - NIGHT"},
          {kActionElementName, "The lamp turns."},
          {kSceneHeadingElementName, "EXT. JETTY - DAWN"},
          {kActionElementName, "Gulls."}});
    EXPECT_FALSE(Window().IsVisible());
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(300);
    QDockWidget* dock = Window().GetController().GetDock();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());
    EXPECT_EQ(App().GetMainFrame().dockWidgetArea(dock), Qt::RightDockWidgetArea);
    ASSERT_NE(Window().GetTableView(), nullptr);
    PWDynamicTable& table = *Window().GetDynamic()->GetTable();
    ASSERT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetRow(1).GetColumnDataByColumnTitle("Script").GetText(), "EXT. JETTY - DAWN");
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle(100);
        if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
            App().GetMainFrame().grab().save(folder + "/Navigator - " + theme + ".png");
    }

    ASSERT_TRUE(Run(CommandId::ShowNoteNavigator));
    Idle(100);
    QStringList tabs;
    for (int index = 0; index < Window().GetTabBar()->count(); ++index)
        tabs << Window().GetTabBar()->tabText(index);
    EXPECT_THAT(tabs.join(",").toStdString(), testing::HasSubstr("Script"));

    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(50);
    EXPECT_FALSE(dock->isVisible());
}

} // namespace
