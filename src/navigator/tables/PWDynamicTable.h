#pragma once

#include "core/PWNoncopyable.h"
#include "core/PWTableTypes.h"
#include "core/commands/PWContextMenuItem.h"
#include "core/geometry/PWGenericPoint.h"
#include "core/messaging/PWObserver.h"
#include "core/messaging/PWSubject.h"
#include "core/values/PWUUID.h"
#include "navigator/tables/PWTableFilter.h"
#include "navigator/tables/PWTableRowSet.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class PWDynamicTableDelegate;
class PWDynamicTableHost;
class PWNotification;
class PWScript;
class PWScriptPaneInterface;

/// Which way Enter or Tab moves the current cell after an edit.
enum class PWDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

/// The model of one of the Navigator's tables: the rows of the active script that pass its filters, in its delegate's
/// order under the sort column, the columns shown (order, widths), the sort direction of each column, the selection,
/// the current cell, zoom and wrap. What depends on the kind of row is the delegate's; what only a screen knows, the
/// host's (`PWDynamicTableHost`). A `PWDynamic` owns each table and feeds it notifications.
///
/// Display row n is place n of the row set when the sort ascends and place size - 1 - n when it descends. Every
/// operation that takes or answers a row speaks of display rows; a row number outside [0, GetRowCount()) names none.
class PWDynamicTable : pw::noncopyable, public PWSubject, public PWObserver {
public:
    using Cell = PWTableTypes::Cell;
    using Column = PWTableTypes::Column;
    using Columns = std::vector<Column>;
    using Row = PWTableTypes::Row;

    static constexpr std::string_view kScenesID = "Sc";
    static constexpr std::string_view kScriptNotesID = "SN";
    static constexpr std::string_view kCharactersID = "Char";
    static constexpr std::string_view kTagsID = "Tags";
    /// A delegate answers a column of this title for a menu entry that is a command; it is never shown.
    static constexpr std::string_view kNoColumnTitle = "DO NOT ADD THIS COLUMN";
    static constexpr int kDefaultZoom = 75;

    /// Takes the script of the active display and watches for another becoming active. A nil id is replaced by a
    /// new one. Shows no columns until `InitializeColumns`.
    PWDynamicTable(std::string tableID, std::unique_ptr<PWDynamicTableDelegate> delegate, const PWUUID& id = {});
    ~PWDynamicTable() override;

    // What the table is
    [[nodiscard]] PWScript* GetScript() const { return mScript; }
    /// Asks the display manager again, and keeps its answer.
    PWScript* RefreshScript();
    /// Replaces the script without asking.
    void SetScript(PWScript* script) { mScript = script; }
    [[nodiscard]] std::shared_ptr<PWDynamicTableDelegate> GetDelegate() { return mDelegate; }
    [[nodiscard]] std::shared_ptr<const PWDynamicTableDelegate> GetDelegate() const { return mDelegate; }
    [[nodiscard]] const std::string& GetTableID() const { return mTableID; }
    [[nodiscard]] const PWUUID& GetUUID() const { return mID; }
    void SetHost(PWDynamicTableHost* host) { mHost = host; }
    [[nodiscard]] PWDynamicTableHost* GetHost() const { return mHost; }

    // What the host knows
    [[nodiscard]] bool IsVisible() const;
    [[nodiscard]] bool HasFocus() const;
    [[nodiscard]] bool IsEditingCell() const;
    [[nodiscard]] int GetViewWidth() const;
    [[nodiscard]] int GetViewHeight() const;
    /// {first visible row, last visible row, 0}.
    [[nodiscard]] std::tuple<int, int, int> GetVisibleRowRange() const;
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    [[nodiscard]] bool IsEnabled() const { return mEnabled; }

    // Rows
    [[nodiscard]] int GetRowCount() const { return mRows.size(); }
    [[nodiscard]] const PWTableRowSet& GetRows() const { return mRows; }
    /// The place in the row set of a display row, and back; -1 outside the rows.
    [[nodiscard]] int GetSetIndex(int displayRow) const;
    [[nodiscard]] int GetDisplayRow(int setIndex) const;
    /// The display row of the row with that key, or -1.
    [[nodiscard]] int FindRowByKey(std::string_view key) const;
    /// An empty row for a row that is not there.
    [[nodiscard]] const Row& GetRow(int row) const;
    [[nodiscard]] const Row& GetRowData(int row) const { return GetRow(row); }
    /// An empty cell (no column, no text, no value) without a script or for a row that is not there.
    [[nodiscard]] Cell GetCell(int row, const std::string& columnID) const;
    /// The display row whose "UniqueId" cell reads as that number, or -1.
    [[nodiscard]] int FindRowByUniqueId(int id) const;

    /// Rebuilds every row from the script, unless updates are deferred or a cell's edit is being absorbed.
    void ReloadRows();
    /// Replaces the row that has the new row's key, or adds it; drops it when it has no cells. Answers its display
    /// row, or -1 when it is not shown. Tells the host.
    int ReplaceRow(Row row);
    /// The same for a row that the delegate keeps too; nobody may change it afterwards.
    int ReplaceRow(PWTableRowSet::SharedRow row);
    /// Answers the display row it had, or -1.
    int RemoveRow(std::string_view key);
    /// Installs rows that a delegate built whole, and tells the host.
    void SetRows(PWTableRowSet rows);
    /// Redraws one display row.
    void RedrawRow(int row);
    /// From the row of the text's selection to the end.
    void RedrawChangedRows();
    /// A notification that the delegate may absorb row by row.
    void HandleNotification(const PWNotification& notification);
    /// While it lasts, what the host is told of rows is gathered, and told as one change when it ends: the rows
    /// that changed, or, when the count did, all of them.
    class [[nodiscard]] RowChanges {
    public:
        explicit RowChanges(PWDynamicTable& table);
        ~RowChanges();
        RowChanges(const RowChanges&) = delete;
        RowChanges& operator=(const RowChanges&) = delete;

    private:
        PWDynamicTable& mTable;
    };

    /// The previous setting. While set, reloads keep the rows they have.
    bool SetShouldDeferUpdates(bool defer);
    [[nodiscard]] bool AreUpdatesDeferred() const { return mDeferUpdates; }

    // Filters
    [[nodiscard]] const std::vector<std::string>& GetFilters() const { return mFilter.GetTexts(); }
    [[nodiscard]] const PWTableFilter& GetFilter() const { return mFilter; }
    /// Keeps the texts; rebuilds the rows through the delegate when it can filter. False when it cannot.
    bool SetFilters(const std::vector<std::string>& filters);

    // Columns
    [[nodiscard]] Columns GetAllColumns() const;
    [[nodiscard]] Columns GetAvailableColumns() const;
    /// The shown columns; `inDisplayOrder` is kept for callers, as the table holds them in that order.
    [[nodiscard]] Columns GetColumns(bool inDisplayOrder = true) const;
    [[nodiscard]] int GetColumnCount() const { return static_cast<int>(mColumns.size()); }
    /// The shown column at that position {title, alignment}; an empty column outside them.
    [[nodiscard]] Column GetColumnAt(int index) const;
    /// -1 when the column is not shown.
    [[nodiscard]] int GetColumnIndex(std::string_view title) const;
    [[nodiscard]] PWTableTypes::Column::DataType GetColumnDataType(const std::string& title) const;
    /// Byte for byte.
    [[nodiscard]] bool IsColumnShown(std::string_view title) const;
    /// Refuses kNoColumnTitle and a title already shown.
    void AddColumn(const Column& column);
    /// Never the delegate's default sort column. When the sort column goes, the default one takes its place with the
    /// direction last used for it. With "" only that replacement happens, when there is no sort column.
    void RemoveColumn(const std::string& title);
    void RenameColumn(const std::string& oldTitle, const std::string& newTitle);
    void RemoveAllColumns();
    /// Moves a shown column to another position.
    void MoveColumn(int from, int to);
    void SetColumnWidth(const std::string& title, int width);
    /// -1 when the column is not shown.
    [[nodiscard]] int GetColumnWidthByTitle(std::string_view title) const;
    [[nodiscard]] int GetStandardColumnWidth(const std::string& title) const;
    /// The delegate's stored layout, or its default one.
    void InitializeColumns();
    void SetColumns(const Columns& columns);
    /// Tells the delegate, removes the column and saves the layout.
    void HideColumn(const std::string& title);
    /// After the user resized a column.
    void ColumnResized();
    /// After the user showed, hid or moved columns.
    void ColumnsChanged();
    void ColumnRenamed(const std::string& oldTitle, const std::string& newTitle);
    void SaveColumnSettings();
    [[nodiscard]] bool IsUpdatingColumns() const { return mUpdatingColumns; }

    // Sorting
    [[nodiscard]] const std::string& GetSortColumn() const { return mSortColumn; }
    /// True while there is no sort column.
    [[nodiscard]] bool IsSortAscending() const;
    /// Makes the column the sort column with that direction, remembers the direction for it, and re-sorts.
    void SetSortAscending(const std::string& title, bool ascending);
    /// Sorts the rows again, stores the sort and posts "Table Sort Changed".
    void SortRows();
    void InitializeSortColumn();
    void StoreSortState(const std::string& sortColumn);
    void SaveNavigatorPreferences();

    // Selection and the current cell
    /// The single selected row; -1 when none or several are selected.
    [[nodiscard]] int GetSelectedRow() const;
    [[nodiscard]] std::vector<int> GetSelectedRows() const;
    /// -1: the table selects whole rows.
    [[nodiscard]] int GetSelectedColumn() const { return -1; }
    /// -1 selects none.
    void SelectRow(int row);
    void SelectRows(const std::vector<int>& rows);
    void ClearSelection();
    /// Follows the script's selection unless the user is working in the table.
    void SelectRowForMessage(const PWNotification& notification, PWScriptPaneInterface* pane);
    [[nodiscard]] std::pair<int, int> GetCurrentCell() const { return {mCurrentRow, mCurrentColumn}; }
    [[nodiscard]] PWDirection GetNavigationDirection() const { return mNavigationDirection; }
    void SetNavigationDirection(PWDirection direction) { mNavigationDirection = direction; }
    /// Moves to the neighbouring cell in the pending direction, which it consumes. True when it moved.
    bool ApplyNavigationDirection();

    // Input
    void Click(int row, int column);
    void DoubleClick(int row, int column);
    void RightClick(int row, int column, const PWGenericPoint<int>& screenPoint);
    /// The menu of the column header: one toggle per available column, or the delegate's own.
    [[nodiscard]] PWContextMenuItems GetContextMenuItems(int column);
    void ShowColumnMenu(const PWGenericPoint<int>& screenPoint, int column);
    /// Applies an item of the menu of a column's header (-1 beside the columns), as if chosen from it.
    void ApplyColumnMenuItem(const PWContextMenuItem& item, int column = -1);
    void ShowRowMenu(const PWGenericPoint<int>& screenPoint, int row, int column);

    // Editing
    [[nodiscard]] std::vector<PWAttributedString> GetCellChoices(const std::string& columnID);
    void SetCellText(int row, const std::string& columnID, const PWAttributedString& text);
    void SetCellNumber(int row, const std::string& columnID, float number);
    /// SetCellText for an edit that the user typed into a characters table, counted in the usage statistics.
    void SetCellTextTracked(int row, const std::string& columnID, const PWAttributedString& text);
    /// After a committed edit of a cell.
    void CellEdited(PWScript* script, const Cell& cell);
    /// Rebuilds the rows after one cell changed in the script, and makes it the current cell.
    void UpdateCell(const Cell& cell);
    /// {column, row} of the cell to edit in the new row; {-1, -1} when none was inserted. -1 inserts at the current
    /// row.
    std::pair<int, int> InsertRow(int row);
    /// The row to select afterwards, -1 when nothing was deleted.
    int DeleteRow(int row, PWDirection direction);
    /// The row that now holds the moved text, or -1.
    int MoveRows(int source, int destination, bool wholeElement);

    // Zoom and wrap, shared by every table of the program
    [[nodiscard]] int GetZoomLevel() const { return mZoomLevel; }
    void SetZoomLevel(int level);
    /// Level × 96 ÷ 72 in whole numbers, ÷ 100.
    [[nodiscard]] static double GetZoomScale(int level);
    [[nodiscard]] bool GetTextWrap() const { return mTextWrap; }
    void SetTextWrap(bool wrap);

    /// {message, success}.
    /// The scenes and tags tables write rows made afresh for export; the others, the rows shown.
    [[nodiscard]] std::pair<std::string, bool> ExportToCSV(const std::string& exportName);

    void Notify(const PWNotification& notification) override;

private:
    void MakeSceneListCurrent();
    void InstallRows(PWTableRowSet rows);
    [[nodiscard]] PWTableRowSet BuildRows(bool forExport);
    void TellRowCount();
    void TellRows(int first, int last);
    /// A row came or went at that display row.
    void TellShift(int row);
    /// The shown cells in which a row made again differs from what it showed; nothing when it shows the same.
    void TellChangedCells(int row, const Row& before, const Row& after);

    struct GatheredChanges {
        int depth = 0;
        int countBefore = 0;
        bool all = false;
        int first = 0;
        int last = -1;
        /// Rows that came or went; each moves those after it by one.
        int shifts = 0;
        /// The shown columns that changed, while only cells of rows that stayed in place did.
        bool wholeRows = false;
        int firstColumn = 0;
        int lastColumn = -1;
        void Touch(int from, int to);
    };
    void Select(std::vector<std::string> keys);
    [[nodiscard]] Cell EditedCell(int row, const std::string& columnID) const;

    std::string mTableID;
    PWUUID mID;
    PWScript* mScript = nullptr;
    std::shared_ptr<PWDynamicTableDelegate> mDelegate;
    PWDynamicTableHost* mHost = nullptr;
    PWTableRowSet mRows;
    PWTableFilter mFilter;
    Columns mColumns;
    std::string mSortColumn;
    std::map<std::string, bool, std::less<>> mSortDirections; ///< By column; true ascends.
    std::vector<std::string> mSelectedKeys;
    int mCurrentRow = -1;
    int mCurrentColumn = -1;
    PWDirection mNavigationDirection = PWDirection::None;
    int mZoomLevel = kDefaultZoom;
    bool mTextWrap = false;
    bool mEnabled = true;
    bool mUpdatingColumns = false;
    bool mDeferUpdates = false;
    bool mUpdatingCell = false;
    GatheredChanges mGathered;
};
