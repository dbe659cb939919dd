#include "navigator/delegates/PWScriptNoteDynamicTableDelegate.h"

#include "navigator/tables/PWDynamic.h"
#include "navigator/tables/PWDynamicTable.h"
#include "script/PWScript.h"
#include "script/elements/ElementType.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/navigator/support/TableTexts.h"
#include "tests/navigator/support/TestTableHost.h"
#include "text/writers/PWWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Shown = std::map<std::string, std::string>;

std::vector<Shown> Snapshot(const PWDynamicTable& table) {
    std::vector<Shown> rows;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        Shown cells;
        for (const auto& [column, cell] : table.GetRow(row).GetCells())
            cells[column] = cell.text.GetText();
        rows.push_back(std::move(cells));
    }
    return rows;
}

class ScriptNoteTableTest : public NavigatorTest {
protected:
    ScriptNoteTableTest() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - DAY"},
                        {kActionElementName, "Coffee for two."},
                        {kSceneHeadingElementName, "EXT. GARDEN - NIGHT"},
                        {kActionElementName, "Rain on the roses."}});
    }

    [[nodiscard]] PWScriptNoteMgr& Notes() { return *Text().GetScriptNoteMgr(); }
    int AddNote(std::string_view at, const std::string& title) {
        Select({OffsetOf(at), OffsetOf(at)});
        const int id = Notes().InsertNote(true);
        Notes().GetNote(id)->ChangeTitle(title, PWWriter::GetCurrentWriter(), Text());
        return id;
    }
    [[nodiscard]] std::unique_ptr<PWDynamicTable> MakeTable(const std::string& sort = "Order",
                                                            const std::vector<std::string>& filters = {}) {
        auto made = std::make_unique<PWDynamicTable>("SN", std::make_unique<PWScriptNoteDynamicTableDelegate>());
        made->SetHost(&host);
        made->InitializeColumns();
        made->SetSortAscending(sort, true);
        made->ReloadRows();
        if (!filters.empty() && !made->SetFilters(filters))
            made->ReloadRows();
        return made;
    }

    TestTableHost host;
};

TEST_F(ScriptNoteTableTest, ShowsEachNoteByItsIdWithTheDefaultColumns) {
    const int first = AddNote("Coffee", "Too cold");
    const int second = AddNote("Rain", "Louder");
    const auto table = MakeTable();
    std::vector<std::string> titles;
    for (const auto& column : table->GetColumns())
        titles.push_back(column.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Order", "Page", "Title", "Note", "Color", "Type"}));
    EXPECT_EQ(ColumnTexts(*table, "Title"), (std::vector<std::string>{"Too cold", "Louder"}));
    EXPECT_EQ(table->FindRowByUniqueId(second), 1);
    EXPECT_EQ(table->GetRow(0).GetIdentifier(), std::to_string(first));
    EXPECT_EQ(ColumnTexts(*MakeTable("Page"), "Title"), ColumnTexts(*table, "Title")) << "by page is by order";
}

TEST_F(ScriptNoteTableTest, CellsEditTheirNoteAndAnUnchangedBodyIsNoEdit) {
    const int id = AddNote("Coffee", "Too cold");
    Notes().GetNote(id)->ChangeType("Idea", PWWriter::GetCurrentWriter(), Text());
    const auto table = MakeTable();
    table->SetCellText(0, "Title", PWAttributedString(std::string("Too hot")));
    EXPECT_EQ(Notes().GetNote(id)->GetName(), "Too hot");
    table->SetCellText(0, "Type", PWAttributedString(std::string("None")));
    EXPECT_EQ(Notes().GetNote(id)->GetType(), "") << "None is no type";

    const int steps = document->GetUndoCount();
    const auto& delegate = *table->GetDelegate();
    PWTableTypes::Cell same("Note", Notes().GetNote(id)->GetText()->GetAttributedText(), -1.0F);
    same.extraText = std::to_string(id);
    EXPECT_FALSE(const_cast<PWDynamicTableDelegate&>(delegate).CommitCellEdit(*table, &Script(), same));
    EXPECT_EQ(document->GetUndoCount(), steps);
}

TEST_F(ScriptNoteTableTest, DeletingSelectsTheRowBeforeOnBackspaceAndTheNewLastOneAtTheEnd) {
    AddNote("Coffee", "A");
    AddNote("two", "B");
    AddNote("Rain", "C");
    const auto table = MakeTable();
    auto& delegate = *table->GetDelegate();
    EXPECT_EQ(delegate.DeleteRow(*table, 0, PWDirection::Up), 0);
    table->ReloadRows();
    EXPECT_EQ(delegate.DeleteRow(*table, 1, PWDirection::Down), 0);
    table->ReloadRows();
    EXPECT_EQ(ColumnTexts(*table, "Title"), std::vector<std::string>{"B"});
    EXPECT_EQ(delegate.DeleteRow(*table, 3, PWDirection::Down), -1);
}

TEST_F(ScriptNoteTableTest, AfterRandomEditsUndosAndRedosTheTableEqualsOneBuiltAfresh) {
    OpenParagraphs(GenerateScreenplay(4, 9));
    std::mt19937 random(3);
    const auto pick = [&](int below) { return PickBelow(random, below); };
    for (const auto& [sort, filters] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"Order", {}}, {"Title", {}}, {"Date Created", {"e"}}, {"Type", {}}}) {
        PWDynamic dynamic(MakeTable(sort, filters));
        for (int step = 0; step < 40; ++step) {
            const int count = Notes().GetNoteCount();
            switch (pick(5)) {
            case 0: {
                const int at = pick(Text().GetLength());
                Select({at, at});
                Notes().InsertNote(pick(2) == 0);
                break;
            }
            case 1:
                if (count > 0)
                    Notes().GetNoteAt(pick(count))->ChangeTitle("note " + std::to_string(pick(50)),
                                                                PWWriter::GetCurrentWriter(), Text());
                break;
            case 2:
                if (count > 0)
                    Notes().DeleteNote(Notes().GetNoteAt(pick(count))->GetId());
                break;
            case 3:
                UndoIfAny();
                break;
            default:
                RedoIfAny();
                break;
            }
            dynamic.FlushPendingChanges();
            ASSERT_EQ(Snapshot(*dynamic.GetTable()), Snapshot(*MakeTable(sort, filters)))
                << sort << " after step " << step;
        }
    }
}

} // namespace
