#include "navigator/qt/PXDynamicTable.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/PWObserver.h"
#include "core/messaging/messages/PWNavigatorMessages.h"
#include "navigator/delegates/PWCharactersDynamicTableDelegate.h"
#include "navigator/delegates/PWSceneDynamicTableDelegate.h"
#include "navigator/tables/PWDynamicTable.h"
#include "platform/prefs/PWPreference.h"
#include "script/elements/ElementType.h"
#include "tests/core/support/MenuAtPoint.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/script/support/ScriptFixture.h"
#include "views/commands/PXCommandRouter.h"
#include "views/controls/PXMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// The scenes that double clicks went to.
class NavigationLog final : public PWObserver {
public:
    NavigationLog() { pw::Notifications().AddObserver(this, notifications::kNavigateParagraph); }
    ~NavigationLog() override { pw::Notifications().RemoveObserver(this); }
    void Notify(const PWNotification& notification) override {
        if (const auto* message = notification.GetMessageAs<PWNavigateParagraphMessage>())
            scenes.push_back(message->GetParagraph().index);
    }
    std::vector<int> scenes;
};

class DynamicTableView : public NavigatorTest {
protected:
    DynamicTableView() {
        Open({{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"},
              {kActionElementName, "Coffee."},
              {kSceneHeadingElementName, "EXT. BEACH - DAY"},
              {kActionElementName, "Sand."},
              {kSceneHeadingElementName, "INT. ATTIC - DAY"},
              {kActionElementName, "Dust."}});
    }
    ~DynamicTableView() override { view.reset(); }

    void Open(const Paragraphs& paragraphs) {
        view.reset();
        OpenParagraphs(paragraphs);
        table = std::make_unique<PWDynamicTable>("Sc", std::make_unique<PWSceneDynamicTableDelegate>());
        table->InitializeColumns();
        table->SetSortAscending("Order", true);
        table->ReloadRows();
        view = std::make_unique<PXDynamicTable>(*table);
        view->resize(600, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    /// Forty scenes: rows enough to scroll.
    void OpenManyScenes() {
        Paragraphs many;
        for (int scene = 1; scene <= 40; ++scene) {
            many.push_back({kSceneHeadingElementName, "INT. ROOM " + std::to_string(scene) + " - DAY"});
            many.push_back({kActionElementName, "Words."});
        }
        Open(many);
    }

    [[nodiscard]] int Column(const std::string& title) const { return table->GetColumnIndex(title); }
    /// A column's texts as the view shows them, top to bottom.
    [[nodiscard]] std::vector<std::string> Shown(const std::string& title) const {
        std::vector<std::string> texts;
        const QAbstractItemModel& model = *view->model();
        for (int row = 0; row < model.rowCount(); ++row)
            texts.push_back(model.index(row, Column(title)).data().toString().toStdString());
        return texts;
    }
    void ClickHeader(const std::string& title) {
        QHeaderView& header = *view->horizontalHeader();
        const int column = Column(title);
        ASSERT_GE(column, 0) << title;
        const QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
    }
    [[nodiscard]] QPoint CellCentre(int row, int column) const {
        return view->visualRect(view->model()->index(row, column)).center();
    }

    std::unique_ptr<PWDynamicTable> table;
    std::unique_ptr<PXDynamicTable> view;
};

TEST_F(DynamicTableView, ShowsTheTablesColumnsAndRowsWithNamesToReadThemBy) {
    const QAbstractItemModel& model = *view->model();
    ASSERT_EQ(model.columnCount(), table->GetColumnCount());
    EXPECT_EQ(model.rowCount(), 3);
    for (int column = 0; column < model.columnCount(); ++column)
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString().toStdString(),
                  table->GetColumnAt(column).title);
    EXPECT_EQ(view->accessibleName(), "Scenes");
    EXPECT_EQ(Shown("Script"),
              (std::vector<std::string>{"INT. KITCHEN - NIGHT", "EXT. BEACH - DAY", "INT. ATTIC - DAY"}));
    EXPECT_EQ(table->GetHost(), view.get());
    EXPECT_TRUE(table->IsVisible());
    EXPECT_EQ(table->GetViewWidth(), view->viewport()->width());
    view.reset();
    EXPECT_EQ(table->GetHost(), nullptr) << "a table outlives its screen";
}

TEST_F(DynamicTableView, WithTextWrapOnALongCellTakesAsManyLinesAsItNeedsAndOffEveryRowOne) {
    const Paragraphs scenes{
        {kSceneHeadingElementName, "INT. THE LONG HALL OF THE OLD HOUSE AT THE END OF THE LANE - NIGHT"},
        {kSceneHeadingElementName, "EXT. YARD - DAY"}};
    for (const bool wraps : {true, false}) {
        PWPreference().Save("custom.nav.text.wrap", wraps);
        Open(scenes);
        ASSERT_EQ(table->GetTextWrap(), wraps);
        view->setColumnWidth(Column("Script"), 90);
        view->resizeRowsToContents();
        QApplication::processEvents();
        EXPECT_EQ(view->wordWrap(), wraps);
        if (wraps)
            EXPECT_GT(view->rowHeight(0), 2 * view->rowHeight(1) - 2);
        else
            EXPECT_EQ(view->rowHeight(0), view->rowHeight(1));
    }
}

TEST_F(DynamicTableView, AHeaderClickSortsAscendingAndASecondReversesIt) {
    ClickHeader("Script");
    EXPECT_EQ(table->GetSortColumn(), "Script");
    EXPECT_TRUE(table->IsSortAscending());
    EXPECT_EQ(Shown("Script"),
              (std::vector<std::string>{"EXT. BEACH - DAY", "INT. ATTIC - DAY", "INT. KITCHEN - NIGHT"}));
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorSection(), Column("Script"));
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    ClickHeader("Script");
    EXPECT_FALSE(table->IsSortAscending());
    EXPECT_EQ(Shown("Script"),
              (std::vector<std::string>{"INT. KITCHEN - NIGHT", "INT. ATTIC - DAY", "EXT. BEACH - DAY"}));
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    ClickHeader("Order");
    EXPECT_TRUE(table->IsSortAscending()) << "another column starts ascending";
    EXPECT_EQ(Shown("Script").front(), "INT. KITCHEN - NIGHT");
}

TEST_F(DynamicTableView, AFilterShowsFewerRowsAndClearingItBringsThemBack) {
    ASSERT_TRUE(table->SetFilters({"KITCHEN"}));
    EXPECT_EQ(Shown("Script"), std::vector<std::string>{"INT. KITCHEN - NIGHT"});
    if (!table->SetFilters({}))
        table->ReloadRows();
    EXPECT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(Shown("Script").back(), "INT. ATTIC - DAY");
}

TEST_F(DynamicTableView, SelectionRunsBothWaysAndADoubleClickGoesToThatScene) {
    NavigationLog log;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCentre(1, Column("Title")));
    EXPECT_EQ(table->GetSelectedRow(), 1);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellCentre(2, Column("Title")));
    EXPECT_EQ(log.scenes, std::vector<int>{2});

    table->SelectRow(0);
    ASSERT_EQ(view->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(view->selectionModel()->selectedRows().front().row(), 0);

    // The selection follows its scene when the order changes.
    ClickHeader("Order");
    EXPECT_EQ(view->selectionModel()->selectedRows().front().row(), 2);
    EXPECT_EQ(table->GetSelectedRow(), 2);
}

TEST_F(DynamicTableView, AClickedCellStaysWhereItWasWhetherItShowsWholeOrIsWiderThanTheView) {
    view->resize(260, 300);
    QApplication::processEvents();
    QScrollBar& sideways = *view->horizontalScrollBar();
    ASSERT_GT(sideways.maximum(), 0) << "the columns are wider than the view";
    sideways.setValue(sideways.maximum() / 2);
    const auto wholeCellOf = [&](int row) {
        for (int column = 0; column < view->model()->columnCount(); ++column)
            if (view->viewport()->rect().contains(view->visualRect(view->model()->index(row, column))))
                return column;
        return -1;
    };
    // A first click on a row, a second on another cell of the chosen row, and one on another row.
    for (const int row : {1, 1, 2}) {
        const int column = wholeCellOf(row);
        ASSERT_GE(column, 0);
        const int before = sideways.value();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        EXPECT_EQ(sideways.value(), before) << "row " << row << ", column " << column;
        EXPECT_EQ(table->GetSelectedRow(), row);
        QTest::keyClick(view->viewport(), Qt::Key_Escape);
    }
    // A cell wider than the view shows all it can where it is: it moves for a click no more than a whole one.
    const int wide = Column("Script");
    view->horizontalHeader()->resizeSection(wide, view->viewport()->width() * 2);
    QApplication::processEvents();
    sideways.setValue(view->horizontalHeader()->sectionPosition(wide) + view->viewport()->width() / 2);
    for (const int row : {0, 0, 1}) {
        const int before = sideways.value();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(view->viewport()->width() / 2, CellCentre(row, wide).y()));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        EXPECT_EQ(sideways.value(), before) << "the wide cell of row " << row;
        QTest::keyClick(view->viewport(), Qt::Key_Escape);
    }
}

TEST_F(DynamicTableView, ARowBroughtIntoViewMovesTheTableUpOrDownOnlyAndTheKeysStillShowTheCellTheyReach) {
    OpenManyScenes();
    // The view ends halfway across a column that would show whole in it, and that column is the current one, as
    // after a double click on what shows of it.
    QHeaderView& header = *view->horizontalHeader();
    int cut = -1;
    for (int column = 1; column < header.count() && cut < 0; ++column)
        if (header.sectionPosition(column) > header.sectionSize(column))
            cut = column;
    ASSERT_GE(cut, 1);
    const int frame = view->width() - view->viewport()->width();
    view->resize(frame + header.sectionPosition(cut) + header.sectionSize(cut) / 2, 200);
    QApplication::processEvents();
    QScrollBar& sideways = *view->horizontalScrollBar();
    QScrollBar& down = *view->verticalScrollBar();
    ASSERT_GT(sideways.maximum(), 0) << "the columns are wider than the view";
    const QRect viewport = view->viewport()->rect();
    view->setCurrentIndex(view->model()->index(0, cut));
    sideways.setValue(0);
    ASSERT_EQ(down.value(), 0);

    table->GetHost()->ScrollToRow(35);
    QApplication::processEvents();
    EXPECT_EQ(sideways.value(), 0) << "the columns stay where they were";
    EXPECT_GT(down.value(), 0);
    const QRect row = view->visualRect(view->model()->index(35, 0));
    EXPECT_TRUE(viewport.contains(row)) << "the row shows whole: " << row.top() << ".." << row.bottom() << " in "
                                        << viewport.top() << ".." << viewport.bottom();

    // Tab from the last cell that shows whole reaches the cut one, which then shows whole.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(35, cut - 1));
    table->SelectRow(35);
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(view->currentIndex().column(), cut);
    EXPECT_GT(sideways.value(), 0);
    EXPECT_TRUE(viewport.contains(view->visualRect(view->currentIndex()))) << "the cell reached shows whole";
}

TEST_F(DynamicTableView, ColumnsScrolledToTheRightEdgeStayAtItAsTheViewWidensAndComeHomeWhenTheyFit) {
    OpenManyScenes();
    QHeaderView& header = *view->horizontalHeader();
    const int frame = view->width() - view->viewport()->width();
    const auto widen = [&](int viewportWidth) {
        view->resize(frame + viewportWidth, view->height());
        QApplication::processEvents();
        ASSERT_EQ(view->viewport()->width(), viewportWidth);
    };
    // Where the header starts, and how far short of the view's right edge the last column ends.
    const auto placed = [&] {
        const int last = header.logicalIndex(header.count() - 1);
        const int right = header.sectionViewportPosition(last) + header.sectionSize(last);
        return std::pair{header.offset(), view->viewport()->width() - right};
    };
    ASSERT_TRUE(view->verticalScrollBar()->isVisible()) << "rows enough to scroll";
    const int columns = header.length();

    widen(columns - 10);
    view->ScrollToRightEdge();
    EXPECT_EQ(placed(), std::pair(10, 0));
    // A wider view, with the scroll at its right edge, moves the columns right with it.
    widen(columns - 4);
    EXPECT_EQ(placed(), std::pair(4, 0));
    EXPECT_EQ(view->horizontalScrollBar()->value(), header.offset()) << "the header goes with the cells";
    widen(columns + 20);
    EXPECT_EQ(placed(), std::pair(0, 20));
}

TEST_F(DynamicTableView, EnterAndTabMoveOnAndWrapPastTheEnds) {
    const int last = table->GetColumnCount() - 1;
    table->SelectRow(2);
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(table->GetSelectedRow(), 0) << "Enter on the last row goes to the first";
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(table->GetSelectedRow(), 2) << "and back up";

    view->setCurrentIndex(view->model()->index(2, last));
    table->SelectRow(2);
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_EQ(table->GetSelectedRow(), 0);
    EXPECT_EQ(view->currentIndex().column(), 0) << "Tab past the last cell goes to the first";
    QTest::keyClick(view.get(), Qt::Key_Backtab);
    EXPECT_EQ(table->GetSelectedRow(), 2);
    EXPECT_EQ(view->currentIndex().column(), last);
}

TEST_F(DynamicTableView, CtrlEnterGoesToTheChosenRowsSceneAndLeavesTheChoiceWhereItIs) {
    NavigationLog log;
    view->setFocus();
    view->setCurrentIndex({});
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(log.scenes.empty()) << "with no row chosen and no cell current there is no scene to go to";

    table->SelectRow(1);
    view->setCurrentIndex(view->model()->index(1, Column("Title")));
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(log.scenes, (std::vector<int>{1, 1}));
    EXPECT_EQ(table->GetSelectedRow(), 1) << "as a double click, it does not move on as Enter does";
}

TEST_F(DynamicTableView, CtrlEnterGoesToTheSceneOfTheCellWithTheKeysWhenTheSearchHidesTheChosenRow) {
    NavigationLog log;
    table->SelectRow(0);
    // The Search keeps the last scene alone, and the keys come into the table on its one row.
    ASSERT_TRUE(table->SetFilters({"ATTIC"}));
    ASSERT_EQ(Shown("Script"), std::vector<std::string>{"INT. ATTIC - DAY"});
    ASSERT_EQ(table->GetSelectedRow(), -1);
    view->setFocus();
    // As Tab brings the keys in: the first cell becomes current, and no row is chosen.
    view->selectionModel()->setCurrentIndex(view->model()->index(0, Column("Title")), QItemSelectionModel::NoUpdate);
    ASSERT_EQ(table->GetSelectedRow(), -1);
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(log.scenes, std::vector<int>{2});
}

TEST_F(DynamicTableView, MovingAndResizingSectionsChangesTheTablesColumns) {
    const std::string first = table->GetColumnAt(0).title;
    const std::string second = table->GetColumnAt(1).title;
    view->horizontalHeader()->moveSection(0, 1);
    EXPECT_EQ(table->GetColumnAt(0).title, second);
    EXPECT_EQ(table->GetColumnAt(1).title, first);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString().toStdString(), second)
        << "the view shows the table's order";
    EXPECT_EQ(view->horizontalHeader()->visualIndex(0), 0);

    view->horizontalHeader()->resizeSection(Column("Title"), 222);
    EXPECT_EQ(table->GetColumnWidthByTitle("Title"), 222);
    EXPECT_EQ(view->horizontalHeader()->sectionSize(Column("Title")), 222);
}

TEST_F(DynamicTableView, TellsWhichRowsCanBeSeen) {
    Open(GenerateScreenplay(40, 3));
    const int count = table->GetRowCount();
    ASSERT_GT(count, 30);
    const auto [first, last, unused] = table->GetVisibleRowRange();
    EXPECT_EQ(first, 0);
    EXPECT_GT(last, 0);
    EXPECT_LT(last, count - 1);

    view->scrollToBottom();
    const auto [firstAtEnd, lastAtEnd, unusedAtEnd] = table->GetVisibleRowRange();
    EXPECT_GT(firstAtEnd, 0);
    EXPECT_EQ(lastAtEnd, count - 1);

    view->hide();
    EXPECT_EQ(std::get<1>(table->GetVisibleRowRange()), -1) << "a hidden table shows no rows";
}

TEST_F(DynamicTableView, ADroppedSceneMovesBelowARowUnderItOrAboveARowOverIt) {
    view->SetRowsMovable(true);
    EXPECT_EQ(view->DropRows(0, 0, true), -1);
    EXPECT_EQ(view->DropRows(0, 2, true), 2);
    EXPECT_EQ(Shown("Script"),
              (std::vector<std::string>{"EXT. BEACH - DAY", "INT. ATTIC - DAY", "INT. KITCHEN - NIGHT"}));
    EXPECT_EQ(table->GetSelectedRow(), 2);
    EXPECT_EQ(view->DropRows(2, 0, false), 0);
    EXPECT_EQ(Shown("Script"),
              (std::vector<std::string>{"INT. KITCHEN - NIGHT", "EXT. BEACH - DAY", "INT. ATTIC - DAY"}));
    // Sorted by anything but the script's own order, rows stay where they are.
    table->SetSortAscending("Order", false);
    table->ReloadRows();
    EXPECT_FALSE(view->CanMoveRows());
    EXPECT_EQ(view->DropRows(0, 2, true), -1);
    view->SetRowsMovable(false);
    table->SetSortAscending("Order", true);
    EXPECT_FALSE(view->CanMoveRows());
}

} // namespace

TEST_F(DynamicTableView, RunsCommandsThroughTheProgramsRouteAndNotWhenTheyAreDisabled) {
    PXCommandMap document;
    int opened = 0;
    bool enabled = true;
    document.On(
        CommandId::AssignVoices, [&opened] { ++opened; }, [&enabled](PWCommandUIObject& ui) { ui.Enable(enabled); });
    PXCommandRouter& router = PXCommandRouter::Get();
    router.SetRouteSource([&document] { return PXCommandRoute{&document}; });
    EXPECT_TRUE(view->RunCommand(CommandId::AssignVoices));
    enabled = false;
    EXPECT_FALSE(view->RunCommand(CommandId::AssignVoices));
    EXPECT_FALSE(view->RunCommand(CommandId::Undo));
    router.SetRouteSource({});
    EXPECT_EQ(opened, 1);
}

TEST_F(DynamicTableView, TheMenuKeyAndShiftF10OpenTheCurrentRowsMenuOnItWhereverThePointerIs) {
    // The characters' table is the one with a menu on its rows.
    view.reset();
    OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"},
                    {kCharacterElementName, "ANNA"},
                    {kDialogueElementName, "Coffee."},
                    {kCharacterElementName, "BORIS"},
                    {kDialogueElementName, "Tea."},
                    {kCharacterElementName, "CLARA"},
                    {kDialogueElementName, "Water."}});
    table = std::make_unique<PWDynamicTable>("Ch", std::make_unique<PWCharactersDynamicTableDelegate>());
    table->InitializeColumns();
    table->ReloadRows();
    ASSERT_EQ(table->GetRowCount(), 3);
    view = std::make_unique<PXDynamicTable>(*table);
    view->resize(600, 300);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    std::optional<QPoint> shownAt;
    const PWScopedInstance<PWContextMenuFactory> menus(std::make_unique<MenuAtPoint>(shownAt));
    const PXMenuKey menuKey;
    view->activateWindow();
    view->setFocus();
    const std::function<void()> ways[] = {
        // The desktop's menu key event, as it comes from the pointer resting over the first row.
        [&] {
            const QPoint pointer = CellCentre(0, Column("Character"));
            QContextMenuEvent key(QContextMenuEvent::Keyboard, pointer, view->viewport()->mapToGlobal(pointer));
            QApplication::sendEvent(view.get(), &key);
        },
        [&] { QTest::keyClick(view.get(), Qt::Key_F10, Qt::ShiftModifier); },
    };
    for (const auto& press : ways) {
        shownAt.reset();
        table->SelectRow(0);
        view->setCurrentIndex(view->model()->index(2, Column("Character")));
        press();
        ASSERT_TRUE(shownAt);
        const QRect row = view->visualRect(view->model()->index(2, Column("Character")));
        EXPECT_TRUE(QRect(view->viewport()->mapToGlobal(row.topLeft()), row.size()).contains(*shownAt));
        EXPECT_EQ(table->GetSelectedRow(), 2);
    }
    shownAt.reset();
    QTest::keyClick(view.get(), Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(shownAt) << "only Shift+F10 is the menu key";
}
