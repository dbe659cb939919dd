#include "navigator/delegates/PWSceneDynamicTableDelegate.h"

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWNavigatorMessages.h"
#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "script/PWScript.h"
#include "script/cast/PWCastList.h"
#include "script/elements/ElementType.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tables/keys/ScriptStrings.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/navigator/support/TableTexts.h"
#include "tests/navigator/support/TestTableHost.h"
#include "tests/panes/support/ScenePaneFixture.h"
#include "text/undo/PWUndoRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Row = PWTableTypes::Row;
using Cell = PWTableTypes::Cell;

/// A row's cells as a screen shows them, without the key that the table finds it by.
using Shown = std::map<std::string, std::tuple<std::string, float, int>>;

std::vector<Shown> Snapshot(const PWDynamicTable& table) {
    std::vector<Shown> rows;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        Shown cells;
        for (const auto& [column, cell] : table.GetRow(row).GetCells())
            cells[column] = {cell.text.GetText(), cell.value, cell.indent};
        rows.push_back(std::move(cells));
    }
    return rows;
}

/// Writes down the rows that it makes, and those that a table takes from it whole.
class CountingSceneDelegate : public PWSceneDynamicTableDelegate {
public:
    [[nodiscard]] Row MakeRow(int index, PWScript* script, PWDynamicTable& table, bool forExport) override {
        made.push_back(index);
        return PWSceneDynamicTableDelegate::MakeRow(index, script, table, forExport);
    }
    [[nodiscard]] PWTableRowSet::SharedRow MakeSharedRow(int index, PWScript* script, PWDynamicTable& table) override {
        made.push_back(index);
        return PWSceneDynamicTableDelegate::MakeSharedRow(index, script, table);
    }
    [[nodiscard]] Row BuildRowData(const PWSceneRows::Entry& entry, PWScript& script, PWDynamicTable& table,
                                   bool forExport, SearchTexts& searched) override {
        made.push_back(entry.record.index);
        return PWSceneDynamicTableDelegate::BuildRowData(entry, script, table, forExport, searched);
    }

    std::vector<int> made;
};

class SceneTableTest : public NavigatorTest {
protected:
    SceneTableTest() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"},
                        {kActionElementName, "Coffee."},
                        {kSceneHeadingElementName, "EXT. DAYTONA - DAY"},
                        {kActionElementName, "Sand."},
                        {kNewActElementName, "ACT TWO"},
                        {kSceneHeadingElementName, "INT. HALL - DAY"},
                        {kCharacterElementName, "ANNA"},
                        {kDialogueElementName, "Hello."}});
        table = MakeTable();
    }

    [[nodiscard]] std::unique_ptr<PWDynamicTable> MakeTable(const std::vector<std::string>& filters = {},
                                                            const std::string& sort = "Order", bool ascending = true) {
        auto made = std::make_unique<PWDynamicTable>("Sc", std::make_unique<PWSceneDynamicTableDelegate>());
        made->SetHost(&host);
        made->InitializeColumns();
        made->SetSortAscending(sort, ascending);
        made->ReloadRows();
        if (!filters.empty() && !made->SetFilters(filters))
            made->ReloadRows();
        return made;
    }
    [[nodiscard]] PWSceneDynamicTableDelegate& Delegate() {
        return static_cast<PWSceneDynamicTableDelegate&>(*table->GetDelegate());
    }
    /// As the table's binding hands it a change, once the program is idle.
    void Tell(std::string_view name, std::string data) {
        const PWGenericMessage message(name, std::move(data));
        table->HandleNotification(PWNotification(&message));
    }
    /// What the script tells once an edit has settled: where, and then that the pages are laid out again; and the
    /// writer's pause, after which the table reads the pages again.
    void TellEdited() {
        Tell(notifications::kTextUpdatedRange, std::to_string(Text().GetSelectionOffsets().end));
        Tell(notifications::kBufferedDocumentWasPaginated, "0");
        scheduler.Advance(PWSceneDynamicTableDelegate::kPagesRereadAfterIdle);
    }

    TestTableHost host;
    std::unique_ptr<PWDynamicTable> table;
};

TEST_F(SceneTableTest, RowsShowTheScenesAndActsInScriptOrderWithTheirHeadingsParts) {
    ASSERT_EQ(table->GetRowCount(), 4);
    EXPECT_EQ(ColumnTexts(*table, "Order"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(ColumnTexts(*table, "Intro"), (std::vector<std::string>{"INT", "EXT", "", "INT"}));
    EXPECT_EQ(ColumnTexts(*table, "Location"), (std::vector<std::string>{"KITCHEN", "DAYTONA", "", "HALL"}));
    EXPECT_EQ(ColumnTexts(*table, "Time"), (std::vector<std::string>{"NIGHT", "DAY", "", "DAY"}));
    EXPECT_EQ(ColumnTexts(*table, "Script")[2], "ACT TWO");
    EXPECT_EQ(Delegate().GetRowKind(*table, 2), static_cast<int>(PWNavigatorParagraph::Kind::NewAct));
    EXPECT_EQ(Delegate().FindRowForOffset(*table, OffsetOf("Sand")), 1);
    EXPECT_EQ(Delegate().FindRowForOffset(*table, 0), 0);
}

TEST_F(SceneTableTest, AnOmittedScenesRowReadsAsItsHeadingShows) {
    {
        const PWUndoRecorder step(Text(), undokinds::kOmitScene);
        Script().GetScene(1).Omit();
    }
    table = MakeTable();
    EXPECT_EQ(ColumnTexts(*table, "Script")[1], strings::kOmittedSceneText.GetString());
}

TEST_F(SceneTableTest, ScenesAndOffsetsAreFoundAsDisplayRowsUnderAnySortAndFilter) {
    table->SetSortAscending("Location", false);
    ASSERT_EQ(ColumnTexts(*table, "Location"), (std::vector<std::string>{"KITCHEN", "HALL", "DAYTONA", ""}));
    const PWSelectSceneMessage first(0);
    EXPECT_EQ(Delegate().GetRowToSelect(*table, PWNotification(&first), &Pane()), 0);
    const PWSelectSceneMessage last(2);
    EXPECT_EQ(Delegate().GetRowToSelect(*table, PWNotification(&last), &Pane()), 1);
    EXPECT_EQ(Delegate().FindRowForOffset(*table, OffsetOf("Sand")), 2);
    EXPECT_EQ(Delegate().GetRowKind(*table, 3), static_cast<int>(PWNavigatorParagraph::Kind::NewAct));

    table = MakeTable({"day"});
    EXPECT_EQ(Delegate().FindRowForOffset(*table, OffsetOf("Coffee")), -1) << "the kitchen at night is filtered out";
    EXPECT_EQ(Delegate().FindRowForOffset(*table, OffsetOf("Hello")), 1);
}

TEST_F(SceneTableTest, SortsWithTiesInScriptOrderAndKeepsRowsOfEqualLength) {
    table->SetSortAscending("Time", true);
    EXPECT_EQ(ColumnTexts(*table, "Order"), (std::vector<std::string>{"3", "2", "4", "1"}))
        << "the act has no time; the two days stay in script order";
    table->SetSortAscending("Length", false);
    EXPECT_EQ(table->GetRowCount(), 4) << "rows of the same length are all kept";
    table->SetSortAscending("Page", true);
    EXPECT_EQ(ColumnTexts(*table, "Order"), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(SceneTableTest, SortingTheTableWholeOrdersAsRowsAddedOneByOne) {
    // Added one by one, rows take their places by CompareRows; sorting whole reads each row's keys once.
    Text().SetSelection(PWRangeSpec(OffsetOf("Sand")));
    Text().SetText("Sand, and more sand, and a long way down the beach.\r", PWSelectionRangeSpec());
    Script().UpdateSceneList();
    std::vector<std::string> columns = PWSceneDynamicTableDelegate::GetStandardColumnNames();
    columns.emplace_back();
    for (const std::string& column : columns) {
        for (const bool ascending : {true, false}) {
            table = MakeTable();
            table->SetSortAscending(column, ascending);
            const std::unique_ptr<PWDynamicTable> added = MakeTable({}, column, ascending);
            EXPECT_EQ(Snapshot(*table), Snapshot(*added)) << column << (ascending ? " ascending" : " descending");
            EXPECT_EQ(table->GetRowCount(), 4);
        }
    }
}

TEST_F(SceneTableTest, SortingWholeFoldsCaseBeyondAsciiAsRowsAddedOneByOne) {
    OpenParagraphs({{kSceneHeadingElementName, "INT. éCOLE - DAY"},
                    {kSceneHeadingElementName, "INT. Zoo - DAY"},
                    {kSceneHeadingElementName, "INT. ÉCOLE - NIGHT"},
                    {kSceneHeadingElementName, "INT. eagle - DAY"},
                    {kSceneHeadingElementName, "INT. STRAßE - DAY"},
                    {kSceneHeadingElementName, "INT. strasse - DAY"},
                    {kSceneHeadingElementName, "INT. Ecole - DAY"}});
    for (const bool ascending : {true, false}) {
        table = MakeTable();
        table->SetSortAscending("Location", ascending);
        EXPECT_EQ(Snapshot(*table), Snapshot(*MakeTable({}, "Location", ascending)));
    }
    EXPECT_EQ(ColumnTexts(*table, "Order").size(), 7U);
}

TEST_F(SceneTableTest, FiltersMatchShownColumnsOnlyAndNeverAcrossTwo) {
    const struct {
        std::vector<std::string> filters;
        std::vector<std::string> orders;
    } cases[] = {
        {{"int"}, {"1", "4"}},   {{"kitchen", "night"}, {"1"}}, {{"NIGHT\\x1BINT"}, {}},
        {{"KITCHEN NIGHT"}, {}}, {{"act two"}, {"3"}},          {{"("}, {}},
    };
    for (const auto& each : cases) {
        table = MakeTable(each.filters);
        EXPECT_EQ(ColumnTexts(*table, "Order"), each.orders) << each.filters.front();
    }
}

TEST_F(SceneTableTest, EditingAPartRebuildsTheHeadingAndLearnsTheLocation) {
    const int before = document->GetUndoCount();
    table->SetCellText(0, "Location", PWAttributedString(std::string("HALLWAY")));
    EXPECT_EQ(Script().GetScene(0).GetHeadingText(), "INT. HALLWAY - NIGHT");
    EXPECT_EQ(document->GetUndoCount(), before + 1);
    const auto locations = Text().GetData().GetNames(TypewiseKind::Locations);
    EXPECT_NE(std::ranges::find(locations, "HALLWAY"), locations.end());
    EXPECT_EQ(table->GetRow(0).GetColumnDataByColumnTitle("Location").GetText(), "HALLWAY");

    table->SetCellText(0, "Intro", PWAttributedString(std::string()));
    table->SetCellText(0, "Location", PWAttributedString(std::string()));
    EXPECT_EQ(Script().GetScene(0).GetHeadingText(), "- NIGHT");

    const int steps = document->GetUndoCount();
    table->SetCellText(1, "Title", Script().GetScene(1).GetAttributedTitle());
    EXPECT_EQ(document->GetUndoCount(), steps) << "the same title again is no change";
    table->SetCellText(1, "Title", PWAttributedString(std::string("Arrival")));
    EXPECT_EQ(Script().GetScene(1).GetTitle(), "Arrival");
    EXPECT_EQ(document->GetUndoCount(), steps + 1);
}

TEST_F(SceneTableTest, ACharacterColumnShowsWhoSpeaksAndItsCellAddsOrRemovesOneWhoDoesNot) {
    PWDynamicTable::Columns columns = table->GetColumns();
    columns.push_back({"ANNA", PWAlignment::Center, PWTableTypes::Column::DataType::Character, 0});
    table->SetColumns(columns);
    table->ReloadRows();
    EXPECT_EQ(table->GetRow(3).GetNumericValueByColumnTitle("ANNA"), PWSceneDynamicTableDelegate::kSpeaking);
    EXPECT_EQ(table->GetRow(0).GetNumericValueByColumnTitle("ANNA"), PWSceneDynamicTableDelegate::kAbsent);
    EXPECT_EQ(Delegate().GetCellText(*table, table->GetRow(0).GetCellByID("ANNA")),
              "Include non-speaking character instance in cast list and reports");

    table->SetCellNumber(0, "ANNA", PWSceneDynamicTableDelegate::kNotSpeaking);
    EXPECT_TRUE(Script().GetScene(0).GetNonSpeakingCast().Contains("ANNA"));
    table->SetCellNumber(0, "ANNA", 9.0F);
    EXPECT_TRUE(Script().GetScene(0).GetNonSpeakingCast().Contains("ANNA")) << "9 changes nothing";
    table->SetCellNumber(0, "ANNA", 0.0F);
    EXPECT_FALSE(Script().GetScene(0).GetCastList().Contains("ANNA"));
}

TEST_F(SceneTableTest, TheExportGivesLengthsInPagesRoundedUpToAnEighth) {
    const Row exported = Delegate().MakeRow(0, &Script(), *table, true);
    const std::string length = exported.GetColumnDataByColumnTitle("Length").GetText();
    ASSERT_EQ(length.size(), 5u) << length;
    EXPECT_EQ(length.substr(1), ".125") << "a short scene is an eighth of a page";
}

TEST_F(SceneTableTest, AClickSelectsTheParagraphAndTheCharactersArcAndADoubleClickGoesThere) {
    NotificationLog log({notifications::kSelectParagraph, notifications::kSelectCharacterArc,
                         notifications::kNavigateParagraph, notifications::kActElementSelectedInNavigator});
    const auto columnNamed = [&](const std::string& title) { return PWTableTypes::Column{title}; };
    Delegate().RowClicked(*table, table->GetRow(1), columnNamed("Title"));
    Delegate().RowClicked(*table, table->GetRow(1), columnNamed("ANNA'S ARC"));
    Delegate().RowClicked(*table, table->GetRow(2), columnNamed("Script"));
    Delegate().RowDoubleClicked(*table, table->GetRow(3), columnNamed("Script"));
    EXPECT_EQ(log.names, (std::vector<std::string>{"select paragraph", "Select Character Arc", "select paragraph",
                                                   "Select Character Arc", "Act Element Selected In Navigator",
                                                   "navigate paragraph"}));
}

TEST_F(SceneTableTest, MovingTheFirstRowToTheEndMovesItsSceneWithItsParagraphs) {
    const int row = Delegate().MoveRows(*table, 0, table->GetRowCount(), false);
    EXPECT_EQ(Script().GetScene(0).GetHeadingText(), "EXT. DAYTONA - DAY");
    EXPECT_EQ(Script().GetScene(2).GetHeadingText(), "INT. KITCHEN - NIGHT");
    // The scene's action goes along with its heading.
    const Paragraphs after = Dump();
    const auto kitchen = std::ranges::find(after, Paragraph{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"});
    ASSERT_NE(kitchen, after.end());
    ASSERT_NE(kitchen + 1, after.end());
    EXPECT_EQ((kitchen + 1)->second, "Coffee.");
    EXPECT_GE(row, 0);
    document->Undo();
    EXPECT_EQ(Script().GetScene(0).GetHeadingText(), "INT. KITCHEN - NIGHT");
}

TEST_F(SceneTableTest, AfterRandomEditsUndosAndRedosTheTableEqualsOneBuiltAfresh) {
    // Long enough for a new heading near the top to renumber more rows than are moved one by one.
    OpenParagraphs(GenerateScreenplay(30, 3));
    const struct {
        std::string sort;
        bool ascending;
        std::vector<std::string> filters;
    } views[] = {{"Order", true, {}},  {"Title", false, {}},      {"Script", true, {"a"}},
                 {"Length", true, {}}, {"Location", true, {"e"}}, {"Page", false, {"int", "e"}}};
    std::mt19937 random(5);
    constexpr std::array kElements{ElementType::SceneHeading, ElementType::Action, ElementType::NewAct};
    for (const auto& view : views) {
        table = MakeTable(view.filters, view.sort, view.ascending);
        for (int step = 0; step < 50; ++step) {
            EditAtRandom(random, kElements, "ie", 120);
            TellEdited();
            const auto fresh = MakeTable(view.filters, view.sort, view.ascending);
            ASSERT_EQ(Snapshot(*table), Snapshot(*fresh)) << view.sort << " after step " << step;
        }
        // The rows that the filters hid kept up as well.
        if (!table->SetFilters({}))
            table->ReloadRows();
        EXPECT_EQ(Snapshot(*table), Snapshot(*MakeTable({}, view.sort, view.ascending))) << view.sort;
    }
}

TEST_F(SceneTableTest, AKeyTellsTheScreenOfTheRowItChangedAloneAndOfNoneThatShowsTheSame) {
    // Sorted by location, scene 2's row stands first; a key must not redraw the others, nor count the rows again.
    table = MakeTable({}, "Location", true);
    const int row = Delegate().FindRowForOffset(*table, OffsetOf("DAYTONA"));
    ASSERT_EQ(row, 1);
    const auto type = [&](std::string_view at, std::string_view keys) {
        host.counts.clear();
        host.changed.clear();
        Select({OffsetOf(at), OffsetOf(at)});
        TypeInPane(keys);
        TellEdited();
        EXPECT_TRUE(host.counts.empty()) << keys;
        EXPECT_EQ(Snapshot(*table), Snapshot(*MakeTable({}, "Location", true))) << keys;
    };
    type("Sand", "x");
    EXPECT_TRUE(host.changed.empty());
    host.changedColumns.clear();
    type("DAYTONA", "B");
    EXPECT_EQ(host.changed, (std::vector<std::pair<int, int>>{{row, row}}));
    EXPECT_EQ(table->GetRow(row).GetColumnDataByColumnTitle("Location").GetText(), "BDAYTONA");
    // Of the row, only the cells from the heading to its location show other texts.
    EXPECT_EQ(host.changedColumns,
              (std::vector<std::pair<int, int>>{{table->GetColumnIndex("Script"), table->GetColumnIndex("Location")}}));
}

TEST_F(SceneTableTest, TheTableAndItsFilteredRowsHoldTheRowsThatTheDelegateKeeps) {
    PWSceneRows& rows = *Delegate().GetSceneRows(&Script());
    const auto kept = [&](const PWDynamicTable& shown, int row) {
        const PWTableRowSet::SharedRow& held = shown.GetRows().Share(shown.GetSetIndex(row));
        return std::ranges::any_of(rows.GetEntries(), [&](const auto& entry) { return entry.values == held; });
    };
    for (int row = 0; row < table->GetRowCount(); ++row)
        EXPECT_TRUE(kept(*table, row)) << row;
    ASSERT_TRUE(table->SetFilters({"day"}));
    ASSERT_EQ(table->GetRowCount(), 2);
    EXPECT_TRUE(kept(*table, 0) && kept(*table, 1));
}

TEST_F(SceneTableTest, AFilterSetBeforeTheTableHearsOfAnEditKeepsTheRowsThatMatch) {
    // The action under DAYTONA becomes a transition, and the table is not told: its notice waits for the program to
    // be idle, and the search's pause may end first.
    {
        const PWUndoRecorder change(Text(), UndoKind::TextChange);
        const int sand = Script().GetScene(1).GetRange().start + int(std::string_view("EXT. DAYTONA - DAY\n").size());
        Text().ApplyElementType(ElementType::Transition, PWRangeSpec(sand, sand));
    }
    if (!table->SetFilters({"daytona"}))
        table->ReloadRows();
    EXPECT_EQ(ColumnTexts(*table, "Order"), std::vector<std::string>{"2"});
    EXPECT_EQ(table->GetRow(0).GetColumnDataByColumnTitle("Location").GetText(), "DAYTONA");
}

TEST_F(SceneTableTest, AnElementChangeRemakesOnlyTheRowsThatHoldTheParagraph) {
    OpenParagraphs(GenerateScreenplay(20, 7));
    const struct {
        std::string sort;
        bool ascending;
        std::vector<std::string> filters;
    } views[] = {{"Order", true, {}}, {"Title", false, {"e"}}, {"Page", true, {}}};
    std::mt19937 random(11);
    constexpr std::array kElements{ElementType::SceneHeading, ElementType::Action, ElementType::Transition};
    for (const auto& view : views) {
        auto owned = std::make_unique<CountingSceneDelegate>();
        CountingSceneDelegate& counting = *owned;
        auto made = std::make_unique<PWDynamicTable>("Sc", std::move(owned));
        PWDynamicTable& bound = *made;
        bound.SetHost(&host);
        bound.InitializeColumns();
        bound.SetSortAscending(view.sort, view.ascending);
        PWDynamic binding(std::move(made));
        bound.SetFilters(view.filters);
        binding.Update();
        for (int step = 0; step < 40; ++step) {
            const std::vector<Shown> before = Snapshot(*MakeTable());
            counting.made.clear();
            {
                const int at = PickBelow(random, Text().GetLength());
                const PWUndoRecorder change(Text(), UndoKind::TextChange);
                Text().ApplyElementType(kElements[PickBelow(random, 3)], PWRangeSpec(at, at));
            }
            // As the program tells once the pages are laid out again.
            pw::Notifications().PostGenericNotification(notifications::kBufferedDocumentWasPaginated, &Text());
            scheduler.Advance(PWSceneDynamicTableDelegate::kPagesRereadAfterIdle);
            // The paragraph's own row and the one it splits from or joins are made again, and those whose pages
            // moved; the others keep what they showed.
            const std::vector<Shown> after = Snapshot(*MakeTable());
            std::size_t repaged = std::max(before.size(), after.size()) - std::min(before.size(), after.size());
            for (std::size_t row = 0; row < std::min(before.size(), after.size()); ++row)
                repaged += before[row].at("Page") != after[row].at("Page") ||
                           before[row].at("Length") != after[row].at("Length");
            EXPECT_LE(counting.made.size(), 2 + repaged) << view.sort << " after step " << step;
            EXPECT_LT(counting.made.size(), after.size() / 2) << "no reload: " << view.sort << " after step " << step;
            ASSERT_EQ(Snapshot(bound), Snapshot(*MakeTable(view.filters, view.sort, view.ascending)))
                << view.sort << " after step " << step;
        }
    }
}

TEST_F(SceneTableTest, ATitleStoredFromAnOutlineReachesItsRowHoweverTheFieldWasChanged) {
    auto made = std::make_unique<PWDynamicTable>("Sc", std::make_unique<PWSceneDynamicTableDelegate>());
    PWDynamicTable& shown = *made;
    shown.SetHost(&host);
    shown.InitializeColumns();
    PWDynamic binding(std::move(made));
    binding.Update();
    TestOutlinePane outline(&Script());
    const auto titleOfRow = [&](int row) { return shown.GetRow(row).GetColumnDataByColumnTitle("Title").GetText(); };

    // Pasted into the field: the editor reports no key, so the pane knows of no modification.
    outline.list.selection = {1};
    outline.ActivateTitleArea(1, {});
    outline.editor.SetText("Arrival");
    outline.EndEditing();
    scheduler.Advance(1);
    EXPECT_EQ(titleOfRow(1), "Arrival");

    // Typed with two scenes selected: the edited one is told, not only the first selected.
    outline.list.selection = {0, 1};
    outline.ActivateTitleArea(1, {});
    outline.editor.SetText("");
    outline.editor.TypeText("Departure");
    outline.EndEditing();
    scheduler.Advance(1);
    EXPECT_EQ(titleOfRow(1), "Departure");
    EXPECT_EQ(titleOfRow(0), "");
}

} // namespace
