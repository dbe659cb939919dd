#include "core/messaging/PWNotificationCenter.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableExporter.h"
#include "navigator/tables/PWTableFilter.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/navigator/support/SceneListDelegate.h"
#include "tests/navigator/support/TestTableHost.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

using Row = PWTableTypes::Row;

Row MakeRow(const std::string& key, float order, const std::string& script = {}) {
    Row row;
    row.SetIdentifier(key);
    row.SetCell({"Order", std::to_string(static_cast<int>(order)), order});
    if (!script.empty())
        row.SetCell({"Script", script, -1.0F});
    return row;
}

std::vector<std::string> Keys(const PWDynamicTable& table) {
    std::vector<std::string> keys;
    for (int row = 0; row < table.GetRowCount(); ++row)
        keys.push_back(table.GetRow(row).GetIdentifier());
    return keys;
}

TEST(TableRowSetTest, KeepsTheFirstOfRowsThatCompareEqualAndFindsRowsByKey) {
    const SceneListDelegate delegate;
    PWTableRowSet rows(&delegate, "Order");
    EXPECT_EQ(rows.Insert(MakeRow("b", 2)), 0);
    EXPECT_EQ(rows.Insert(MakeRow("a", 1)), 0);
    EXPECT_EQ(rows.Insert(MakeRow("again", 1)), PWTableRowSet::kNotFound);
    EXPECT_EQ(rows.Insert(Row()), PWTableRowSet::kNotFound);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.Find("b"), 1);
    EXPECT_EQ(rows.Find("again"), PWTableRowSet::kNotFound);

    rows.Insert(MakeRow("c", 3, "AAA"));
    rows.Resort("Script");
    EXPECT_EQ(rows[0].GetIdentifier(), "a"); // No "Script": ordered by "Order" among themselves, before "AAA".
    EXPECT_EQ(rows.Remove("a"), 0);
    EXPECT_EQ(rows.Find("c"), 1);
}

TEST(TableRowSetTest, ReplacesARowWhereItStandsOrMovesItToItsNewPlace) {
    const SceneListDelegate delegate;
    PWTableRowSet rows(&delegate, "Script");
    for (const auto& [key, order, script] : {std::tuple("a", 1, "ANT"), {"b", 2, "BEE"}, {"c", 3, "CAT"}})
        rows.Insert(MakeRow(key, static_cast<float>(order), script));
    EXPECT_EQ(rows.Replace(MakeRow("b", 2, "BOA")), 1);
    EXPECT_EQ(rows[1].GetColumnDataByColumnTitle("Script").GetText(), "BOA");
    EXPECT_EQ(rows.Replace(MakeRow("a", 1, "DOG")), 2);
    EXPECT_EQ(rows.Find("a"), 2);
    EXPECT_EQ(rows.Find("c"), 1);
    // A row that would equal another is not kept, and its old one is gone.
    EXPECT_EQ(rows.Replace(MakeRow("z", 2, "BOA")), PWTableRowSet::kNotFound);
    EXPECT_EQ(rows.Replace(Row()), PWTableRowSet::kNotFound);
    EXPECT_EQ(rows.size(), 3);
}

TEST(TableRowSetTest, KeepsEachColumnsTextsInStepWithItsRowsThroughEveryChange) {
    const SceneListDelegate delegate;
    PWTableRowSet rows(&delegate, "Order");
    const auto texts = [&](const std::string& column) {
        std::vector<std::string> seen;
        for (const std::string_view text : rows.GetColumnTexts(column))
            seen.emplace_back(text);
        return seen;
    };
    const auto cells = [&](const std::string& column) {
        std::vector<std::string> seen;
        for (const Row& row : rows)
            seen.push_back(row.GetColumnDataByColumnTitle(column).GetText());
        return seen;
    };
    for (const auto& [key, order, script] : {std::tuple("a", 3, "ANT"), {"b", 1, "BEE"}, {"c", 2, ""}})
        rows.Insert(MakeRow(key, static_cast<float>(order), script));
    rows.Replace(MakeRow("b", 1, "BOA"));
    rows.Remove("a");
    rows.Insert(MakeRow("d", 4)); // takes the slot that "ANT" left, without a "Script" of its own
    rows.Replace(MakeRow("c", 5, "COW"));
    rows.Resort("Script");
    for (const std::string column : {"Order", "Script", "Missing"})
        EXPECT_EQ(texts(column), cells(column)) << column;
    EXPECT_EQ(cells("Script"), (std::vector<std::string>{"", "BOA", "COW"}));
    rows.clear();
    EXPECT_TRUE(rows.GetColumnTexts("Order").empty());
}

TEST(TableFilterTest, EveryTextMustBeFoundIgnoringCaseAndABadOneMatchesNothing) {
    const struct {
        std::vector<std::string> filters;
        std::string text;
        bool matches;
    } cases[] = {
        {{"sc"}, "INT. SCENE", true}, {{"x", "a"}, "ax", true}, {{"^x"}, "ax", false},     {{"a", "z"}, "abc", false},
        {{"("}, "(", false},          {{}, "anything", false},  {{"ÉTÉ"}, "un été", true}, {{""}, "", true},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(PWTableFilter(each.filters).Matches(each.text), each.matches) << each.text;
        EXPECT_EQ(PWDynamicTableDelegate::MatchesFilters(each.filters, each.text), each.matches) << each.text;
    }
}

TEST(TableFilterTest, APatternThatBacktracksWithoutEndGivesUpOnALongText) {
    std::string summary;
    for (int i = 0; i < 50'000; ++i)
        summary += "ab";
    const PWTableFilter filter({"(a|b)*c"});
    EXPECT_FALSE(filter.Matches(summary));
    // Its backtracking room runs out even where a "c" would end the match: that row is not shown.
    EXPECT_FALSE(filter.Matches(summary + "c"));
    EXPECT_TRUE(filter.Matches("ababc"));
}

TEST(DynamicTableZoomTest, ScalesTruncateAndTheLevelIsSharedThroughThePreferences) {
    const ScopedPreferences preferences;
    const std::pair<int, double> scales[] = {{25, 0.33},  {50, 0.66}, {75, 1.0},  {100, 1.33},
                                             {125, 1.66}, {150, 2.0}, {200, 2.66}};
    for (const auto& [level, scale] : scales)
        EXPECT_DOUBLE_EQ(PWDynamicTable::GetZoomScale(level), scale) << level;

    PWDynamicTable first("Sc", std::make_unique<SceneListDelegate>());
    EXPECT_EQ(first.GetZoomLevel(), 75);
    EXPECT_FALSE(first.GetTextWrap());
    first.SetZoomLevel(150);
    first.SetTextWrap(true);
    const PWDynamicTable second("SN", std::make_unique<SceneListDelegate>());
    EXPECT_EQ(second.GetZoomLevel(), 150);
    EXPECT_TRUE(second.GetTextWrap());
    EXPECT_NE(first.GetUUID(), second.GetUUID());
}

class DynamicTableTest : public NavigatorTest {
protected:
    DynamicTableTest() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. HOUSE - DAY"},
                        {kActionElementName, "One."},
                        {kSceneHeadingElementName, "EXT. GARDEN - NIGHT"},
                        {kActionElementName, "Two."},
                        {kSceneHeadingElementName, "INT. CAR - DAY"},
                        {kActionElementName, "Three."}});
        PWTableSettings record;
        record.id = kID;
        record.tableIdentifier = "NavDynScenes";
        Script().SetTableSettings(kID, record);
        MakeTable();
    }

    void MakeTable() {
        auto owned = std::make_unique<SceneListDelegate>();
        delegate = owned.get();
        table = std::make_unique<PWDynamicTable>("Sc", std::move(owned), kID);
        table->SetHost(&host);
        table->InitializeColumns();
        table->InitializeSortColumn();
        table->ReloadRows();
    }

    const PWUUID kID = PWUUIDTools::CreateUUID();
    TestTableHost host;
    SceneListDelegate* delegate = nullptr;
    std::unique_ptr<PWDynamicTable> table;
};

TEST_F(DynamicTableTest, ShowsTheDefaultColumnsAndReadsDescendingRowsFromTheEnd) {
    EXPECT_EQ(table->GetColumnCount(), 2);
    EXPECT_EQ(table->GetSortColumn(), "Order");
    EXPECT_EQ(Keys(*table), (std::vector<std::string>{"1", "2", "3"}));

    table->SetSortAscending("Order", false);
    EXPECT_EQ(Keys(*table), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(table->GetRow(table->GetRowCount() - 1).GetIdentifier(), "1");
    EXPECT_EQ(table->GetRow(3).GetIdentifier(), "");
    EXPECT_EQ(table->GetCell(-1, "Order").value, -1.0F);
    EXPECT_EQ(table->GetCell(0, "Script").text.GetText(), "INT. CAR - DAY");

    // The sort is kept with the script, and a new table of the panel applies it.
    EXPECT_EQ(Script().FindTableSettings(kID)->sortAscending, false);
    MakeTable();
    EXPECT_EQ(Keys(*table), (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(DynamicTableTest, ReplacesAndSelectsRowsByTheirKeysWhateverTheOrder) {
    table->SetSortAscending("Script", false);
    EXPECT_EQ(Keys(*table), (std::vector<std::string>{"1", "3", "2"}));
    table->SelectRow(1);
    ASSERT_EQ(table->GetSelectedRow(), 1);

    // Scene 2 now sorts first: its row moves, the one replaced is its own, and the selection stays on scene 3.
    Row renamed = MakeRow("2", 2, "INT. ZOO - DAY");
    EXPECT_EQ(table->ReplaceRow(renamed), 0);
    EXPECT_EQ(Keys(*table), (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_EQ(table->GetSelectedRow(), 2);
    EXPECT_EQ(host.changed.back(), std::pair(0, 2));

    EXPECT_EQ(table->RemoveRow("1"), 1);
    EXPECT_EQ(Keys(*table), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(table->FindRowByUniqueId(101), -1); // The replacement has no "UniqueId".
    EXPECT_EQ(table->FindRowByUniqueId(102), 1);
}

TEST_F(DynamicTableTest, FindsRowsByUniqueIdInDisplayOrder) {
    table->SetSortAscending("Order", false);
    EXPECT_EQ(table->FindRowByUniqueId(100), 2);
    EXPECT_EQ(table->FindRowByUniqueId(7), -1);
    CloseWindow();
    table->ReloadRows();
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(table->FindRowByUniqueId(100), -1);
}

TEST_F(DynamicTableTest, FiltersKeepTheirTextsAndRebuildOnlyWithAScript) {
    EXPECT_TRUE(table->SetFilters({"int"}));
    EXPECT_EQ(Keys(*table), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(host.counts.back(), 2);
    // A filter that is no expression shows no rows.
    EXPECT_TRUE(table->SetFilters({"("}));
    EXPECT_EQ(table->GetRowCount(), 0);

    CloseWindow();
    EXPECT_FALSE(table->SetFilters({"garden"}));
    EXPECT_EQ(table->GetFilters(), std::vector<std::string>{"garden"});
}

TEST_F(DynamicTableTest, DeferredUpdatesKeepTheRows) {
    EXPECT_FALSE(table->SetShouldDeferUpdates(true));
    EXPECT_TRUE(table->SetShouldDeferUpdates(true));
    table->SetFilters({});
    Script().DeleteScene(0);
    table->ReloadRows();
    EXPECT_EQ(table->GetRowCount(), 3);
    table->SetShouldDeferUpdates(false);
    table->ReloadRows();
    EXPECT_EQ(table->GetRowCount(), 2);
}

TEST_F(DynamicTableTest, NavigationMovesToTheNeighbouringCellAndIsConsumed) {
    const struct {
        PWDirection direction;
        std::pair<int, int> from;
        std::string click;
    } moves[] = {
        {PWDirection::Up, {0, 1}, "1/Script"},    {PWDirection::Down, {0, 1}, "2/Script"},
        {PWDirection::Down, {2, 0}, "3/Order"},   {PWDirection::Left, {1, 0}, "2/Order"},
        {PWDirection::Right, {1, 1}, "2/Script"}, {PWDirection::Right, {1, 0}, "2/Script"},
    };
    for (const auto& move : moves) {
        // A committed cell makes its cell the current one.
        PWTableTypes::Cell cell;
        cell.columnID = table->GetColumnAt(move.from.second).title;
        cell.extraText = table->GetRow(move.from.first).GetIdentifier();
        table->UpdateCell(cell);
        table->SetNavigationDirection(move.direction);
        EXPECT_TRUE(table->ApplyNavigationDirection());
        EXPECT_EQ(delegate->clicks.back(), move.click);
        EXPECT_EQ(table->GetNavigationDirection(), PWDirection::None);
        EXPECT_EQ(table->GetCurrentCell(), std::pair(-1, -1));
    }
    EXPECT_FALSE(table->ApplyNavigationDirection());

    table->SetNavigationDirection(PWDirection::Down);
    table->RemoveAllColumns();
    EXPECT_FALSE(table->ApplyNavigationDirection());
    EXPECT_EQ(table->GetNavigationDirection(), PWDirection::None);
}

TEST_F(DynamicTableTest, TheColumnMenuNeverHidesTheDefaultSortColumn) {
    const PWContextMenuItems items = table->GetContextMenuItems(0);
    ASSERT_EQ(items.size(), 3U);
    EXPECT_FALSE(items[0]->enabled);
    EXPECT_TRUE(items[0]->checked);
    EXPECT_TRUE(items[1]->checked);
    EXPECT_FALSE(items[2]->checked);

    // Choosing "Page" shows it; choosing it again hides it.
    NotificationLog added({notifications::kTableColumnAdded});
    table->ApplyColumnMenuItem(*items[2]);
    EXPECT_TRUE(table->IsColumnShown("Page"));
    EXPECT_FALSE(table->IsColumnShown("page"));
    EXPECT_TRUE(host.scrolledRight);
    EXPECT_EQ(added.Count(notifications::kTableColumnAdded), 1);
    EXPECT_EQ(Script().FindTableSettings(kID)->columns.size(), 3U);
    table->ApplyColumnMenuItem(*items[2]);
    EXPECT_FALSE(table->IsColumnShown("Page"));
    EXPECT_EQ(delegate->hidden, std::vector<std::string>{"Page"});

    table->RemoveColumn("Order");
    EXPECT_TRUE(table->IsColumnShown("Order"));
}

TEST_F(DynamicTableTest, AMenuEntryThatIsACommandAddsNothingYetTheLayoutIsSaved) {
    table->HideColumn("Script");
    EXPECT_EQ(Script().FindTableSettings(kID)->columns.size(), 1U);
    delegate->scriptIsCommand = true;
    NotificationLog added({notifications::kTableColumnAdded});
    PWContextMenuItem script;
    script.identifier = "Script";
    table->ApplyColumnMenuItem(script);
    EXPECT_FALSE(table->IsColumnShown("Script"));
    EXPECT_EQ(added.Count(notifications::kTableColumnAdded), 0);

    // Hiding a column that is not shown still tells the delegate and saves.
    table->HideColumn("Page");
    EXPECT_EQ(delegate->hidden, (std::vector<std::string>{"Script", "Page"}));
}

TEST_F(DynamicTableTest, RemovingTheSortColumnSortsByTheDefaultOneInItsLastDirection) {
    table->SetSortAscending("Order", false);
    table->SetSortAscending("Script", true);
    table->RemoveColumn("Script");
    EXPECT_EQ(table->GetSortColumn(), "Order");
    EXPECT_FALSE(table->IsSortAscending());
}

TEST_F(DynamicTableTest, SortingTellsItsOwnBindingAndTheScriptNotWhileApplyingTheStoredLayout) {
    NotificationLog sorts({notifications::kTableSortChanged});
    table->SetSortAscending("Script", true);
    EXPECT_EQ(sorts.Count(notifications::kTableSortChanged), 1);
    MakeTable();
    EXPECT_EQ(sorts.Count(notifications::kTableSortChanged), 1);
    EXPECT_EQ(table->GetSortColumn(), "Script");
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(DynamicTableTest, ExportsQuotedFieldsWithCRLFInTheOrderShown) {
    table->SetSortAscending("Order", false);
    PWTableRowSet rows(delegate, "Order");
    rows.Insert(MakeRow("1", 1, "He said \"no\", twice"));
    rows.Insert(MakeRow("2", 2, "Two\nlines"));
    rows.Insert(MakeRow("3", 3));
    const PWDynamicTableExporter exporter;
    const std::string path = folder.Path("table.csv");
    EXPECT_EQ(exporter.WriteFile(*table, rows, path), PWExportResult("Exported to CSV.", true));
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF\"Order\",\"Script\"\r\n"
                              "\"3\",\"\"\r\n"
                              "\"2\",\"Two\r\nlines\"\r\n"
                              "\"1\",\"He said \"\"no\"\", twice\"\r\n");

    const PWExportResult refused = exporter.WriteFile(*table, rows, folder.Path("missing/folder/table.csv"));
    EXPECT_FALSE(refused.second);
    EXPECT_EQ(exporter.Export(*table, PWTableRowSet(delegate, "Order"), ""),
              PWExportResult("No data to export.", false));
}

/// The records of a CSV file as the office suite writes it: every text quoted, a quote doubled, LF between records.
std::vector<std::vector<std::string>> ReadOfficeCSV(const std::string& text) {
    std::vector<std::vector<std::string>> records(1);
    std::string field;
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted && c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            ++at;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ',' || c == '\n')) {
            records.back().push_back(std::exchange(field, {}));
            if (c == '\n')
                records.emplace_back();
        } else if (quoted || c != '\r') {
            field += c;
        }
    }
    if (records.back().empty())
        records.pop_back();
    return records;
}

TEST_F(DynamicTableTest, TheOfficeSuitesSpreadsheetReadsAnExportIntoTheSameCells) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no office suite here";
    const std::vector<std::string> texts{"He said \"no\", twice", "Two\nlines",       "Three\rparts\r\nhere",
                                         "• RENÉ, Zoë — «café»",  "  spaced,  out  ", "\"\""};
    PWTableRowSet rows(delegate, "Order");
    for (std::size_t index = 0; index < texts.size(); ++index)
        rows.Insert(MakeRow("k" + std::to_string(index), static_cast<float>(index + 1), texts[index]));
    const std::string exported = folder.Path("in/Scenes.csv");
    std::filesystem::create_directories(folder.Path("in"));
    ASSERT_TRUE(PWDynamicTableExporter().WriteFile(*table, rows, exported).second);

    // Calc reads it as UTF-8 with "," and '"', every field as text, and writes each cell back quoted.
    const std::string command = "timeout 300 soffice '-env:UserInstallation=file://" + folder.Path("office") + "'" +
                                " --headless --infilter='CSV:44,34,76,1,,0,false,false' --convert-to "
                                "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,false,false' --outdir '" +
                                folder.Path("out") + "' '" + exported + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::vector<std::string>> cells = ReadOfficeCSV(ReadFile(folder.Path("out/Scenes.csv")));
    ASSERT_EQ(cells.size(), texts.size() + 1);
    EXPECT_EQ(cells[0], (std::vector<std::string>{"Order", "Script"}));
    for (std::size_t index = 0; index < texts.size(); ++index) {
        // A line break in a cell, whichever it was, is one break in the spreadsheet.
        std::string expected = texts[index];
        for (const char* from : {"\r\n", "\r"})
            for (std::size_t at = 0; (at = expected.find(from, at)) != std::string::npos; ++at)
                expected.replace(at, std::string_view(from).size(), "\n");
        EXPECT_EQ(cells[index + 1], (std::vector<std::string>{std::to_string(index + 1), expected})) << index;
    }
}

TEST_F(DynamicTableTest, ExportNeedsAnExporterAndMakesTheScenesRowsAfresh) {
    EXPECT_EQ(table->ExportToCSV(""), PWExportResult("No export handler.", false));
    delegate->SetExporter(std::make_shared<PWSceneDynamicExporter>());
    // Without windows no dialog asks for a file, which is as good as cancelling.
    EXPECT_EQ(table->ExportToCSV(""), PWExportResult("Canceled export to CSV", true));
    EXPECT_EQ(PWSceneDynamicExporter().GetExportName(*table), "Scenes");
    EXPECT_EQ(PWDynamicTableExporter().GetExportName(*table), "Sc");
}

} // namespace
