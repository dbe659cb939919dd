#pragma once

#include "core/PWTableTypes.h"
#include "core/commands/PWContextMenuItem.h"
#include "navigator/tables/PWDynamicTableDelegatePrefs.h"
#include "navigator/tables/PWTableContextMenu.h"
#include "navigator/tables/PWTableRowSet.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class PWDynamicTable;
class PWDynamicTableExporter;
class PWNotification;
class PWObserver;
class PWScript;
class PWScriptPaneInterface;
enum class PWDirection;

/// The half of a Navigator table that knows one kind of row: which columns exist and how they look, how a row is
/// made from the script and how two compare, which rows pass the filters, how an edit changes the script, and where
/// the layout and sort are kept. The base answers what a kind needs not change.
///
/// Rows handed to the delegate are display rows of its table, unless a parameter says it is a place in a row set.
class PWDynamicTableDelegate {
public:
    using Cell = PWTableTypes::Cell;
    using Column = PWTableTypes::Column;
    using Columns = std::vector<Column>;
    using ColumnInfos = std::vector<PWTableTypes::ColumnInfo>;
    using Row = PWTableTypes::Row;
    using Names = std::vector<std::string_view>;

    /// What HandleNotification answers besides a display row to redraw.
    static constexpr int kReloadAll = -1;
    static constexpr int kRedrawFromSelection = -2;
    static constexpr int kNotHandled = -3;
    /// The delegate told the table of each row it changed, and nothing more is to be redrawn.
    static constexpr int kRowsTold = -4;
    /// What GetRowToSelect answers besides a display row.
    static constexpr int kClearSelection = -1;
    static constexpr int kKeepSelection = -2;
    /// GetRowKind's answer for a row that leads nowhere.
    static constexpr int kNotNavigable = 6;

    PWDynamicTableDelegate() = default;
    PWDynamicTableDelegate(const PWDynamicTableDelegate&) = delete;
    PWDynamicTableDelegate& operator=(const PWDynamicTableDelegate&) = delete;
    virtual ~PWDynamicTableDelegate();

    // Notifications that the table's binding must hear on the delegate's behalf
    [[nodiscard]] virtual const Names& GetObservedNotifications() const;
    virtual void StartObserving(PWObserver* observer);
    virtual void StopObserving();

    // Columns
    [[nodiscard]] virtual std::string GetDefaultSortColumn() const { return "Order"; }
    /// The identifying column that a restored layout always holds.
    [[nodiscard]] virtual std::string GetPrimaryColumn() const { return "Order"; }
    /// In pixels; 0 leaves it to the view.
    [[nodiscard]] virtual int GetDefaultColumnWidth(const std::string& title) const;
    [[nodiscard]] virtual PWAlignment GetColumnAlignment(const std::string& title) const;
    /// 1 draws a colour swatch, 2 a length, 0 text.
    [[nodiscard]] virtual int GetColumnDisplayKind(const std::string& title) const;
    [[nodiscard]] virtual Column::DataType GetColumnDataType(const std::string& title) const;
    /// `editNow` is set when the new column's cell should be entered at once.
    [[nodiscard]] virtual Column MakeColumn(const std::string& title, bool* editNow = nullptr);
    virtual void HideColumn(const std::string& title);
    [[nodiscard]] virtual std::string NormalizeColumnTitle(const std::string& title) const { return title; }
    [[nodiscard]] virtual Columns GetSavedColumns(PWDynamicTable& table, PWScript* script) = 0;
    /// The column for a stored dynamic column; an empty one (data type None) for others.
    [[nodiscard]] virtual Column MakeColumnFromInfo(const PWTableTypes::ColumnInfo& info);
    [[nodiscard]] virtual int GetColumnWidth(const std::string& title) const { return GetDefaultColumnWidth(title); }
    [[nodiscard]] virtual bool PreferencesInDocument() const;
    virtual void SaveColumns(PWDynamicTable& table, PWScript* script, const Columns& columns) = 0;
    /// True when it appended the stored form of one of its dynamic columns.
    virtual bool AppendColumnInfo(ColumnInfos& infos, const Column& column);
    virtual void StoreSortColumn(PWDynamicTable& table, PWScript* script, const std::string& sortColumn,
                                 bool ascending);
    /// The stored one, or the default when none is stored.
    [[nodiscard]] virtual std::string GetStoredSortColumn(const PWDynamicTable& table, const PWScript* script) const;
    [[nodiscard]] virtual Columns GetAllColumns() = 0;
    /// A root group (empty title) holding one group per column of GetAllColumns.
    [[nodiscard]] virtual PWTableTypes::ColumnGroup GetColumnGroups(PWDynamicTable& table);
    [[nodiscard]] virtual std::string MakeNewColumnTitle(PWDynamicTable& table);
    virtual void RenameColumn(PWDynamicTable& table, const std::string& oldTitle, const std::string& newTitle);
    virtual void DeleteColumn(PWDynamicTable& table, const std::string& title);
    /// A replacement for a column that the table is about to show, or none.
    [[nodiscard]] virtual std::optional<Column> PrepareColumn(PWDynamicTable& table, const Column& column);
    [[nodiscard]] virtual Columns GetAvailableColumns() = 0;
    [[nodiscard]] virtual Columns GetDefaultColumns(PWScript* script) = 0;
    /// The header menu's entries when the kind builds its own; empty leaves the table's toggles.
    [[nodiscard]] virtual PWContextMenuItems GetContextMenuItems(int column, PWDynamicTable& table);
    /// The menu of the header of a shown column (-1 beside them); by default GetContextMenuItems.
    [[nodiscard]] virtual PWContextMenuItems BuildHeaderContextMenu(int column, PWDynamicTable& table);
    /// The entries of one of the kind's header submenus.
    [[nodiscard]] virtual PWTableMenuEntries GetSubmenuEntries(int submenuID, PWDynamicTable& table);
    /// The column that a chosen menu entry of the kind "command", or with sub-items, adds; `column` is the shown
    /// column whose header opened the menu, or -1.
    [[nodiscard]] virtual Column MakeColumnForMenu(const PWContextMenuItem& item, PWDynamicTable& table, int column,
                                                   bool* editNow);
    virtual void ColumnMenuCommand(PWDynamicTable& table, const std::string& columnTitle);
    /// After the table saved its layout: marks the document modified when the kind keeps it there.
    virtual void ColumnSettingsSaved(PWScript* script);
    [[nodiscard]] virtual bool AllowsColumnEditing() const { return false; }

    // Rows
    [[nodiscard]] virtual int GetRowCount(PWScript* script) = 0;
    /// Row `index` of the script; a row without cells is not shown. Its identifier is its key.
    [[nodiscard]] virtual Row MakeRow(int index, PWScript* script, PWDynamicTable& table, bool forExport) = 0;
    /// Row `index` for display, as the table holds it; null when it has no cells. A kind that keeps the rows it
    /// made hands out the kept one.
    [[nodiscard]] virtual PWTableRowSet::SharedRow MakeSharedRow(int index, PWScript* script, PWDynamicTable& table);
    /// Whether `first` belongs after `second`: a strict order, equal rows answering false both ways.
    [[nodiscard]] virtual bool CompareRows(const Row& first, const Row& second,
                                           const std::string& sortColumn) const = 0;
    /// For sorting a table whole: the places of the rows, put in the order in which a stable sort by CompareRows
    /// leaves them, and of rows that compare equal only the first; or false to have the table do that. A delegate
    /// that reads each row's keys once (`PWTableRowSet::GetColumnTexts`) spares the sort a search of the rows' cells.
    [[nodiscard]] virtual bool SortPlaces(const PWTableRowSet& /*rows*/, const std::string& /*sortColumn*/,
                                          std::vector<int>& /*places*/) const {
        return false;
    }
    /// Before the table builds or filters rows.
    virtual void PrepareRows(PWDynamicTable& table, PWScript* script);
    virtual void InvalidateRowCache();
    /// After a committed edit of `cell`: drops what the edit may have changed. All of it unless told otherwise.
    virtual void InvalidateRowCacheAfterEdit(const Cell& cell);
    [[nodiscard]] virtual bool IsRowCacheCurrent(PWScript* script);
    /// The rows that pass the table's filters.
    [[nodiscard]] virtual PWTableRowSet BuildFilteredRows(PWDynamicTable& table, PWScript* script);
    /// Whether the change names no place in the script ("Element Changed", "Buffered Document was Paginated"): a
    /// delegate whose rows follow the script's edits finds what it touched; the others reload.
    [[nodiscard]] static bool IsUnplacedChange(std::string_view name);
    /// A notification among the observed ones, or a data change: answers a display row to redraw, kReloadAll,
    /// kRedrawFromSelection, kRowsTold or kNotHandled. It may replace rows of the table itself
    /// (`PWDynamicTable::ReplaceRow`).
    virtual int HandleNotification(std::string_view name, PWDynamicTable& table, const std::string& payload,
                                   PWScript* script);
    [[nodiscard]] virtual bool HasParagraphRows() const { return false; }
    /// The kind of paragraph that a display row stands for (`PWNavigatorParagraph::Kind`); kNotNavigable.
    [[nodiscard]] virtual int GetRowKind(const PWDynamicTable& table, int row) const;
    /// The display row of the row that holds a text offset, or -1.
    [[nodiscard]] virtual int FindRowForOffset(const PWDynamicTable& table, int offset) const;
    /// The text offset at which a display row's paragraph starts, or -1.
    [[nodiscard]] virtual int GetRowParagraph(const PWDynamicTable& table, int row) const;
    /// {first, last, extra}.
    [[nodiscard]] virtual std::tuple<int, int, int> GetRowSpan(PWDynamicTable& table, int row);
    [[nodiscard]] virtual int GetTableOption() const { return 0; }

    // Cells
    [[nodiscard]] virtual bool IsEmptyCell(const Cell& cell) const;
    /// The plain text shown in a cell; "" for an empty cell or a colour.
    [[nodiscard]] virtual std::string GetCellText(const PWDynamicTable& table, const Cell& cell) const;
    [[nodiscard]] virtual std::vector<PWAttributedString> GetCellChoices(PWScript* script,
                                                                         const std::string& columnTitle);
    /// Writes an edited cell into the script; true when that changed anything.
    virtual bool CommitCellEdit(PWDynamicTable& table, PWScript* script, const Cell& cell);
    /// The key of the row that an edited cell belongs to.
    [[nodiscard]] virtual std::string GetCellRowKey(const Cell& cell) const { return cell.extraText; }
    [[nodiscard]] virtual bool RedrawsOnlyChangedRows() const { return true; }
    [[nodiscard]] virtual bool CellUpdateComplete(const Cell& cell);
    virtual void AfterCellUpdate(PWDynamicTable& table, const Cell& cell);
    [[nodiscard]] virtual int GetCellUppercase(PWDynamicTable& table, int row, int column);

    // Input
    virtual void RowClicked(PWDynamicTable& table, const Row& row, const Column& column);
    virtual void RowDoubleClicked(PWDynamicTable& table, const Row& row, const Column& column);
    [[nodiscard]] virtual PWContextMenuItems GetRowContextMenuItems(int column, int row, PWDynamicTable& table);
    virtual bool HandleRowContextMenuCommand(const PWContextMenuItem& item, PWDynamicTable& table, int column, int row);
    /// The row that the script's selection names: a display row, kClearSelection or kKeepSelection.
    [[nodiscard]] virtual int GetRowToSelect(PWDynamicTable& table, const PWNotification& notification,
                                             PWScriptPaneInterface* pane);
    [[nodiscard]] virtual bool ClearsSelectionOutOfRange() const { return false; }
    /// A row to select after an update, forgotten once read; -1.
    [[nodiscard]] virtual int TakePendingSelection() { return -1; }
    virtual void PrepareUndo(PWDynamicTable& table, PWScript* script, int undoAction);
    /// {column, row} to edit in the new row; {-1, -1}.
    virtual std::pair<int, int> InsertRow(PWDynamicTable& table, int row);
    /// The row selected afterwards; -1.
    virtual int DeleteRow(PWDynamicTable& table, int row, PWDirection direction);
    /// The row that now holds the moved text; -1.
    virtual int MoveRows(PWDynamicTable& table, int source, int destination, bool wholeElement);

    // Shared by the kinds
    /// Every row that MakeRow makes, under the table's sort column.
    [[nodiscard]] PWTableRowSet BuildRows(PWScript* script, PWDynamicTable& table, bool forExport);
    /// Inserts the row unless it has no cells.
    void AddRow(PWTableRowSet& rows, Row row) const;
    /// Whether every filter, a regular expression ignoring case, is found in the text; false for no filters.
    /// The filters are compiled once for as long as they stay the same.
    [[nodiscard]] static bool MatchesFilters(const std::vector<std::string>& filters, std::string_view text);
    /// The plain text of the row's cell in that column; "" when it has none.
    [[nodiscard]] static std::string GetCellValue(const Row& row, const std::string& columnTitle);
    void SetExporter(std::shared_ptr<PWDynamicTableExporter> exporter) { mExporter = std::move(exporter); }
    [[nodiscard]] const PWDynamicTableExporter* GetExporter() const { return mExporter.get(); }
    [[nodiscard]] bool GetStoredSortAscending(const PWDynamicTable& table, const PWScript* script) const;
    /// False without a script or while the table applies its stored layout; else marks the document modified.
    static bool MarkScriptModified(const PWDynamicTable& table, PWScript* script);

protected:
    /// The layout stored for the table: the table's own settings, as the built-in Navigator keeps them, or else the
    /// script's columns under the table's name. Nothing when the table has no settings of its own.
    [[nodiscard]] static std::optional<ColumnInfos>
    ReadSavedColumnInfos(const PWDynamicTable& table, const PWScript& script, std::string_view tableName);
    /// The shown columns of a stored layout, in stored order. `makeColumn` makes the column of one stored info, or
    /// answers one of data type None to leave the info out; a stored width of 1 or more replaces the column's. A
    /// title that a damaged file names twice is shown once, and a layout that lacks the primary column gets it last.
    [[nodiscard]] Columns MakeStoredColumns(const ColumnInfos& infos,
                                            const std::function<Column(const PWTableTypes::ColumnInfo&)>& makeColumn) const;
    /// The columns as the script keeps them: each as AppendColumnInfo gives it, or else by its title and width.
    [[nodiscard]] ColumnInfos MakeColumnInfos(const Columns& columns);
    /// Gives the table's own settings, where the script holds some, these columns, and marks the script modified if
    /// that changed them.
    static void StoreInTableSettings(const PWDynamicTable& table, PWScript& script, ColumnInfos infos);
    /// Keeps the columns in the script under the table's name and in the table's own settings; nothing without a
    /// script.
    void SaveColumnsUnder(const std::string& tableName, const PWDynamicTable& table, PWScript* script,
                          const Columns& columns);
    /// Replaces the preferences object; each kind's constructor sets its own.
    void SetPrefs(std::unique_ptr<PWDynamicTableDelegatePrefs> prefs) { mPrefs = std::move(prefs); }
    [[nodiscard]] PWDynamicTableDelegatePrefs* GetPrefs() const { return mPrefs.get(); }

private:
    std::unique_ptr<PWDynamicTableDelegatePrefs> mPrefs;
    std::shared_ptr<PWDynamicTableExporter> mExporter;
    PWObserver* mObserver = nullptr;
};
