#pragma once

#include "navigator/tables/PWDynamicTableDelegate.h"

#include <map>
#include <memory>
#include <string>

class PWScriptNote;
class PWScriptNoteMgr;

/// The script-notes table ("SN"): a row for each note of the script, keyed by the note's id, with its order number,
/// colour, dates, body, page, scene, title, type and writer. Title, type, body and colour edit the note; rows insert
/// and delete notes; a click selects the note and a double click goes to it.
///
/// It keeps the rows that it made for its own script, by note id, until that note changes.
class PWScriptNoteDynamicTableDelegate : public PWDynamicTableDelegate {
public:
    static constexpr char kTableName[] = "NavDynScriptNotes";
    /// Hidden cells of every row.
    static constexpr char kUniqueId[] = "UniqueId";
    static constexpr char kDateData[] = "Date Data";
    static constexpr char kModifiedDateData[] = "Modified Date Data";

    PWScriptNoteDynamicTableDelegate();
    ~PWScriptNoteDynamicTableDelegate() override;

    [[nodiscard]] const Names& GetObservedNotifications() const override;

    [[nodiscard]] int GetDefaultColumnWidth(const std::string& title) const override;
    [[nodiscard]] Column::DataType GetColumnDataType(const std::string& title) const override;
    [[nodiscard]] Columns GetSavedColumns(PWDynamicTable& table, PWScript* script) override;
    void SaveColumns(PWDynamicTable& table, PWScript* script, const Columns& columns) override;
    [[nodiscard]] Columns GetAllColumns() override;
    [[nodiscard]] Columns GetAvailableColumns() override { return GetAllColumns(); }
    [[nodiscard]] Columns GetDefaultColumns(PWScript* script) override;

    [[nodiscard]] int GetRowCount(PWScript* script) override;
    [[nodiscard]] Row MakeRow(int index, PWScript* script, PWDynamicTable& table, bool forExport) override;
    /// The row of a note, made afresh.
    [[nodiscard]] static Row MakeNoteRow(const PWScriptNote& note);
    [[nodiscard]] bool CompareRows(const Row& first, const Row& second, const std::string& sortColumn) const override;
    void InvalidateRowCache() override { mRows.clear(); }
    [[nodiscard]] bool IsRowCacheCurrent(PWScript* script) override;
    [[nodiscard]] PWTableRowSet BuildFilteredRows(PWDynamicTable& table, PWScript* script) override;
    int HandleNotification(std::string_view name, PWDynamicTable& table, const std::string& payload,
                           PWScript* script) override;
    [[nodiscard]] bool PassesFilters(const PWScriptNote& note, const PWDynamicTable& table) const;

    [[nodiscard]] std::vector<PWAttributedString> GetCellChoices(PWScript* script,
                                                                 const std::string& columnTitle) override;
    bool CommitCellEdit(PWDynamicTable& table, PWScript* script, const Cell& cell) override;

    void RowClicked(PWDynamicTable& table, const Row& row, const Column& column) override;
    void RowDoubleClicked(PWDynamicTable& table, const Row& row, const Column& column) override;
    [[nodiscard]] int GetRowToSelect(PWDynamicTable& table, const PWNotification& notification,
                                     PWScriptPaneInterface* pane) override;
    void PrepareUndo(PWDynamicTable& table, PWScript* script, int undoAction) override;
    std::pair<int, int> InsertRow(PWDynamicTable& table, int row) override;
    int DeleteRow(PWDynamicTable& table, int row, PWDirection direction) override;

private:
    [[nodiscard]] static std::shared_ptr<PWScriptNoteMgr> GetNotes(const PWScript* script);
    /// Forgets the rows when the script is another.
    void FollowScript(const PWScript* script);

    std::shared_ptr<PWDynamicTableExporter> mExporter;
    const PWScript* mScript = nullptr;
    /// The rows made so far, by note id; only notes that passed the filters have one.
    std::map<int, Row> mRows;
};
