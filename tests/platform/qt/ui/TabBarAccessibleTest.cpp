#include "platform/qt/ui/PXTabBarAccessible.h"

#include <QAccessible>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class TabBarAccessible : public ::testing::Test {
protected:
    TabBarAccessible() {
        PXTabBarAccessible::Install();
        for (const char* title : {"Time", "&Words", "Pages"})
            tabs.addTab(title);
        tabs.setAccessibleName("Measure");
        tabs.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    }

    [[nodiscard]] QAccessibleInterface& Row() { return *QAccessible::queryAccessibleInterface(&tabs); }

    QTabBar tabs;
};

TEST_F(TabBarAccessible, TheRowReadsUnderItsOwnNameAndEachTabUnderItsOwnWithWhetherItIsChosen) {
    QAccessibleInterface& row = Row();
    EXPECT_EQ(row.role(), QAccessible::PageTabList);
    EXPECT_EQ(row.text(QAccessible::Name), "Measure") << "not the current tab's title";
    ASSERT_GE(row.childCount(), 3);

    tabs.setCurrentIndex(1);
    const QString titles[] = {"Time", "Words", "Pages"};
    for (int index = 0; index < 3; ++index) {
        QAccessibleInterface* tab = row.child(index);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), titles[index]);
        EXPECT_EQ(tab->state().selected, index == 1) << index;
        EXPECT_FALSE(tab->state().invisible) << index;
        EXPECT_EQ(tab->parent(), &row);
        EXPECT_EQ(row.indexOfChild(tab), index);
        EXPECT_EQ(row.child(index), tab) << "a reader that asks again meets the same tab";
        EXPECT_EQ(row.childAt(tab->rect().center().x(), tab->rect().center().y()), tab);
    }
    EXPECT_EQ(row.text(QAccessible::Name), "Measure");

    // A screen reader chooses a tab by pressing it, and finds the keyboard on the tab chosen.
    QAccessibleInterface* pages = row.child(2);
    ASSERT_NE(pages->actionInterface(), nullptr);
    pages->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_TRUE(pages->state().selected);
    EXPECT_FALSE(row.child(1)->state().selected);
    tabs.setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs.hasFocus(); }));
    EXPECT_EQ(row.focusChild(), pages);
    EXPECT_TRUE(pages->state().focused);
    QTest::keyClick(&tabs, Qt::Key_Left);
    EXPECT_EQ(row.focusChild(), row.child(1));
}

TEST_F(TabBarAccessible, ARowWithoutANameOfItsOwnStillReadsAsItsCurrentTab) {
    tabs.setAccessibleName({});
    tabs.setCurrentIndex(1);
    EXPECT_EQ(Row().text(QAccessible::Name), "Words");
    tabs.setAccessibleTabName(1, "Word count");
    EXPECT_EQ(Row().text(QAccessible::Name), "Word count");
    EXPECT_EQ(Row().child(1)->text(QAccessible::Name), "Word count");
}

TEST(TabBarAccessibleSheet, TheRowOfASheetOfPagesReadsByTheSheetsNameNotByItsCurrentPage) {
    PXTabBarAccessible::Install();
    QTabWidget sheet;
    for (const char* title : {"&General", "Spelling"})
        sheet.addTab(new QWidget, title);
    sheet.setAccessibleName("Options");
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(sheet.tabBar());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), "Options");
    EXPECT_EQ(row->child(0)->text(QAccessible::Name), "General");
    sheet.tabBar()->setAccessibleName("Settings");
    EXPECT_EQ(row->text(QAccessible::Name), "Settings") << "the row's own name comes first";
}

TEST(TabBarAccessibleLife, ATabsInterfaceGoesWithItsRow) {
    PXTabBarAccessible::Install();
    auto tabs = std::make_unique<QTabBar>();
    tabs->addTab("Time");
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(tabs.get());
    ASSERT_NE(row, nullptr);
    const QAccessible::Id tab = QAccessible::uniqueId(row->child(0));
    ASSERT_NE(QAccessible::accessibleInterface(tab), nullptr);
    tabs.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(tab), nullptr) << "the registry kept the tab of a row that has gone";
}

TEST_F(TabBarAccessible, InANarrowRowTheScrollButtonsFollowTheTabsAndATabScrolledAwayIsOffTheScreen) {
    tabs.setUsesScrollButtons(true);
    for (const char* title : {"Days of the week", "Weeks of the year", "Months of the year"})
        tabs.addTab(title);
    tabs.setFixedWidth(tabs.tabRect(0).width() * 2);
    tabs.setCurrentIndex(0);
    QTest::qWait(0);
    QAccessibleInterface& row = Row();
    ASSERT_GT(row.childCount(), tabs.count()) << "no scroll buttons";
    for (int index = tabs.count(); index < row.childCount(); ++index) {
        QAccessibleInterface* button = row.child(index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_FALSE(button->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(row.indexOfChild(button), index);
    }
    QAccessibleInterface* last = row.child(tabs.count() - 1);
    EXPECT_TRUE(last->state().invisible) << "the last tab lies beyond the row's right edge";
    EXPECT_TRUE(last->rect().isEmpty());
}

} // namespace
