#include "app/PXPenwickApp.h"
#include "app/window/CommandLayout.h"
#include "app/window/PXMainFrame.h"
#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXStoryMapView.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColor.h"
#include "core/color/PWColorUtils.h"
#include "document/PWSPDocument.h"
#include "navigator/qt/PXColumnsPanel.h"
#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/qt/PXDynamicTable.h"
#include "navigator/qt/PXInclusivityPane.h"
#include "navigator/qt/PXNavTagsPane.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "navigator/shell/PWNavigatorWindow.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegate.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/files/PWFileSpec.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/PXFocusedEditTarget.h"
#include "platform/themes/ThemeKeys.h"
#include "script/PWScript.h"
#include "script/cast/PWTraitManager.h"
#include "script/elements/ElementType.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "views/documents/PXChildFrame.h"
#include "views/documents/PXDocumentTabs.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace {

class Navigator : public AppTest {
protected:
    /// Brings the main window to the front with the keyboard, and answers the control that has the keys then: the
    /// script, or null when the window did not become active.
    QWidget* ShowWithTheKeys() {
        QWidget& frame = App().GetMainFrame();
        frame.show();
        frame.activateWindow();
        return QTest::qWaitForWindowActive(&frame) ? QApplication::focusWidget() : nullptr;
    }

    /// The scene that holds the caret of the script in front.
    int SceneOfCaret() {
        const int caret = PWDisplayMgr::GetInstance()->GetActiveTextDisplay()->GetSelection().start;
        return Document().GetScript()->GetSceneIndexAt(caret);
    }
};

PXCustomNavWindow& Window() {
    return dynamic_cast<PXCustomNavWindow&>(*PWNavigatorPalette::GetInstance());
}

TEST_F(Navigator, TheViewMenusNavigatorsAndNormalViewEachHaveAMnemonicOfTheirOwn) {
    const std::vector<MenuEntry> layout = GetMenuLayout();
    const auto view = std::ranges::find_if(layout, [](const MenuEntry& entry) {
        return entry.title != nullptr && std::string_view(entry.title) == "&View";
    });
    ASSERT_NE(view, layout.end());
    std::unique_ptr<QMenu> menu(CreateMenu(*view, nullptr));
    std::map<QChar, QStringList> byKey;
    for (const QAction* action : menu->actions()) {
        const QString text = action->text();
        if (const qsizetype amp = text.indexOf('&'); amp >= 0 && amp + 1 < text.size())
            byKey[text.at(amp + 1).toLower()].push_back(QString(text).remove('&'));
    }
    for (const char* entry : {"Normal View", "Navigator", "ScriptNote Navigator"}) {
        const auto shared = std::ranges::find_if(
            byKey, [&](const auto& key) { return key.second.contains(entry) && key.second.size() > 1; });
        EXPECT_EQ(shared, byKey.end()) << entry << " shares its key with " << shared->second.join(", ").toStdString();
    }
}

/// What a screen reader finds reading as focused, from the window down to the control that has the keys: that
/// control alone, and it by a name.
void ExpectOneNamedControlReadsFocused(const char* when) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << when;
    for (QWidget* widget = focused; widget != nullptr; widget = widget->parentWidget()) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
        if (read == nullptr)
            continue;
        if (widget == focused)
            EXPECT_FALSE(read->text(QAccessible::Name).isEmpty()) << when << ": the control with the keys is nameless";
        else
            EXPECT_FALSE(read->state().focused && read->text(QAccessible::Name).isEmpty())
                << when << ": a nameless " << widget->metaObject()->className() << " reads as focused";
    }
}

TEST_F(Navigator, F6GoesFromTheScriptToTheNavigatorsSearchToTheStoryMapAndBack) {
    Load({{kSceneHeadingElementName, "INT. LIGHTHOUSE - NIGHT"}, {kActionElementName, "The lamp turns."}});
    QWidget* script = ShowWithTheKeys();
    ASSERT_NE(script, nullptr);
    ExpectOneNamedControlReadsFocused("in the script");
    // Without the Navigator, F6 goes to the Story Map above the script and back.
    PXStoryMapView* map = dynamic_cast<PXChildFrame&>(*Tabs().GetActiveFrame()).GetStoryMapView();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->isVisible());
    QTest::keyClick(script, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), &map->GetBoardView());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), script);
    ExpectOneNamedControlReadsFocused("back in the script from the Story Map");

    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(100);
    EXPECT_EQ(QApplication::focusWidget(), script) << "showing the Navigator leaves the typing where it is";
    QTest::keyClick(script, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), Window().GetSearchField());
    QTest::keyClicks(Window().GetSearchField(), "lamp");
    QTest::keyClick(Window().GetSearchField(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), &map->GetBoardView()) << "after the Navigator, the Story Map";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), script);
    QTest::keyClick(script, Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), Window().GetSearchField());
    // Tab goes through the toolbar to the table.
    QStringList stops;
    while (QApplication::focusWidget() != Window().GetTableView() && stops.size() < 20) {
        QWidget* stop = QApplication::focusWidget();
        stops << stop->accessibleName();
        // What a screen reader hears of it holds that name: a drop-down list's accessible name is its entry, so the
        // name is its description.
        const QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(stop);
        EXPECT_TRUE(heard->text(QAccessible::Name) == stop->accessibleName() ||
                    heard->text(QAccessible::Description).contains(stop->accessibleName()))
            << stop->accessibleName().toStdString() << " reads as " << heard->text(QAccessible::Name).toStdString();
        QTest::keyClick(stop, Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), Window().GetTableView()) << stops.join(", ").toStdString();
    EXPECT_EQ(stops.back(), "Zoom level");
    // A double click on a row goes to its scene, where the writer types on.
    PXDynamicTable& table = *Window().GetTableView();
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(table.model()->index(0, 0)).center());
    EXPECT_EQ(QApplication::focusWidget(), script);
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
}

TEST_F(Navigator, AWordTypedInTheSearchAndEnterTakeTheScriptToItsSceneAndDownTakesTheKeysToTheRows) {
    Load({{kSceneHeadingElementName, "INT. ATTIC - NIGHT"},
          {kSceneHeadingElementName, "EXT. HARBOUR - DAY"},
          {kSceneHeadingElementName, "INT. FERRY - CONTINUOUS"}});
    QWidget* script = ShowWithTheKeys();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(100);
    ASSERT_EQ(SceneOfCaret(), 0);

    // Enter at once, before the search would apply the typing of its own accord.
    QTest::keyClick(script, Qt::Key_F6);
    QLineEdit& search = *Window().GetSearchField();
    ASSERT_EQ(QApplication::focusWidget(), &search);
    QTest::keyClicks(&search, "harbour");
    QTest::keyClick(&search, Qt::Key_Return);
    EXPECT_EQ(SceneOfCaret(), 1);
    EXPECT_EQ(QApplication::focusWidget(), script);

    QTest::keyClick(script, Qt::Key_F6);
    search.selectAll();
    QTest::keyClicks(&search, "ferry");
    QTest::keyClick(&search, Qt::Key_Down);
    PXDynamicTable& table = *Window().GetTableView();
    ASSERT_EQ(QApplication::focusWidget(), &table);
    EXPECT_EQ(table.GetTable().GetRowCount(), 1);
    EXPECT_EQ(table.currentIndex().row(), 0);
    QTest::keyClick(&table, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(SceneOfCaret(), 2);
    search.clear();
    Idle(400);
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
}

TEST_F(Navigator, EnterInTheSearchGoesToTheFirstRowKeptWhenTheSearchHidesTheChosenOne) {
    Load({{kSceneHeadingElementName, "EXT. HARBOUR - DAY"},
          {kSceneHeadingElementName, "INT. ATTIC - NIGHT"},
          {kSceneHeadingElementName, "EXT. HARBOUR - NIGHT"},
          {kSceneHeadingElementName, "INT. FERRY - NIGHT"},
          {kSceneHeadingElementName, "INT. CELLAR - DAY"}});
    QWidget* script = ShowWithTheKeys();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(100);
    // The ferry's row is chosen as the caret comes to its scene; the search leaves only the harbour's two.
    QTest::keyClick(script, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(script, Qt::Key_Up);
    Idle(400);
    ASSERT_EQ(SceneOfCaret(), 3);
    QTest::keyClick(script, Qt::Key_F6);
    QLineEdit& search = *Window().GetSearchField();
    ASSERT_EQ(QApplication::focusWidget(), &search);
    QTest::keyClicks(&search, "harbour");
    Idle(400);
    QTest::keyClick(&search, Qt::Key_Return);
    EXPECT_EQ(SceneOfCaret(), 0);
    search.clear();
    Idle(400);
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
}

TEST_F(Navigator, ASearchKeptForTheNextScriptThatHidesEveryRowSaysSo) {
    Load({{kSceneHeadingElementName, "INT. ATTIC - NIGHT"}, {kSceneHeadingElementName, "EXT. HARBOUR - DAY"}});
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(100);
    QLineEdit& search = *Window().GetSearchField();
    // Spaces and a hyphen, which the Search takes literally, are told as typed.
    QTest::keyClicks(&search, "harbour - day");
    Idle(400);
    ASSERT_EQ(Window().GetTableView()->GetTable().GetRowCount(), 1);
    EXPECT_EQ(Window().GetTableView()->GetHiddenByFilterNote(), "");

    // One Navigator serves every script: its Search goes on with the next.
    Load({{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"}, {kSceneHeadingElementName, "EXT. GARDEN - DAY"}});
    Idle(400);
    PXDynamicTable& table = *Window().GetTableView();
    EXPECT_EQ(search.text(), "harbour - day");
    ASSERT_EQ(table.GetTable().GetRowCount(), 0);
    EXPECT_EQ(table.GetHiddenByFilterNote(),
              "No row holds \u201Charbour - day\u201D. Clear the Search to see them all.");
    EXPECT_EQ(table.accessibleDescription(), table.GetHiddenByFilterNote());
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle(100);
        if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
            App().GetMainFrame().grab().save(folder + "/Navigator - search hides every row - " + theme + ".png");
    }

    search.clear();
    Idle(400);
    EXPECT_EQ(table.GetTable().GetRowCount(), 2);
    EXPECT_EQ(table.GetHiddenByFilterNote(), "");
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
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

TEST_F(Navigator, FocusModePutsTheNavigatorAwayAndBringsItBackUnlessTheWriterSetItMeanwhile) {
    Load({{kSceneHeadingElementName, "INT. LIGHTHOUSE - NIGHT"}, {kActionElementName, "The lamp turns."}});
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(100);
    ASSERT_TRUE(Window().IsVisible());

    Press(Qt::Key_F11);
    Idle(50);
    EXPECT_FALSE(Window().IsVisible());
    Press(Qt::Key_F11);
    Idle(50);
    EXPECT_TRUE(Window().IsVisible());

    Press(Qt::Key_F11);
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(50);
    ASSERT_TRUE(Window().IsVisible());
    Press(Qt::Key_Escape);
    Idle(50);
    EXPECT_TRUE(Window().IsVisible()) << "shown by the writer in focus mode, it stays";
}

TEST_F(Navigator, TheShowHideCommandPutsTheNavigatorAwayAndBackAndRemembersWhich) {
    Load({{kSceneHeadingElementName, "INT. LIGHTHOUSE - NIGHT"}, {kActionElementName, "The lamp turns."}});
    ASSERT_TRUE(Run(CommandId::ShowSceneNavigator));
    Idle(50);
    ASSERT_TRUE(Window().IsVisible());
    for (const bool shown : {false, true}) {
        ASSERT_TRUE(Run(CommandId::ShowHideNavigator));
        Idle(50);
        EXPECT_EQ(Window().IsVisible(), shown);
        EXPECT_EQ(PWPreference().Get(PWNavigatorPalette::kVisibleKey, !shown), shown);
    }
    EXPECT_EQ(Window().GetDynamic()->GetTable()->GetRowCount(), 1);
}

TEST_F(Navigator, HidingTheNavigatorWithTheKeysInItGivesThemBackToTheScript) {
    Load({{kSceneHeadingElementName, "INT. LIGHTHOUSE - NIGHT"}, {kActionElementName, "The lamp turns."}});
    QWidget* script = ShowWithTheKeys();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(Run(CommandId::ShowSceneNavigator));
    Idle(50);
    Window().GetTableView()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Window().GetTableView());
    ASSERT_TRUE(Run(CommandId::ShowHideNavigator));
    Idle(50);
    ASSERT_FALSE(Window().IsVisible());
    EXPECT_EQ(QApplication::focusWidget(), script);

    // Hidden from the script, the keys stay there.
    ASSERT_TRUE(Run(CommandId::ShowHideNavigator));
    Idle(50);
    ASSERT_EQ(QApplication::focusWidget(), script);
    ASSERT_TRUE(Run(CommandId::ShowHideNavigator));
    Idle(50);
    EXPECT_EQ(QApplication::focusWidget(), script);
}

TEST_F(Navigator, TheHeightTheWriterGivesTheTableIsKeptAndComesBackWhenTheNavigatorReopens) {
    Load({{kSceneHeadingElementName, "INT. LIGHTHOUSE - NIGHT"}, {kActionElementName, "The lamp turns."}});
    QMainWindow& frame = App().GetMainFrame();
    frame.resize(1000, 900);
    frame.show();
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Window().ShowTagsPane(true);
    Idle(100);
    auto* splitter = Window().GetController().GetDock()->findChild<QSplitter*>();
    ASSERT_TRUE(splitter && splitter->count() == 2 && splitter->isVisible());

    // The writer drags the bar between the table and the tags down by 60 pixels.
    QSplitterHandle* bar = splitter->handle(1);
    const int before = splitter->sizes().value(0);
    const QPoint grip(bar->width() / 2, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, grip + QPoint(0, 60));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, 60));
    const int moved = splitter->sizes().value(0);
    ASSERT_NE(moved, before);
    EXPECT_EQ(PWNavigatorWindow::LoadSplitterPosition(), moved);

    // Put away, the window changing size meanwhile, and shown again as at the next start.
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(50);
    Window().ShowTagsPane(false);
    Window().ShowTagsPane(true);
    frame.resize(1000, 1000);
    Idle(50);
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(100);
    splitter = Window().GetController().GetDock()->findChild<QSplitter*>();
    ASSERT_TRUE(splitter && splitter->count() == 2);
    EXPECT_EQ(splitter->sizes().value(0), moved);
    frame.resize(1000, 1100);
    Idle(50);
    EXPECT_EQ(splitter->sizes().value(0), moved) << "the tags take what a taller window gives";
}

// Of a window as wide as half a large screen, or of a whole one at twice the scale.
TEST_F(Navigator, TheScenesFirstColumnsShowWholeUpToTheirTitles) {
    Load({{kSceneHeadingElementName, "INT. LIGHTHOUSE - KITCHEN - NIGHT"}, {kActionElementName, "The lamp turns."}});
    QWidget& frame = App().GetMainFrame();
    frame.resize(1600, 900);
    frame.show();
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(300);
    PXDynamicTable* view = Window().GetTableView();
    ASSERT_NE(view, nullptr);
    const QHeaderView& header = *view->horizontalHeader();
    PWDynamicTable& table = *Window().GetDynamic()->GetTable();
    for (const auto& [title, width] :
         {std::pair("Order", 65), std::pair("Page", 60), std::pair("Script", 250), std::pair("Title", 100)}) {
        const int column = table.GetColumnIndex(title);
        ASSERT_GE(column, 0) << title;
        EXPECT_EQ(header.sectionSize(column), width) << title;
        EXPECT_LE(header.sectionViewportPosition(column) + header.sectionSize(column), view->viewport()->width())
            << title;
    }
    // The script keeps most of the window.
    EXPECT_LE(Window().GetController().GetDock()->width(), frame.width() / 2);
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle(100);
        if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
            frame.grab().save(folder + "/Navigator columns - " + theme + " - ratio " +
                              QString::number(frame.devicePixelRatioF()) + ".png");
    }
}

/// A script of a few scenes in which each character speaks in some.
Paragraphs GeneratedScript() {
    const char* locations[] = {"KITCHEN", "HARBOUR", "ATTIC", "GARDEN", "STATION", "CELLAR"};
    const char* people[] = {"MARA", "TOM", "IVY \"JAY\"", "RENÉ"};
    Paragraphs paragraphs;
    for (int scene = 0; scene < 6; ++scene) {
        paragraphs.push_back({kSceneHeadingElementName, std::string(scene % 2 ? "EXT. " : "INT. ") + locations[scene] +
                                                            (scene % 3 ? " - DAY" : " - NIGHT")});
        paragraphs.push_back({kActionElementName, "Rain, and \"quiet\"."});
        for (int line = 0; line <= scene % 3; ++line) {
            paragraphs.push_back({kCharacterElementName, people[(scene + line) % 4]});
            paragraphs.push_back({kDialogueElementName, "Well."});
        }
    }
    return paragraphs;
}

TEST_F(Navigator, AWriterSortsFiltersEditsACharacterAndExportsTheTables) {
    Load(GeneratedScript());
    savePaths.push_back(folder.Path("Harbour.pwx"));
    ASSERT_TRUE(Run(CommandId::SaveAs));

    // Scenes: sorted by Location from the Columns panel, twice to reverse, then filtered by a word.
    ASSERT_TRUE(Run(CommandId::ShowSceneNavigator));
    Idle(300);
    PXColumnsPanel& columns = *Window().GetColumnsPanel();
    Window().ShowColumnsPanel(true);
    PWDynamicTable* scenes = &*Window().GetDynamic()->GetTable();
    columns.FindItem("Location")->setCheckState(0, Qt::Unchecked);
    ASSERT_FALSE(scenes->IsColumnShown("Location"));
    columns.FindItem("Location")->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(scenes->IsColumnShown("Location"));
    const int location = scenes->GetColumnIndex("Location");
    Window().GetTableView()->SortByColumn(location);
    EXPECT_EQ(scenes->GetCell(0, "Location").text.GetText(), "ATTIC");
    Window().GetTableView()->SortByColumn(location);
    EXPECT_EQ(scenes->GetCell(0, "Location").text.GetText(), "STATION");
    // The search filters the rows once the typing pauses, which a busy machine draws out.
    const auto idleUntilRows = [&](int rows) {
        for (int round = 0; round < 250 && scenes->GetRowCount() != rows; ++round)
            Idle(20);
    };
    Window().GetSearchField()->setText("harbour");
    idleUntilRows(1);
    ASSERT_EQ(scenes->GetRowCount(), 1);
    scenes->DoubleClick(0, 0);
    Idle(100);
    const PWRange harbour = Document().GetScript()->GetScene(1).GetRange();
    const int caret = PWDisplayMgr::GetInstance()->GetActiveTextDisplay()->GetSelection().start;
    EXPECT_TRUE(caret >= harbour.start && caret < harbour.end) << caret;
    Window().GetSearchField()->clear();
    idleUntilRows(6);
    EXPECT_EQ(scenes->GetRowCount(), 6);
    // The panes under the scenes table, as they look.
    for (const bool tags : {true, false}) {
        if (tags)
            Window().ShowTagsPane(true);
        else
            Window().ShowCastList(true);
        Idle(100);
        ASSERT_NE(Window().GetCurrentController(), nullptr);
        if (const QString pictures = qEnvironmentVariable("PENWICK_PICTURES"); !pictures.isEmpty()) {
            for (const char* theme : {PWThemeIdConstants::kNightMode, PWThemeIdConstants::kFileMode}) {
                PWThemeCommand(theme).Execute();
                Idle(100);
                App().GetMainFrame().grab().save(pictures + (tags ? "/Navigator tags - " : "/Navigator cast - ") +
                                                 theme + ".png");
            }
        }
    }
    Window().ShowCastList(false);
    savePaths.push_back(folder.Path("Scenes.csv"));
    ASSERT_TRUE(Window().ExportTable());
    const std::string scenesCSV = folder.Read("Scenes.csv");
    EXPECT_EQ(scenesCSV.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_THAT(scenesCSV,
                testing::HasSubstr("\"Order\",\"Page\",\"Script\",\"Title\",\"Color\",\"Intro\",\"Time\","
                                   "\"Scene #\",\"Length\",\"Location\"\r\n\"5\",\"1\",\"INT. STATION - DAY\""));

    // Characters: a trait added from the Columns panel, MARA made the lead, TOM renamed.
    ASSERT_TRUE(Run(CommandId::ShowCharacterNavigator));
    Idle(300);
    PWDynamicTable& characters = *Window().GetDynamic()->GetTable();
    ASSERT_EQ(characters.GetTableID(), "Char");
    columns.AddEntry();
    columns.RenameEntry(columns.FindItem("New Trait "), "Role");
    columns.FindItem("Role ")->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(characters.IsColumnShown("Role "));
    QAbstractItemModel& model = *Window().GetTableView()->model();
    const int mara = characters.FindRowByKey("MARA");
    ASSERT_GE(mara, 0);
    EXPECT_TRUE(model.setData(model.index(mara, characters.GetColumnIndex("Role ")), QString("Lead"), Qt::EditRole));
    dialogs->answers = {DialogResponse::OK};
    const int tom = characters.FindRowByKey("TOM");
    EXPECT_TRUE(
        model.setData(model.index(tom, characters.GetColumnIndex("Character")), QString("TOMAS"), Qt::EditRole));
    Idle(100);
    EXPECT_GE(characters.FindRowByKey("TOMAS"), 0);
    EXPECT_EQ(characters.FindRowByKey("TOM"), -1);
    EXPECT_THAT(Dump(), testing::Contains(Paragraph{kCharacterElementName, "TOMAS"}));
    // A character without a highlight keeps the unset colour, which reads as nothing rather than as its code.
    const QModelIndex highlight = model.index(mara, characters.GetColumnIndex("Highlight Color"));
    EXPECT_EQ(characters.GetCell(mara, "Highlight Color").text.GetText(),
              PWColorUtils::GetHEXStringFromColor(PWColor::kUnset));
    for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
        EXPECT_EQ(model.data(highlight, role).toString(), QString()) << role;
    EXPECT_FALSE(model.data(highlight, Qt::DecorationRole).isValid());
    savePaths.push_back(folder.Path("Characters.csv"));
    ASSERT_TRUE(Window().ExportTable());
    const std::string charactersCSV = folder.Read("Characters.csv");
    EXPECT_THAT(
        charactersCSV,
        testing::HasSubstr("\"Character\",\"Highlight Color\",\"Highlight Dialogues\",\"Voice\",\"Role \"\r\n"));
    EXPECT_THAT(charactersCSV, testing::HasSubstr("\"IVY \"\"JAY\"\"\","));
    EXPECT_THAT(charactersCSV, testing::HasSubstr("\"MARA\",\"\",\"0\",\"\",\"Lead\"\r\n"));
    EXPECT_THAT(charactersCSV, testing::HasSubstr("\"RENÉ\""));

    Window().ShowColumnsPanel(false);
    Window().ShowInclusivity(true);
    ASSERT_NE(Window().GetInclusivityPane(), nullptr);
    // However narrow the dock, the three charts lie side by side or above each other within the pane, never over
    // each other.
    Idle(100);
    const PXInclusivityPane& pane = *Window().GetInclusivityPane();
    for (unsigned index = 0; index < 3; ++index) {
        const QRect chart(pane.GetChart(index)->mapTo(&pane, QPoint(0, 0)), pane.GetChart(index)->size());
        EXPECT_TRUE(pane.rect().contains(chart)) << index;
        EXPECT_GE(chart.width(), 60) << index;
        for (unsigned other = index + 1; other < 3; ++other)
            EXPECT_FALSE(
                chart.intersects(QRect(pane.GetChart(other)->mapTo(&pane, QPoint(0, 0)), pane.GetChart(other)->size())))
                << index << " and " << other;
    }
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle(100);
        if (const QString pictures = qEnvironmentVariable("PENWICK_PICTURES"); !pictures.isEmpty())
            App().GetMainFrame().grab().save(pictures + "/Navigator characters - " + theme + ".png");
    }
    PWThemeCommand(PWThemeIdConstants::kFileMode).Execute();

    // Closing asks to save; the file read again has MARA's role.
    ASSERT_TRUE(Document().IsModified());
    dialogs->threeButtonAnswers = {PW3BttnResult::First};
    const int open = Tabs().count();
    Run(CommandId::Close);
    EXPECT_EQ(dialogs->threeButtonMessages.size(), 1U);
    ASSERT_EQ(Tabs().count(), open - 1);
    App().OpenDocument(PWFileSpec(folder.Path("Harbour.pwx")));
    Idle(100);
    EXPECT_EQ(Tabs().tabText(Tabs().currentIndex()).toStdString(), "Harbour");
    EXPECT_EQ(Document().GetScript()->GetTraitManager().GetTraitValue("MARA", "Role"), "Lead");
}

} // namespace

namespace {

/// Presses the key where the keyboard is, as a writer does; the control that has it then.
QWidget* PressOn(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
    return QApplication::focusWidget();
}

QString NameOf(const QWidget* widget) {
    return widget ? widget->accessibleName() : QStringLiteral("(none)");
}

TEST_F(Navigator, TabWalksTheNavigatorInTheOrderOfTheScreenAndRoundAndF6LeavesItFromAnyControl) {
    Load(GeneratedScript());
    QWidget* script = ShowWithTheKeys();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(Run(CommandId::ShowCharacterNavigator));
    Idle(300);
    Window().ShowColumnsPanel(true);
    Window().ShowInclusivity(true);
    Idle(100);
    PXDynamicTable* table = Window().GetTableView();
    QTreeWidget* columns = Window().GetColumnsPanel()->GetTree();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(Window().GetInclusivityPane(), nullptr);

    // From the tabs round to them again: Tab to the table, where Tab moves between cells and Ctrl+Tab goes on.
    Window().GetTabBar()->setFocus(Qt::OtherFocusReason);
    std::vector<QWidget*> forward{QApplication::focusWidget()};
    for (int stop = 0; stop < 40; ++stop) {
        const bool inTable = QApplication::focusWidget() == table;
        QWidget* now = PressOn(Qt::Key_Tab, inTable ? Qt::ControlModifier : Qt::NoModifier);
        if (now == Window().GetTabBar())
            break;
        forward.push_back(now);
    }
    QStringList names;
    for (const QWidget* stop : forward)
        names << NameOf(stop);
    const std::string walked = names.join(", ").toStdString();
    ASSERT_EQ(QApplication::focusWidget(), Window().GetTabBar()) << "Tab did not come round: " << walked;
    const auto place = [&](const QWidget* widget) { return std::ranges::find(forward, widget) - forward.begin(); };
    const auto end = static_cast<std::ptrdiff_t>(forward.size());
    std::vector<std::ptrdiff_t> order;
    for (const QWidget* widget : std::initializer_list<const QWidget*>{Window().GetTabBar(), Window().GetSearchField(),
                                                                       Window().GetZoomSlider(), columns, table})
        order.push_back(place(widget));
    EXPECT_TRUE(std::ranges::is_sorted(order) && order.back() < end) << walked;
    EXPECT_TRUE(Window().GetInclusivityPane()->isAncestorOf(forward.back())) << "the pane under the table comes last";
    for (const QWidget* stop : forward)
        EXPECT_TRUE(Window().GetController().GetDock()->isAncestorOf(stop)) << walked;

    // Shift+Tab walks the same way back, from the tabs round to the pane and on, and Ctrl+Shift+Tab from the table.
    std::vector<QWidget*> backward;
    for (std::size_t stop = 0; stop < forward.size(); ++stop) {
        const bool inTable = QApplication::focusWidget() == table;
        backward.push_back(
            PressOn(Qt::Key_Backtab, inTable ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ShiftModifier));
    }
    std::ranges::reverse(backward);
    EXPECT_EQ(backward, forward) << walked;

    // Tab in the table moves between its cells; F6 leaves the Navigator from the table, the columns list and the tabs.
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(table->model()->index(0, 0));
    EXPECT_EQ(PressOn(Qt::Key_Tab), table);
    EXPECT_EQ(table->currentIndex().column(), 1);
    for (QWidget* from : std::initializer_list<QWidget*>{table, columns, Window().GetTabBar()}) {
        from->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), from);
        // To the Story Map above the script, which shows, and on to the script.
        const QWidget* left = PressOn(Qt::Key_F6);
        EXPECT_FALSE(Window().GetController().GetDock()->isAncestorOf(left)) << NameOf(from).toStdString();
        EXPECT_EQ(PressOn(Qt::Key_F6), script) << NameOf(from).toStdString();
    }
}

} // namespace

namespace {

TEST_F(Navigator, TheMenusEditingCommandsWorkInTheNavigatorsFieldBeingEditedAndInTheScriptOnceTheKeysAreBack) {
    const Paragraphs script{{kSceneHeadingElementName, "INT. LIGHTHOUSE - NIGHT"},
                            {kActionElementName, "The lamp turns."}};
    Load(script);
    ASSERT_NE(ShowWithTheKeys(), nullptr);
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(100);
    const PWSPText& text = *Document().GetScriptText();
    const PWRange caret = text.GetSelectionOffsets();

    QLineEdit& search = *Window().GetSearchField();
    search.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&search, "lamp");
    search.setSelection(1, 2);
    ASSERT_TRUE(Run(CommandId::SelectAll));
    EXPECT_EQ(search.selectedText(), "lamp");
    QApplication::clipboard()->setText("before");
    ASSERT_TRUE(Run(CommandId::Copy));
    EXPECT_EQ(QApplication::clipboard()->text(), "lamp");
    ASSERT_TRUE(Run(CommandId::Cut));
    EXPECT_EQ(search.text(), "");
    EXPECT_FALSE(Run(CommandId::Copy)) << "nothing is selected in the field";
    ASSERT_TRUE(Run(CommandId::Paste));
    ASSERT_TRUE(Run(CommandId::Paste));
    EXPECT_EQ(search.text(), "lamplamp");
    ASSERT_TRUE(Run(CommandId::Undo));
    EXPECT_EQ(search.text(), "lamp");
    // A list that pops up over the field, and takes the keys while it shows, leaves the commands with the field.
    QWidget popup(&App().GetMainFrame(), Qt::Popup);
    auto* choices = new QLineEdit(&popup);
    popup.move(search.mapToGlobal(QPoint()));
    popup.show();
    choices->setFocus(Qt::PopupFocusReason);
    Idle(50);
    EXPECT_EQ(GetFocusedEditTarget(), &search);
    popup.close();
    Idle(50);
    search.selectAll();
    ASSERT_TRUE(Run(CommandId::Clear));
    EXPECT_EQ(search.text(), "");
    EXPECT_EQ(Dump(), script);
    EXPECT_EQ(text.GetSelectionOffsets(), caret);

    // A cell of the table that is being edited takes them the same way.
    PXDynamicTable& table = *Window().GetTableView();
    int titleColumn = 0;
    while (table.model()->headerData(titleColumn, Qt::Horizontal).toString() != "Title")
        ASSERT_LT(++titleColumn, table.model()->columnCount());
    table.setFocus(Qt::OtherFocusReason);
    table.edit(table.model()->index(0, titleColumn));
    Idle(50);
    QWidget* cell = QApplication::focusWidget();
    ASSERT_TRUE(cell && table.isAncestorOf(cell));
    QTest::keyClicks(cell, "Storm");
    ASSERT_TRUE(Run(CommandId::SelectAll));
    ASSERT_TRUE(Run(CommandId::Copy));
    EXPECT_EQ(QApplication::clipboard()->text(), "Storm");
    EXPECT_EQ(text.GetSelectionOffsets(), caret);

    // Back in the script, they are the script's again.
    Editor().setFocus(Qt::OtherFocusReason);
    Idle(50);
    ASSERT_TRUE(Run(CommandId::SelectAll));
    EXPECT_EQ(text.GetSelectionOffsets(), text.GetWholeRange());
}

TEST_F(Navigator, ABeatColouredOnTheBeatBoardColoursItsParagraphsRowUntilUndone) {
    Load({{"Scene Heading", "INT. DOCK - NIGHT"}, {"Outline 2", "They meet"}, {"Action", "Rain."}});
    PWScript& script = *Document().GetScript();
    PWSPText& text = *Document().GetScriptText();
    // Outline paragraphs have rows of their own while they are hidden in the script.
    text.SetShowHiddenText(false);
    const auto board =
        std::dynamic_pointer_cast<PWBeatDisplayBoard>(script.GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    ASSERT_NE(board, nullptr);
    const auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
    beat->FindValue(attributes::kTitle)->Set("Meet");
    beat->FindValue(attributes::kColor)->Set(PWColorUtils::GetColorFromHEXString("#FFFF00000000"));
    script.ApplyListChangesToBoard(board->GetListID(), beat);
    // Filed in the board's list, the beat gets its card as the board makes one.
    if (!board->GetItem(beat->GetUUID()))
        (void)board->CreateItemForListItem(beat, nullptr);
    ASSERT_EQ(beat->GetBoardIds().size(), 1U) << "the board shows the beat";
    const int paragraph = text.GetParagraphRange(text.GetParagraphRange(0).end + 1).start;
    text.GetParagraphRuns().CreateRun(PWTextPosition(paragraph)).AddLink(beat->GetUUID());

    ASSERT_TRUE(Run(CommandId::ShowSceneNavigator));
    Idle(300);
    PWDynamicTable& scenes = *Window().GetDynamic()->GetTable();
    const auto shownColor = [&] {
        const int row = scenes.GetDelegate()->FindRowForOffset(scenes, paragraph);
        return row < 0 ? std::string("(no row)") : scenes.GetCell(row, "Color").text.GetText();
    };
    EXPECT_EQ(shownColor(), "#FFFF00000000");
    // As the board's colour menu does for the beat, as one undo step.
    board->SetListItemColor(beat->GetUUID(), PWColorUtils::GetColorFromHEXString("#0000FFFF0000"), 1);
    Idle(100);
    EXPECT_EQ(shownColor(), "#0000FFFF0000");
    ASSERT_TRUE(Run(CommandId::Undo));
    Idle(100);
    EXPECT_EQ(shownColor(), "#FFFF00000000");
}

TEST_F(Navigator, UndoAndRedoOfACellEditedInTheScenesTableShowInTheTable) {
    Load({{"Scene Heading", "INT. DOCK - NIGHT"}, {"Action", "Rain."}, {"Scene Heading", "EXT. PIER - DAY"}});
    ASSERT_TRUE(Run(CommandId::ShowSceneNavigator));
    Idle(300);
    Window().ShowColumnsPanel(true);
    Window().GetColumnsPanel()->FindItem("Summary")->setCheckState(0, Qt::Checked);
    Window().ShowColumnsPanel(false);
    PWDynamicTable& scenes = *Window().GetDynamic()->GetTable();
    ASSERT_TRUE(scenes.IsColumnShown("Summary"));
    QAbstractItemModel& model = *Window().GetTableView()->model();
    // Each kind of edit that the script keeps beside the text rather than in it.
    const std::string color = scenes.GetCellChoices("Color").at(2).GetText();
    for (const auto& [column, edited] : {std::pair<std::string, std::string>{"Title", "Arrival"},
                                         {"Summary", "They meet."},
                                         {"Color", color}}) {
        const std::string before = scenes.GetCell(1, column).text.GetText();
        ASSERT_TRUE(model.setData(model.index(1, scenes.GetColumnIndex(column)), QString::fromStdString(edited),
                                  Qt::EditRole));
        Idle(100);
        EXPECT_EQ(scenes.GetCell(1, column).text.GetText(), edited) << column;
        ASSERT_TRUE(Run(CommandId::Undo));
        Idle(100);
        EXPECT_EQ(scenes.GetCell(1, column).text.GetText(), before) << column;
        ASSERT_TRUE(Run(CommandId::Redo));
        Idle(100);
        EXPECT_EQ(scenes.GetCell(1, column).text.GetText(), edited) << column;
    }
}

} // namespace
