#include "navigator/qt/PXCustomNavWindow.h"

#include "document/PWReportRunner.h"
#include "navigator/controllers/PWNavBottomPaneController.h"
#include "navigator/qt/PXColumnsPanel.h"
#include "navigator/qt/PXDynamicTable.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/files/PWFileSpec.h"
#include "platform/print/PWPrintDialog.h"
#include "script/PWScript.h"
#include "script/PWTableSettings.h"
#include "script/cast/PWTraitManager.h"
#include "script/elements/ElementType.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/navigator/support/TableTexts.h"
#include "tests/platform/support/ChosenPath.h"
#include "text/writers/PWWriter.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QDockWidget>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator = pw::navigator::v2::PWNavigator;
using Strings = std::vector<std::string>;

/// Remembers the reports asked for.
class Reports : public PWReportRunner {
public:
    void RunReport(int commandId, PWSPDocument&) override { run.push_back(commandId); }
    std::vector<int> run;
};

class NavigatorToolbar : public NavigatorTest {
protected:
    NavigatorToolbar() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"},
                        {kCharacterElementName, "MARA"},
                        {kDialogueElementName, "Coffee?"},
                        {kSceneHeadingElementName, "EXT. BEACH - DAY"},
                        {kCharacterElementName, "TOM"},
                        {kDialogueElementName, "Sand."}});
        main.resize(1000, 700);
        window.DockInto(main);
        main.show();
        window.Show();
    }
    ~NavigatorToolbar() override { Navigator::GetInstance()->SetDelegate(nullptr); }

    [[nodiscard]] PWDynamicTable& Table() { return *window.GetDynamic()->GetTable(); }
    [[nodiscard]] Strings TabTexts() const {
        Strings texts;
        for (int index = 0; index < window.GetTabBar()->count(); ++index)
            texts.push_back(window.GetTabBar()->tabText(index).toStdString());
        return texts;
    }
    [[nodiscard]] Strings StoredTypes() {
        Strings types;
        Script().VisitTableSettings([&types](PWTableSettings& settings) { types.push_back(settings.tableIdentifier); });
        return types;
    }
    void Tick(const QString& title, bool on) {
        QTreeWidgetItem* item = window.GetColumnsPanel()->FindItem(title);
        ASSERT_NE(item, nullptr) << title.toStdString();
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }

    QMainWindow main;
    PXCustomNavWindow window{Navigator::GetInstance()};
};

TEST_F(NavigatorToolbar, PlusAddsAPanelInFrontWithItsColumnsOpen) {
    const PWUUID added = window.AddNewTab("NavDynCharacters");
    EXPECT_FALSE(added.IsNil());
    EXPECT_EQ(Table().GetTableID(), "Char");
    EXPECT_EQ(window.GetTabBar()->count(), 2);
    EXPECT_EQ(window.GetTabBar()->currentIndex(), 1);
    EXPECT_TRUE(window.GetColumnsPanel()->isVisible());
    EXPECT_EQ(Table().GetRowCount(), 2);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(NavigatorToolbar, TabsCloseUnlessAloneRenameAndKeepTheirOrder) {
    window.AddNewTab("NavDynCharacters");
    // A panel of a kind this program does not know stays in the file, without a tab.
    PWTableSettings unknown;
    unknown.id = PWUUIDTools::CreateUUID();
    unknown.tableIdentifier = "NavDynTimeline";
    Script().SetTableSettings(unknown.id, unknown);
    window.AddNewTab("NavDynScriptNotes");
    ASSERT_EQ(window.GetTabBar()->count(), 3);

    window.GetTabBar()->moveTab(2, 0);
    EXPECT_EQ(StoredTypes(), (Strings{"NavDynScriptNotes", "NavDynScenes", "NavDynCharacters", "NavDynTimeline"}));

    dialogs.inputs = {"People"};
    window.RenameTab(2);
    EXPECT_EQ(TabTexts()[2], "People");

    window.CloseTab(0);
    window.CloseTab(0);
    EXPECT_EQ(window.GetTabBar()->count(), 1);
    window.CloseTab(0);
    EXPECT_EQ(window.GetTabBar()->count(), 1);
    EXPECT_EQ(StoredTypes(), (Strings{"NavDynCharacters", "NavDynTimeline"}));
}

TEST_F(NavigatorToolbar, EachTabClosesByItsOwnCrossWhichTheLoneTabHides) {
    window.AddNewTab("NavDynCharacters");
    window.AddNewTab("NavDynScriptNotes");
    QTabBar& tabs = *window.GetTabBar();
    ASSERT_EQ(tabs.count(), 3);
    const auto cross = [&](int index) { return qobject_cast<QToolButton*>(tabs.tabButton(index, QTabBar::RightSide)); };
    for (int index = 0; index < tabs.count(); ++index) {
        ASSERT_NE(cross(index), nullptr) << index;
        EXPECT_EQ(cross(index)->text(), QString(QChar(0x00D7)));
        EXPECT_EQ(cross(index)->accessibleName(), "Close " + tabs.tabText(index));
    }
    const QString last = tabs.tabText(2);
    cross(1)->click();
    QApplication::processEvents();
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(1), last);
    cross(0)->click();
    QApplication::processEvents();
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.tabText(0), last);
    ASSERT_NE(cross(0), nullptr);
    EXPECT_TRUE(cross(0)->isHidden());
}

TEST_F(NavigatorToolbar, TheColumnsPanelShowsHidesAndEditsTraits) {
    window.AddNewTab("NavDynCharacters");
    Tick("Scenes", true);
    EXPECT_TRUE(Table().IsColumnShown("Scenes"));
    Tick("Scenes", false);
    EXPECT_FALSE(Table().IsColumnShown("Scenes"));
    EXPECT_FALSE(window.GetColumnsPanel()->FindItem("Character")->flags() & Qt::ItemIsEnabled);

    PXColumnsPanel& panel = *window.GetColumnsPanel();
    panel.AddEntry();
    EXPECT_TRUE(Script().GetTraitManager().HasTrait("New Trait"));
    panel.RenameEntry(panel.FindItem("New Trait "), "   ");
    EXPECT_EQ(dialogs.GetMessageTexts(), Strings{"New Trait name cannot be blank"});
    panel.RenameEntry(panel.FindItem("New Trait "), "Role");
    EXPECT_EQ(Script().GetTraitManager().GetTraitNames(), Strings{"Role"});
    Tick("Role ", true);
    EXPECT_TRUE(Table().IsColumnShown("Role "));

    dialogs.answers = {DialogResponse::OK};
    panel.DeleteEntry(panel.FindItem("Role "));
    EXPECT_FALSE(Script().GetTraitManager().HasTrait("Role"));
    EXPECT_FALSE(Table().IsColumnShown("Role "));
    EXPECT_EQ(panel.FindItem("Role "), nullptr);
}

TEST_F(NavigatorToolbar, TheColumnsPanelShowsAnotherPanelsColumnsFromTheFirst) {
    // A short window leaves the lists less room than their rows take.
    main.resize(1000, 330);
    window.AddNewTab("NavDynCharacters");
    QTabBar& tabs = *window.GetTabBar();
    QTreeWidget& tree = *window.GetColumnsPanel()->GetTree();
    tabs.setCurrentIndex(0);
    QTest::qWait(20);
    ASSERT_GT(tree.verticalScrollBar()->maximum(), 0) << "the list fits, which shows nothing of the fault";
    tree.scrollToBottom();

    tabs.setCurrentIndex(1);
    QTest::qWait(20);
    ASSERT_EQ(Table().GetTableID(), "Char");
    EXPECT_EQ(tree.verticalScrollBar()->value(), 0);
    EXPECT_GE(tree.visualItemRect(tree.topLevelItem(0)).top(), 0) << "Character is scrolled out of sight";
}

TEST_F(NavigatorToolbar, AFailedExportSaysWhyAndACancelSaysNothing) {
    const std::filesystem::path folder = std::filesystem::path(this->folder.Path("exports"));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "plain") << "a file";
    {
        const PWScopedInstance<PWCommonDialogFactory> files(std::make_unique<ChosenPath>((folder / "plain/x.csv").string()));
        EXPECT_FALSE(window.ExportTable());
        ASSERT_EQ(dialogs.messages.size(), 1U);
        EXPECT_EQ(dialogs.messages[0].text, "Error Exporting to CSV");
        EXPECT_FALSE(dialogs.messages[0].detail.empty());
        EXPECT_FALSE(std::filesystem::exists(folder / "plain/x.csv"));
    }
    {
        const PWScopedInstance<PWCommonDialogFactory> files(std::make_unique<ChosenPath>(""));
        EXPECT_TRUE(window.ExportTable());
        EXPECT_EQ(dialogs.messages.size(), 1U);
    }
}

TEST_F(NavigatorToolbar, ReportsAreOfferedByPanelOnlyWhereTheyRun) {
    EXPECT_TRUE(window.GetReportButton()->isHidden());
    const PWScopedInstance<PWReportRunner> installed(std::make_unique<Reports>());
    auto& reports = static_cast<Reports&>(*PWReportRunner::GetInstance());
    window.AddNewTab("NavDynCharacters");
    QMenu* menu = window.GetReportButton()->menu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text().toStdString(), "Character Report...");
    EXPECT_FALSE(window.GetReportButton()->isHidden());
    menu->actions()[1]->trigger();
    EXPECT_EQ(reports.run, std::vector<int>{33712});
}

TEST_F(NavigatorToolbar, ZoomScalesTheTablesFontWithinItsRange) {
    const double before = window.GetTableView()->font().pointSizeF();
    window.SetZoom(150);
    EXPECT_EQ(Table().GetZoomLevel(), 150);
    EXPECT_EQ(window.GetZoomSlider()->value(), 150);
    EXPECT_GT(window.GetTableView()->font().pointSizeF(), before * 1.5);
    window.SetZoom(500);
    EXPECT_EQ(Table().GetZoomLevel(), 200);
    window.SetZoom(75);
}

TEST_F(NavigatorToolbar, TheNotesPanelInsertsAndDeletesNotesAndItsPaneWritesNothing) {
    window.AddNewTab("NavDynScriptNotes");
    ASSERT_EQ(Table().GetTableID(), "SN");
    ASSERT_NE(window.GetCurrentController(), nullptr);
    const auto& notes = *Text().GetScriptNoteMgr();
    window.InsertScriptNote();
    ASSERT_EQ(Table().GetRowCount(), 1);
    EXPECT_EQ(notes.GetNoteCount(), 1);
    const int id = notes.GetAllNotes().front()->GetId();
    Text().GetScriptNoteMgr()->GetNote(id)->ChangeTitle("Keep me", PWWriter::GetCurrentWriter(), Text());
    window.GetCurrentController()->SaveChanges();
    window.GetCurrentController()->EditLostFocus();
    EXPECT_EQ(Text().GetScriptNoteMgr()->GetNote(id)->GetName(), "Keep me");
    Table().SelectRow(0);
    window.DeleteScriptNote();
    EXPECT_EQ(Table().GetRowCount(), 0);
}

// A new note's text committed where it was typed keeps that note chosen; Enter commits and moves on a row, as it does
// in every table of the Navigator, so on the last row it goes round to the first.
TEST_F(NavigatorToolbar, ANewNotesCommittedTextKeepsItChosenAndEnterMovesOn) {
    window.AddNewTab("NavDynScriptNotes");
    const auto& notes = *Text().GetScriptNoteMgr();
    const auto chosenText = [&] {
        const int row = Table().GetSelectedRow();
        return row < 0 ? std::string("(none)")
                       : notes.GetNote(std::stoi(Table().GetRow(row).GetIdentifier()))
                             ->GetText()
                             ->GetAttributedText()
                             .GetText();
    };
    for (const std::string typed : {"First", "Second"}) {
        window.InsertScriptNote();
        // The editor that the insertion opened in the new row's note cell.
        QWidget* editor = nullptr;
        for (auto* open : window.GetTableView()->viewport()->findChildren<QTextEdit*>())
            if (open->isVisible())
                editor = open;
        ASSERT_NE(editor, nullptr) << typed;
        QTest::keyClicks(editor, QString::fromStdString(typed));
        if (typed == "First") {
            // Committed as the focus leaves the cell.
            auto* cells = window.GetTableView()->itemDelegateForIndex(window.GetTableView()->currentIndex());
            Q_EMIT cells->commitData(editor);
            Q_EMIT cells->closeEditor(editor, QAbstractItemDelegate::NoHint);
            QApplication::processEvents();
            EXPECT_EQ(chosenText(), "First");
        } else {
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(Table().GetRowCount(), 2);
            EXPECT_EQ(ColumnTexts(Table(), "Note"), (Strings{"First", "Second"}));
            EXPECT_EQ(Table().GetSelectedRow(), 0) << "Enter on the last row goes round to the first";
        }
    }
}

TEST_F(NavigatorToolbar, DeleteScriptNoteIsEnabledOnlyWhileANoteIsChosen) {
    window.AddNewTab("NavDynScriptNotes");
    QToolButton* remove = nullptr;
    for (QToolButton* button : main.findChildren<QToolButton*>())
        if (button->toolTip() == "Delete ScriptNote")
            remove = button;
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(remove->isEnabled()) << "the script has no note";
    window.InsertScriptNote();
    ASSERT_EQ(Table().GetRowCount(), 1);
    EXPECT_TRUE(remove->isEnabled()) << "the new note is chosen";
    Table().ClearSelection();
    EXPECT_FALSE(remove->isEnabled()) << "a note, but none chosen";
    Table().SelectRow(0);
    EXPECT_TRUE(remove->isEnabled());
    window.DeleteScriptNote();
    ASSERT_EQ(Table().GetRowCount(), 0);
    EXPECT_FALSE(remove->isEnabled()) << "the last note is gone";
}

} // namespace

namespace {

TEST_F(NavigatorToolbar, EveryControlOfTheToolbarStaysInReachInANarrowDock) {
    // The script's window beside it, which takes what the dock leaves.
    main.setCentralWidget(new QWidget);
    auto* dock = main.findChild<QDockWidget*>();
    ASSERT_NE(dock, nullptr);
    QWidget* bar = window.GetZoomSlider()->parentWidget()->parentWidget();
    const auto controls = [&] {
        std::vector<QWidget*> shown;
        for (QWidget* control : bar->findChildren<QWidget*>())
            if (control->isVisible() && (control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() &&
                !qobject_cast<QLineEdit*>(control))
                shown.push_back(control);
        return shown;
    };
    for (const int width : {460, 200}) {
        main.resizeDocks({dock}, {width}, Qt::Horizontal);
        QTest::qWait(50);
        ASSERT_GE(controls().size(), 5U);
        const QRect seen = dock->rect();
        for (QWidget* control : controls()) {
            const QRect inDock(control->mapTo(dock, QPoint(0, 0)), control->size());
            EXPECT_TRUE(seen.contains(inDock)) << control->accessibleName().toStdString() << " cut off at " << width;
            EXPECT_GE(control->width(), control->minimumSizeHint().width())
                << control->accessibleName().toStdString() << " squeezed at " << width;
        }
    }
    // Narrow, the zoom goes under the buttons; the table stays below it all.
    const QRect zoom(window.GetZoomSlider()->mapTo(dock, QPoint(0, 0)), window.GetZoomSlider()->size());
    const QRect table(window.GetTableView()->mapTo(dock, QPoint(0, 0)), window.GetTableView()->size());
    EXPECT_LT(zoom.bottom(), table.top());
}

TEST_F(NavigatorToolbar, NewPanelsScrollInTheirTabsRatherThanWideningTheDock) {
    QMainWindow beside;
    beside.resize(1000, 700);
    beside.setCentralWidget(new QWidget);
    PXCustomNavWindow other(Navigator::GetInstance());
    other.DockInto(beside);
    beside.show();
    other.Show();
    QTest::qWait(50);
    auto* dock = beside.findChild<QDockWidget*>();
    ASSERT_NE(dock, nullptr);
    const int shown = dock->width();
    // Twice over: the dock first opens wide enough for the scene table's columns, wider than a few tabs.
    for (int round = 0; round < 2; ++round)
        for (const char* type : {"NavDynScriptNotes", "NavDynCharacters", "NavDynScenes"})
            other.AddNewTab(type);
    QTest::qWait(50);
    EXPECT_EQ(dock->width(), shown);
    EXPECT_LT(other.GetTabBar()->width(), other.GetTabBar()->sizeHint().width()) << "the tabs scroll";
}

} // namespace
