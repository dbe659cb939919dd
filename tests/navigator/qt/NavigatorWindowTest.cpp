#include "navigator/qt/PXCustomNavWindow.h"

#include "navigator/qt/PXDynamicTable.h"
#include "navigator/qt/PXNavTagsPane.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/elements/ElementType.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "tables/NavigatorTables.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/views/support/PaintedRegion.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator = pw::navigator::v2::PWNavigator;

class NavigatorWindow : public NavigatorTest {
protected:
    NavigatorWindow() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"},
                        {kActionElementName, "Coffee."},
                        {kSceneHeadingElementName, "EXT. BEACH - DAY"},
                        {kActionElementName, "Sand."},
                        {kSceneHeadingElementName, "INT. ATTIC - DAY"},
                        {kActionElementName, "Dust."}});
        main.resize(1000, 700);
        window.DockInto(main);
        main.show();
    }
    ~NavigatorWindow() override { Navigator::GetInstance()->SetDelegate(nullptr); }

    [[nodiscard]] PWDynamicTable& Table() { return *window.GetDynamic()->GetTable(); }
    [[nodiscard]] std::vector<std::string> Headings() {
        std::vector<std::string> texts;
        for (int row = 0; row < Table().GetRowCount(); ++row)
            texts.push_back(Table().GetRow(row).GetColumnDataByColumnTitle("Script").GetText());
        return texts;
    }
    void ClickHeader(const std::string& title) {
        QHeaderView& header = *window.GetTableView()->horizontalHeader();
        const int column = Table().GetColumnIndex(title);
        ASSERT_GE(column, 0) << title;
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(column) + 10, header.height() / 2));
    }

    PWScopedInstance<Navigator> navigator{std::make_unique<Navigator>()};
    QMainWindow main;
    PXCustomNavWindow window{Navigator::GetInstance()};
};

TEST_F(NavigatorWindow, ShowsTheScriptsPanelDockedOnTheRightAndItsCloseButtonHidesIt) {
    window.Show();
    QDockWidget* dock = window.GetController().GetDock();
    ASSERT_TRUE(dock->isVisible());
    EXPECT_EQ(main.dockWidgetArea(dock), Qt::RightDockWidgetArea);
    ASSERT_EQ(window.GetTabBar()->count(), 1);
    EXPECT_EQ(window.GetTabBar()->tabText(0), "Script");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.GetTabBar()->height() > 0; })) << "tabs added later take room";
    EXPECT_EQ(window.GetSearchField()->accessibleName(), "Search");
    ASSERT_NE(window.GetTableView(), nullptr);
    EXPECT_EQ(Headings(), (std::vector<std::string>{"INT. KITCHEN - NIGHT", "EXT. BEACH - DAY", "INT. ATTIC - DAY"}));
    EXPECT_TRUE(PWPreference().Get("Navigator Visible", false));

    dock->close();
    EXPECT_FALSE(dock->isVisible());
    EXPECT_FALSE(window.IsVisible());
    EXPECT_FALSE(PWPreference().Get("Navigator Visible", true)) << "closing is hiding, and is remembered";
    window.Show();
    EXPECT_TRUE(dock->isVisible());
}

TEST_F(NavigatorWindow, AFloatingWindowKeepsItsFrameAndADamagedOneFallsBackToTheDefault) {
    window.Show();
    QDockWidget& dock = *window.GetController().GetDock();
    dock.setFloating(true);
    window.SetRect(PWGenericRect<int>::FromSize(40, 50, 300, 400));
    window.Hide();
    EXPECT_EQ(PWPreference().Get("NSWindow Frame Navigator", std::string()), "40 50 300 400");
    window.Show();
    EXPECT_EQ(dock.size(), QSize(300, 400));

    window.Hide();
    PWPreference().Save("NSWindow Frame Navigator", std::string("40 50 -3 x"));
    window.Show();
    const PWGenericRect<int> fallback = window.GetDefaultRect();
    EXPECT_EQ(fallback.width, 460);
    EXPECT_EQ(dock.width(), 460);
}

TEST_F(NavigatorWindow, SortsTwiceFiltersAsTheTypingPausesAndADoubleClickTakesTheCaretToTheScene) {
    window.Show();
    ClickHeader("Script");
    EXPECT_EQ(Headings(), (std::vector<std::string>{"EXT. BEACH - DAY", "INT. ATTIC - DAY", "INT. KITCHEN - NIGHT"}));
    ClickHeader("Script");
    EXPECT_EQ(Headings(), (std::vector<std::string>{"INT. KITCHEN - NIGHT", "INT. ATTIC - DAY", "EXT. BEACH - DAY"}));

    QTest::keyClicks(window.GetSearchField(), "attic");
    EXPECT_EQ(Table().GetRowCount(), 3) << "not while typing";
    scheduler.Advance(250);
    ASSERT_EQ(Headings(), std::vector<std::string>{"INT. ATTIC - DAY"});
    EXPECT_EQ(window.GetTableView()->model()->rowCount(), 1);

    PXDynamicTable& view = *window.GetTableView();
    const QPoint cell = view.visualRect(view.model()->index(0, Table().GetColumnIndex("Script"))).center();
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(Pane().GetSelection().start, OffsetOf("INT. ATTIC - DAY"));

    window.GetSearchField()->clear();
    scheduler.Advance(250);
    EXPECT_EQ(Table().GetRowCount(), 3);
}

TEST_F(NavigatorWindow, ThePanelsFilterStaysWithThePanelAndAddsToTheSearch) {
    window.Show();
    QLineEdit& filter = *window.GetTabFilterField();
    EXPECT_EQ(filter.accessibleName(), "Filter");
    QTest::keyClicks(&filter, "day");
    EXPECT_EQ(Headings(), (std::vector<std::string>{"EXT. BEACH - DAY", "INT. ATTIC - DAY"})) << "at once";
    EXPECT_EQ(Navigator::GetInstance()->GetSelectedPanel()->tabFilter, "day");
    EXPECT_TRUE(document->IsModified()) << "the filter is kept with the script";
    QTest::keyClicks(window.GetSearchField(), "attic");
    scheduler.Advance(250);
    EXPECT_EQ(Headings(), std::vector<std::string>{"INT. ATTIC - DAY"});
    window.GetSearchField()->clear();
    scheduler.Advance(250);

    // Another panel has a filter of its own; coming back shows this one's again.
    const PWUUID first = Navigator::GetInstance()->GetSelectedPanel()->id;
    window.AddNewTab(std::string(pw::navigator::v2::kTableType_Script));
    EXPECT_TRUE(filter.text().isEmpty());
    EXPECT_EQ(Table().GetRowCount(), 3);
    window.GetTabBar()->setCurrentIndex(0);
    ASSERT_EQ(Navigator::GetInstance()->GetSelectedPanel()->id, first);
    EXPECT_EQ(filter.text(), "day");
    EXPECT_EQ(filter.toolTip(), "day");
    EXPECT_EQ(Table().GetRowCount(), 2);
}

TEST_F(NavigatorWindow, OnlyTheSearchFieldReadsAsFocusedWhenTheNavigatorTakesTheKeys) {
    window.Show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    window.Focus();
    QLineEdit& search = *window.GetSearchField();
    ASSERT_TRUE(search.hasFocus());
    QWidget& content = *window.GetController().GetDock()->widget();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&search)->state().focused);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&content)->state().focused) << "the pane around it";
}

TEST_F(NavigatorWindow, EscapeInTheSearchFieldClearsTheSearchAndASecondLeavesTheField) {
    window.Show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QLineEdit& search = *window.GetSearchField();
    search.setFocus();
    QTest::keyClicks(&search, "attic");
    scheduler.Advance(250);
    ASSERT_EQ(Table().GetRowCount(), 1);

    QTest::keyClick(&search, Qt::Key_Escape);
    EXPECT_TRUE(search.text().isEmpty());
    EXPECT_TRUE(search.hasFocus()) << "the first Escape only clears";
    scheduler.Advance(250);
    EXPECT_EQ(Table().GetRowCount(), 3) << "every row shows again";

    QTest::keyClick(&search, Qt::Key_Escape);
    EXPECT_FALSE(search.hasFocus());
    EXPECT_EQ(Table().GetRowCount(), 3);
}

TEST_F(NavigatorWindow, CtrlHomeAndCtrlEndGoToTheFirstAndLastRowsThatAFilterShows) {
    window.Show();
    QTest::keyClicks(window.GetSearchField(), "day");
    scheduler.Advance(250);
    ASSERT_EQ(Headings(), (std::vector<std::string>{"EXT. BEACH - DAY", "INT. ATTIC - DAY"}));
    PXDynamicTable& view = *window.GetTableView();
    view.setFocus();
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&view, key, modifiers);
        const int row = Table().GetSelectedRow();
        const QModelIndexList shown = view.selectionModel()->selectedRows();
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.value(0).row(), row) << "the row shown selected is the table's";
        return row < 0 ? std::string() : Table().GetRow(row).GetColumnDataByColumnTitle("Script").GetText();
    };
    EXPECT_EQ(press(Qt::Key_End, Qt::ControlModifier), "INT. ATTIC - DAY");
    EXPECT_EQ(press(Qt::Key_Home, Qt::ControlModifier), "EXT. BEACH - DAY");
    // Without Ctrl they go along the row.
    EXPECT_EQ(press(Qt::Key_End, {}), "EXT. BEACH - DAY");
    EXPECT_EQ(view.currentIndex().column(), view.model()->columnCount() - 1);
    EXPECT_EQ(press(Qt::Key_Home, {}), "EXT. BEACH - DAY");
    EXPECT_EQ(view.currentIndex().column(), 0);
}

TEST_F(NavigatorWindow, OpeningAPanelAddsItsTabAndAPanelOfAnUnknownTypeKeepsItsRecordWithoutOne) {
    window.Show();
    window.SelectPanel("ScriptNotes");
    ASSERT_EQ(window.GetTabBar()->count(), 2);
    EXPECT_EQ(window.GetTabBar()->currentIndex(), 1);
    EXPECT_EQ(window.GetDynamic()->GetTable()->GetTableID(), "SN");

    window.GetTabBar()->setCurrentIndex(0);
    EXPECT_EQ(window.GetDynamic()->GetTable()->GetTableID(), "Sc");
    EXPECT_EQ(Navigator::GetInstance()->GetSelectedIndex(), 0);

    Navigator::GetInstance()->AddPanel(pw::navigator::v2::PWNavigatorPanel(
        PWUUIDTools::CreateUUID(), "NavDynLater", "Later", false, pw::navigator::v2::AuxView::None, {}, ""));
    Navigator::GetInstance()->SyncPanelsToActiveScript(true);
    EXPECT_EQ(Navigator::GetInstance()->GetPanels().size(), 3U);
    EXPECT_EQ(window.GetTabBar()->count(), 2);
}

// The menu's "Scenes" shows the scenes with their tags; of two panels of a type, the one in front stays in front.
TEST_F(NavigatorWindow, ShowingTheScenesShowsTheirTagsAndKeepsTheScenesPanelInFront) {
    window.Show();
    window.SelectPanel("Scenes");
    EXPECT_NE(window.GetTagsPane(), nullptr);
    EXPECT_EQ(Navigator::GetInstance()->GetSelectedPanel()->auxView, pw::navigator::v2::AuxView::Tags);

    window.AddNewTab(std::string(pw::navigator::v2::kTableType_Script));
    ASSERT_EQ(window.GetTabBar()->count(), 2);
    ASSERT_EQ(window.GetTabBar()->currentIndex(), 1);
    window.SelectPanel("Scenes");
    EXPECT_EQ(window.GetTabBar()->currentIndex(), 1) << "not the first scenes panel";
    EXPECT_NE(window.GetTagsPane(), nullptr);

    window.SelectPanel("Characters");
    ASSERT_EQ(window.GetTabBar()->count(), 3);
    EXPECT_EQ(window.GetDynamic()->GetTable()->GetTableID(), "Char");
    EXPECT_EQ(window.GetCurrentController(), nullptr) << "the characters keep no tags";
    window.SelectPanel(std::string(pw::navigator::v2::kTableType_ScriptNotes));
    EXPECT_EQ(window.GetDynamic()->GetTable()->GetTableID(), "SN") << "a type is taken as it is";
    EXPECT_EQ(window.GetTabBar()->count(), 4);
}

// The pane under the table goes with its panel; keys that were in it go to the new panel's table.
TEST_F(NavigatorWindow, SwitchingPanelsWithTheKeysInThePaneUnderTheTableGivesThemToTheNewTable) {
    window.Show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const auto keysIntoTagsPane = [&] {
        QWidget* pane = window.GetTagsPane();
        ASSERT_NE(pane, nullptr);
        for (QWidget* child : pane->findChildren<QWidget*>())
            if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
                child->setFocus(Qt::TabFocusReason);
                break;
            }
        ASSERT_TRUE(pane->isAncestorOf(QApplication::focusWidget()));
    };

    window.SelectPanel("Scenes");
    keysIntoTagsPane();
    window.SelectPanel("ScriptNotes");
    ASSERT_EQ(window.GetDynamic()->GetTable()->GetTableID(), "SN");
    EXPECT_EQ(QApplication::focusWidget(), window.GetTableView()) << "by the menu's command";

    window.GetTabBar()->setCurrentIndex(0);
    ASSERT_EQ(window.GetDynamic()->GetTable()->GetTableID(), "Sc");
    EXPECT_EQ(QApplication::focusWidget(), window.GetTableView()) << "from the old table to the new";
    keysIntoTagsPane();
    window.GetTabBar()->setCurrentIndex(1);
    EXPECT_EQ(QApplication::focusWidget(), window.GetTableView()) << "by the tab";

    // Keys elsewhere stay where they are.
    window.GetSearchField()->setFocus();
    window.GetTabBar()->setCurrentIndex(0);
    EXPECT_EQ(QApplication::focusWidget(), window.GetSearchField());
}

// With four panels, at the dock's first width and a narrow one, every tab shows whole, its title whole or shortened
// with an ellipsis that shows, never cut off under the scroll buttons or by the dock's edge; in the narrowest dock
// the tabs may scroll. The scenes' columns keep their widths and scroll sideways, as far as the last one's end.
TEST_F(NavigatorWindow, WithFourTabsEveryTabShowsWholeAndTheColumnsScrollToTheLastOnesEnd) {
    // The script, beside the dock.
    main.setCentralWidget(new QWidget);
    window.Show();
    for (const char* panel : {"ScriptNotes", "Characters", "Tags", "Scenes"})
        window.SelectPanel(panel);
    QTabBar& tabs = *window.GetTabBar();
    ASSERT_EQ(tabs.count(), 4);
    ASSERT_EQ(window.GetDynamic()->GetTable()->GetTableID(), "Sc");
    QDockWidget& dock = *window.GetController().GetDock();
    const auto check = [&](const char* width, bool tabsFit) {
        QApplication::processEvents();
        PXDynamicTable& view = *window.GetTableView();
        const QHeaderView& header = *view.horizontalHeader();
        const int last = header.logicalIndex(header.count() - 1);
        view.ScrollToRightEdge();
        QApplication::processEvents();
        EXPECT_EQ(header.sectionViewportPosition(last) + header.sectionSize(last),
                  std::min(view.viewport()->width(), header.length()))
            << width << ": the last column's end is out of reach";
        view.horizontalScrollBar()->setValue(0);

        if (!tabsFit)
            return;
        const QRect row = tabs.rect().intersected(tabs.parentWidget()->rect().translated(-tabs.pos()));
        int room = row.right();
        for (const auto* arrow : tabs.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            if (arrow->isVisible() && !arrow->accessibleName().startsWith("Close"))
                room = std::min(room, arrow->geometry().left() - 1);
        }
        for (int index = 0; index < tabs.count(); ++index) {
            const QRect tab = tabs.tabRect(index);
            const bool shows = tab.right() >= row.left() && tab.left() <= room;
            if (!shows)
                continue;
            EXPECT_TRUE(tab.left() >= row.left() && tab.right() <= room)
                << width << ": tab " << index << " is cut, " << tab.left() << " to " << tab.right() << " in " << room;
            const QString title = tabs.tabText(index);
            const QFontMetrics metrics = tabs.fontMetrics();
            const QWidget* close = tabs.tabButton(index, QTabBar::RightSide);
            // The room that the style gives the title: the tab less its padding and its close button.
            const int textRoom = tab.width() - (close && close->isVisible() ? close->width() : 0) -
                                 tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs);
            if (metrics.horizontalAdvance(title) > textRoom) {
                const QString shown = metrics.elidedText(title, Qt::ElideRight, textRoom);
                EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && shown.size() > 1)
                    << width << ": " << title.toStdString() << " shows as " << shown.toStdString();
            }
        }
    };
    check("the first width", true);
    const int first = dock.width();
    constexpr int kNarrow = 300;
    main.resizeDocks({&dock}, {kNarrow}, Qt::Horizontal);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dock.width() <= kNarrow; })) << first << " to " << dock.width();
    check("a narrow width", true);
    main.resizeDocks({&dock}, {1}, Qt::Horizontal);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dock.width() < kNarrow; })) << dock.width();
    check("the narrowest", false);
}

TEST_F(NavigatorWindow, DeleteAndBackspaceInTheNotesTableDeleteTheSelectedNote) {
    PWScriptNoteMgr& notes = *Text().GetScriptNoteMgr();
    for (const std::string_view at : {"Coffee", "Sand", "Dust"}) {
        Select({OffsetOf(at), OffsetOf(at)});
        notes.InsertNote(true);
    }
    window.Show();
    window.SelectPanel("ScriptNotes");
    ASSERT_EQ(Table().GetRowCount(), 3);
    PXDynamicTable& view = *window.GetTableView();
    view.setFocus();
    const auto press = [&](Qt::Key key) {
        Table().SelectRow(1);
        QTest::keyClick(&view, key);
        window.GetDynamic()->FlushPendingChanges();
        scheduler.Advance(1);
    };
    press(Qt::Key_Delete);
    EXPECT_EQ(Table().GetRowCount(), 2);
    EXPECT_GE(Table().GetSelectedRow(), 0) << "a row that is still there is selected";
    press(Qt::Key_Backspace);
    EXPECT_EQ(Table().GetRowCount(), 1);
    EXPECT_EQ(notes.GetNoteCount(), 1);
}

TEST_F(NavigatorWindow, AnUndoRepaintsTheRowsThatItChangesAndNotTheWholeTable) {
    window.Show();
    PXDynamicTable& view = *window.GetTableView();
    const auto settle = [&] {
        window.GetDynamic()->FlushPendingChanges();
        scheduler.Advance(1000);
        QApplication::processEvents();
    };
    const auto rowRect = [&](int row) {
        const QRect first = view.visualRect(view.model()->index(row, 0));
        return QRect(0, first.top(), view.viewport()->width(), first.height());
    };
    const auto textsOfRow = [&](int row) {
        std::vector<QString> texts;
        for (int column = 0; column < view.model()->columnCount(); ++column)
            texts.push_back(view.model()->index(row, column).data().toString());
        return texts;
    };
    const std::string_view beach = "EXT. BEACH - DAY";
    Select({OffsetOf(beach) + static_cast<int>(beach.size()), OffsetOf(beach) + static_cast<int>(beach.size())});
    TypeInPane("BREAK");
    settle();
    ASSERT_EQ(Headings()[1], "EXT. BEACH - DAYBREAK");

    const std::vector<QString> before = textsOfRow(1);
    const PaintedRegion painted(*view.viewport());
    document->Undo();
    settle();
    EXPECT_EQ(Headings(), (std::vector<std::string>{"INT. KITCHEN - NIGHT", "EXT. BEACH - DAY", "INT. ATTIC - DAY"}));
    // The row that changed: each of its cells that reads otherwise now, the heading and its time, is painted whole.
    const std::vector<QString> after = textsOfRow(1);
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (int column = 0; column < static_cast<int>(after.size()); ++column) {
        if (after[column] == before[column])
            continue;
        ++changed;
        EXPECT_TRUE(Covers(painted.region, view.visualRect(view.model()->index(1, column))))
            << before[column].toStdString() << " became " << after[column].toStdString();
    }
    EXPECT_GE(changed, 2);
    EXPECT_FALSE(painted.region.intersects(rowRect(0))) << "a row that stayed as it was";
}

} // namespace
