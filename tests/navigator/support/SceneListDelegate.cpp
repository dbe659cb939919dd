#include "tests/navigator/support/SceneListDelegate.h"

#include "navigator/tables/PWDynamicTable.h"
#include "script/PWScript.h"

namespace {

constexpr const char* kTableName = "NavDynScenes";

} // namespace

SceneListDelegate::SceneListDelegate() {
    SetPrefs(std::make_unique<PWDynamicTableDelegateXMLPrefs>(kTableName));
}

PWDynamicTableDelegate::Columns SceneListDelegate::GetSavedColumns(PWDynamicTable& table, PWScript* script) {
    Columns columns;
    if (const PWTableSettings* record = script ? script->FindTableSettings(table.GetUUID()) : nullptr)
        for (const auto& info : record->columns)
            columns.push_back({info.title, GetColumnAlignment(info.title), GetColumnDataType(info.title), info.width});
    return columns;
}

void SceneListDelegate::SaveColumns(PWDynamicTable& table, PWScript* script, const Columns& columns) {
    const PWTableSettings* record = script ? script->FindTableSettings(table.GetUUID()) : nullptr;
    if (!record)
        return;
    PWTableSettings changed = *record;
    changed.columns.clear();
    for (const Column& column : columns)
        changed.columns.push_back({column.title, column.width, {}});
    if (script->SetTableSettings(table.GetUUID(), changed))
        MarkScriptModified(table, script);
}

PWDynamicTableDelegate::Columns SceneListDelegate::GetAllColumns() {
    return {MakeColumn("Order"), MakeColumn("Script"), MakeColumn("Page")};
}

PWDynamicTableDelegate::Columns SceneListDelegate::GetDefaultColumns(PWScript*) {
    return {MakeColumn("Order"), MakeColumn("Script")};
}

PWTableTypes::Column SceneListDelegate::MakeColumn(const std::string& title, bool* editNow) {
    if (scriptIsCommand && title == "Script")
        return PWDynamicTableDelegate::MakeColumn(std::string(PWDynamicTable::kNoColumnTitle), editNow);
    return PWDynamicTableDelegate::MakeColumn(title, editNow);
}

int SceneListDelegate::GetRowCount(PWScript* script) {
    return script ? script->GetSceneCount() : 0;
}

PWTableTypes::Row SceneListDelegate::MakeRow(int index, PWScript* script, PWDynamicTable& table, bool forExport) {
    Row row;
    const PWScene scene = script->GetScene(index);
    const std::string heading = scene.GetHeadingText();
    if (!forExport && !table.GetFilters().empty() && !MatchesFilters(table.GetFilters(), heading))
        return row;
    row.SetIdentifier(std::to_string(index + 1));
    row.SetCell({"Order", std::to_string(index + 1), static_cast<float>(index + 1)});
    row.SetCell({"Script", forExport ? "exported " + heading : heading, -1.0F});
    row.SetCell({"UniqueId", std::to_string(100 + index), -1.0F});
    return row;
}

bool SceneListDelegate::CompareRows(const Row& first, const Row& second, const std::string& sortColumn) const {
    const std::string a = GetCellValue(first, sortColumn);
    const std::string b = GetCellValue(second, sortColumn);
    if (sortColumn == "Order" || a == b)
        return first.GetNumericValueByColumnTitle("Order") > second.GetNumericValueByColumnTitle("Order");
    return a > b;
}

PWTableRowSet SceneListDelegate::BuildFilteredRows(PWDynamicTable& table, PWScript* script) {
    return BuildRows(script, table, false);
}

void SceneListDelegate::RowClicked(PWDynamicTable&, const Row& row, const Column& column) {
    clicks.push_back(row.GetIdentifier() + "/" + column.title);
}
