#include "app/PXPenwickApp.h"
#include "tests/app/support/AppTest.h"
#include "views/controls/PXRibbon.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>

namespace {

using Ribbon = AppTest;

TEST_F(Ribbon, EveryTabFitsAWindowSixteenHundredPixelsWide) {
    QWidget& window = *App().GetMainFrame().window();
    window.showNormal();
    window.resize(1600, 1000);
    PXRibbon& ribbon = App().GetMainFrame().GetRibbon();
    ribbon.SetMinimized(false);
    Idle(50);
    ASSERT_TRUE(ribbon.isVisible());
    auto* tabs = ribbon.findChild<QTabBar*>();
    auto* pages = ribbon.findChild<QStackedWidget*>();
    ASSERT_TRUE(tabs && pages);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        Idle(20);
        const auto* page = qobject_cast<const QScrollArea*>(pages->currentWidget());
        ASSERT_TRUE(page);
        EXPECT_LE(page->widget()->minimumSizeHint().width(), page->viewport()->width())
            << tabs->tabText(tab).toStdString() << " scrolls";
    }
}

} // namespace
