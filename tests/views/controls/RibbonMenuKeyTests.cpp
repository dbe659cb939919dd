#include "tests/core/support/NextPopupMenu.h"
#include "views/controls/PXRibbon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

namespace {

/// A ribbon in a window that has the keys, with an entry in each of its two menus.
class RibbonMenuKey : public testing::Test {
protected:
    RibbonMenuKey() {
        file.addAction("&Save");
        all.addAction("&Page View");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new PXRibbon({}, &file, &all));
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    /// Gives the keys back to the window, which the offscreen screen leaves with a menu that has closed; in a turn
    /// of the event loop, well within a button's tenth of a second.
    bool TakeKeys() {
        window.activateWindow();
        QCoreApplication::processEvents();
        return QApplication::activeWindow() == &window;
    }

    QMenu file;
    QMenu all;
    QWidget window;
};

// The writer chooses with the menu's own key and at once asks for the menus again, as one does who knows them.
TEST_F(RibbonMenuKey, AMenusKeyTypedAsSoonAsItsMenuHasChosenOpensItAgain) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QMenu& menu;
        Qt::Key entry;
    } menus[] = {{Qt::Key_F10, Qt::NoModifier, all, Qt::Key_P}, {Qt::Key_F, Qt::AltModifier, file, Qt::Key_S}};
    for (const auto& [key, modifiers, menu, entry] : menus) {
        const std::string name = QKeySequence(key | modifiers).toString().toStdString();
        int chosen = 0;
        const QObject counter;
        QObject::connect(&menu, &QMenu::triggered, &counter, [&chosen] { ++chosen; });
        ASSERT_TRUE(TakeKeys());
        {
            const NextPopupMenu first([entry = entry](QMenu& shown) { QTest::keyClick(&shown, entry); });
            QTest::keyClick(&window, key, modifiers);
            ASSERT_TRUE(first.shown) << name << " opened no menu";
        }
        EXPECT_EQ(chosen, 1) << name;
        ASSERT_TRUE(TakeKeys());
        const NextPopupMenu again;
        QTest::keyClick(&window, key, modifiers);
        EXPECT_TRUE(again.shown) << name << " again was lost";
    }
}

} // namespace
