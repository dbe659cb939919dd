#pragma once

#include "navigator/tables/PWDynamicTableDelegate.h"

#include <string>
#include <vector>

/// A delegate of the least kind: one row per scene, keyed by its number, with "Order", "Script" and "Page".
/// It keeps its layout in the script's settings of the table, and follows the filters through `MatchesFilters`.
class SceneListDelegate : public PWDynamicTableDelegate {
public:
    SceneListDelegate();

    Columns GetSavedColumns(PWDynamicTable& table, PWScript* script) override;
    void SaveColumns(PWDynamicTable& table, PWScript* script, const Columns& columns) override;
    Columns GetAllColumns() override;
    Columns GetAvailableColumns() override { return GetAllColumns(); }
    Columns GetDefaultColumns(PWScript*) override;
    int GetRowCount(PWScript* script) override;
    Row MakeRow(int index, PWScript* script, PWDynamicTable& table, bool forExport) override;
    bool CompareRows(const Row& first, const Row& second, const std::string& sortColumn) const override;
    bool IsRowCacheCurrent(PWScript*) override { return true; }
    PWTableRowSet BuildFilteredRows(PWDynamicTable& table, PWScript* script) override;
    void InvalidateRowCache() override { ++invalidations; }
    void HideColumn(const std::string& title) override { hidden.push_back(title); }
    void RowClicked(PWDynamicTable&, const Row& row, const Column& column) override;

    int invalidations = 0;
    std::vector<std::string> hidden;
    /// "key/column" of each click.
    std::vector<std::string> clicks;
    /// Answered for "Script" by MakeColumn, to stand for a menu entry that is a command.
    bool scriptIsCommand = false;
    Column MakeColumn(const std::string& title, bool* editNow = nullptr) override;
};
