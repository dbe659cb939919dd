#include "navigator/tables/PWDynamicTable.h"

#include "core/PWImmortal.h"
#include "core/PWScopedHandler.h"
#include "core/commands/PWContextMenu.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/tables/PWDynamicTableDelegate.h"
#include "navigator/tables/PWDynamicTableExporter.h"
#include "navigator/tables/PWDynamicTableHost.h"
#include "navigator/tables/PWTableCellUpdateMessage.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/prefs/PWPreference.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"

#include <algorithm>

namespace {

constexpr std::string_view kZoomKey = "custom.nav.zoom";
constexpr std::string_view kWrapKey = "custom.nav.text.wrap";
constexpr std::string_view kUniqueIdColumn = "UniqueId";
constexpr std::string_view kCommandKind = "command";
constexpr std::string_view kSeparatorKind = "seperator";
constexpr std::string_view kSeparatorTitle = "-";

/// Sets a flag for the length of a scope, and puts back what it was.
class [[nodiscard]] FlagScope {
public:
    explicit FlagScope(bool& flag) : mFlag(flag), mWas(flag) { mFlag = true; }
    ~FlagScope() { mFlag = mWas; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& mFlag;
    bool mWas;
};

bool WasChosen(const PWContextMenuItem& item) {
    return !item.title.GetText().empty() || !item.identifier.empty() || item.commandId != CommandId{};
}

/// Whether two cells show the same.
bool ShowSameCell(const PWTableTypes::Cell& first, const PWTableTypes::Cell& second) {
    return first.text == second.text && first.value == second.value && first.indent == second.indent &&
           first.link == second.link && first.index == second.index && first.extraText == second.extraText;
}

} // namespace

PWDynamicTable::PWDynamicTable(std::string tableID, std::unique_ptr<PWDynamicTableDelegate> delegate, const PWUUID& id)
    : mTableID(std::move(tableID)), mID(id.IsNil() ? PWUUIDTools::CreateUUID() : id), mDelegate(std::move(delegate)),
      mRows(mDelegate.get(), {}) {
    const PWPreference preferences;
    mZoomLevel = preferences.Get<std::int32_t>(kZoomKey, kDefaultZoom);
    mTextWrap = preferences.Get(kWrapKey, false);
    RefreshScript();
    pw::Notifications().AddObserver(this, notifications::kActiveDocumentChanged);
}

PWDynamicTable::~PWDynamicTable() {
    pw::Notifications().RemoveObserver(this);
}

PWScript* PWDynamicTable::RefreshScript() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    mScript = displays ? displays->GetActiveScript() : nullptr;
    return mScript;
}

void PWDynamicTable::Notify(const PWNotification& notification) {
    if (notification.GetMessageName() != notifications::kActiveDocumentChanged)
        return;
    RefreshScript();
    if (mDelegate && mDelegate->PreferencesInDocument()) {
        const FlagScope updating(mUpdatingColumns);
        InitializeColumns();
        InitializeSortColumn();
    }
}

// ---- What the host knows

bool PWDynamicTable::IsVisible() const {
    return mHost && mHost->IsVisible();
}
bool PWDynamicTable::HasFocus() const {
    return mHost && mHost->HasFocus();
}
bool PWDynamicTable::IsEditingCell() const {
    return mHost && mHost->IsEditingCell();
}
int PWDynamicTable::GetViewWidth() const {
    return mHost ? mHost->GetViewWidth() : 0;
}
int PWDynamicTable::GetViewHeight() const {
    return mHost ? mHost->GetViewHeight() : 0;
}

std::tuple<int, int, int> PWDynamicTable::GetVisibleRowRange() const {
    auto [first, last] = mHost ? mHost->GetVisibleRowRange() : std::pair(0, -1);
    return {first, std::min(last, GetRowCount() - 1), 0};
}

void PWDynamicTable::TellRowCount() {
    if (mGathered.depth > 0)
        mGathered.all = true;
    else if (mHost)
        mHost->RowCountChanged(GetRowCount());
}

void PWDynamicTable::TellRows(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, GetRowCount() - 1);
    if (first > last)
        return;
    if (mGathered.depth > 0) {
        mGathered.Touch(first, last);
        mGathered.wholeRows = true;
    } else if (mHost) {
        mHost->RowsChanged(first, last);
    }
}

void PWDynamicTable::TellChangedCells(int row, const Row& before, const Row& after) {
    int firstColumn = GetColumnCount();
    int lastColumn = -1;
    for (int column = 0; column < GetColumnCount(); ++column) {
        const std::string& title = mColumns[static_cast<std::size_t>(column)].title;
        if (!ShowSameCell(before.GetCellByID(title), after.GetCellByID(title))) {
            firstColumn = std::min(firstColumn, column);
            lastColumn = column;
        }
    }
    if (lastColumn < 0)
        return;
    if (mGathered.depth == 0) {
        if (mHost)
            mHost->CellsChanged(row, row, firstColumn, lastColumn);
        return;
    }
    GatheredChanges& gathered = mGathered;
    const bool firstCells = gathered.firstColumn > gathered.lastColumn;
    gathered.Touch(row, row);
    gathered.firstColumn = firstCells ? firstColumn : std::min(gathered.firstColumn, firstColumn);
    gathered.lastColumn = firstCells ? lastColumn : std::max(gathered.lastColumn, lastColumn);
}

void PWDynamicTable::TellShift(int row) {
    if (mGathered.depth == 0) {
        TellRowCount();
        return;
    }
    mGathered.Touch(row, row);
    mGathered.wholeRows = true;
    ++mGathered.shifts;
}

void PWDynamicTable::GatheredChanges::Touch(int from, int to) {
    if (first > last) {
        first = from;
        last = to;
    } else {
        first = std::min(first, from);
        last = std::max(last, to);
    }
}

PWDynamicTable::RowChanges::RowChanges(PWDynamicTable& table) : mTable(table) {
    if (mTable.mGathered.depth++ == 0) {
        mTable.mGathered = {1, mTable.GetRowCount()};
    }
}

PWDynamicTable::RowChanges::~RowChanges() {
    GatheredChanges& gathered = mTable.mGathered;
    if (--gathered.depth > 0)
        return;
    if (gathered.all || gathered.countBefore != mTable.GetRowCount()) {
        mTable.TellRowCount();
    } else if (gathered.first <= gathered.last && gathered.wholeRows) {
        // Each row that came or went since a change was noted may have moved it by one place.
        mTable.TellRows(gathered.first - gathered.shifts, gathered.last + gathered.shifts);
    } else if (gathered.first <= gathered.last && mTable.mHost) {
        mTable.mHost->CellsChanged(gathered.first, gathered.last, gathered.firstColumn, gathered.lastColumn);
    }
}

// ---- Rows

int PWDynamicTable::GetSetIndex(int displayRow) const {
    if (displayRow < 0 || displayRow >= GetRowCount())
        return -1;
    return IsSortAscending() ? displayRow : GetRowCount() - 1 - displayRow;
}

int PWDynamicTable::GetDisplayRow(int setIndex) const {
    return GetSetIndex(setIndex);
}

int PWDynamicTable::FindRowByKey(std::string_view key) const {
    return GetDisplayRow(mRows.Find(key));
}

const PWTableTypes::Row& PWDynamicTable::GetRow(int row) const {
    const int place = GetSetIndex(row);
    return place < 0 ? pw::Immortal<Row>() : mRows[place];
}

PWTableTypes::Cell PWDynamicTable::GetCell(int row, const std::string& columnID) const {
    if (!mScript || GetSetIndex(row) < 0)
        return {};
    return GetRow(row).GetCellByID(columnID);
}

int PWDynamicTable::FindRowByUniqueId(int id) const {
    for (int row = 0; row < GetRowCount(); ++row) {
        const std::string& text = GetRow(row).GetColumnDataByColumnTitle(std::string(kUniqueIdColumn)).GetText();
        if (!text.empty() && PWStringUtils::GetIntFromString(text) == id)
            return row;
    }
    return -1;
}

void PWDynamicTable::MakeSceneListCurrent() {
    if (mScript && mScript->IsSceneListDirty())
        mScript->UpdateSceneList();
}

PWTableRowSet PWDynamicTable::BuildRows(bool forExport) {
    return mDelegate ? mDelegate->BuildRows(mScript, *this, forExport) : PWTableRowSet(nullptr, mSortColumn);
}

void PWDynamicTable::InstallRows(PWTableRowSet rows) {
    mRows = std::move(rows);
    if (mRows.GetSortColumn() != mSortColumn)
        mRows.Resort(mSortColumn);
}

void PWDynamicTable::ReloadRows() {
    const PWScopedHandler endCellUpdate([this] { mUpdatingCell = false; });
    RefreshScript();
    if (!mScript || mColumns.empty()) {
        InstallRows(PWTableRowSet(mDelegate.get(), mSortColumn));
        TellRowCount();
        return;
    }
    MakeSceneListCurrent();
    if (mUpdatingCell || mDeferUpdates || !mDelegate)
        return;
    mDelegate->PrepareRows(*this, mScript);
    if (!mFilter.IsEmpty()) {
        // Kept rows come back as they were made, filtered or not: only a full set may be filtered again.
        if (mDelegate->IsRowCacheCurrent(mScript)) {
            InstallRows(mDelegate->BuildFilteredRows(*this, mScript));
            TellRowCount();
            return;
        }
        mDelegate->InvalidateRowCache();
        mDelegate->PrepareRows(*this, mScript);
    }
    InstallRows(BuildRows(false));
    TellRowCount();
}

int PWDynamicTable::ReplaceRow(Row row) {
    return ReplaceRow(std::make_shared<const Row>(std::move(row)));
}

int PWDynamicTable::ReplaceRow(PWTableRowSet::SharedRow row) {
    if (!row)
        return -1;
    const int before = FindRowByKey(row->GetIdentifier());
    // Held until compared: a row made again that shows what it showed needs no repaint.
    const PWTableRowSet::SharedRow old = before >= 0 ? mRows.Share(GetSetIndex(before)) : nullptr;
    const Row& fresh = *row;
    const int countBefore = GetRowCount();
    const int after = GetDisplayRow(mRows.Replace(std::move(row)));
    if (GetRowCount() != countBefore) {
        TellShift(after >= 0 ? after : before);
    } else if (before >= 0 && before != after && after >= 0) {
        TellRows(std::min(before, after), std::max(before, after));
    } else if (before >= 0 && after >= 0) {
        TellChangedCells(after, *old, fresh);
    }
    return after;
}

int PWDynamicTable::RemoveRow(std::string_view key) {
    const int row = FindRowByKey(key);
    if (row >= 0) {
        mRows.Remove(key);
        TellShift(row);
    }
    return row;
}

void PWDynamicTable::SetRows(PWTableRowSet rows) {
    InstallRows(std::move(rows));
    TellRowCount();
}

void PWDynamicTable::RedrawRow(int row) {
    TellRows(row, row);
}

void PWDynamicTable::RedrawChangedRows() {
    if (!mScript || !mScript->GetText() || !mDelegate)
        return;
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    const int offset = display ? display->GetSelection().start : 0;
    const int first = mDelegate->FindRowForOffset(*this, offset);
    TellRows(std::max(first, 0), GetRowCount() - 1);
    TellRowCount();
}

void PWDynamicTable::HandleNotification(const PWNotification& notification) {
    RefreshScript();
    const std::string data = notification.GetMessageData();
    const bool placed = !data.empty() || PWDynamicTableDelegate::IsUnplacedChange(notification.GetMessageName());
    if (!placed || !mScript || !mDelegate) {
        // A change that names no row may have changed any: what the delegate kept of the rows is made again.
        if (mDelegate && !placed)
            mDelegate->InvalidateRowCache();
        ReloadRows();
        return;
    }
    int result = PWDynamicTableDelegate::kNotHandled;
    {
        const RowChanges gathered(*this);
        result = mDelegate->HandleNotification(notification.GetMessageName(), *this, data, mScript);
    }
    if (result >= 0)
        RedrawRow(result);
    else if (result == PWDynamicTableDelegate::kRedrawFromSelection)
        RedrawChangedRows();
    else if (result == PWDynamicTableDelegate::kReloadAll)
        ReloadRows();
}

bool PWDynamicTable::SetShouldDeferUpdates(bool defer) {
    return std::exchange(mDeferUpdates, defer);
}

// ---- Filters

bool PWDynamicTable::SetFilters(const std::vector<std::string>& filters) {
    if (filters != mFilter.GetTexts())
        mFilter = PWTableFilter(filters);
    RefreshScript();
    if (!mDelegate)
        return false;
    if (!mScript || !mDelegate->IsRowCacheCurrent(mScript)) {
        mDelegate->InvalidateRowCache();
        return false;
    }
    mDelegate->PrepareRows(*this, mScript);
    // Catching up with edits that the table has not yet been told of forgets the rows they touched, and a filter
    // reads only rows that are made: those ask for the rows to be made again, as a kept set that is not whole does.
    if (!mDelegate->IsRowCacheCurrent(mScript)) {
        mDelegate->InvalidateRowCache();
        return false;
    }
    InstallRows(mDelegate->BuildFilteredRows(*this, mScript));
    TellRowCount();
    return true;
}

// ---- Columns

PWDynamicTable::Columns PWDynamicTable::GetAllColumns() const {
    return mDelegate ? mDelegate->GetAllColumns() : Columns();
}

PWDynamicTable::Columns PWDynamicTable::GetAvailableColumns() const {
    return mDelegate ? mDelegate->GetAvailableColumns() : Columns();
}

PWDynamicTable::Columns PWDynamicTable::GetColumns(bool) const {
    Columns columns = mColumns;
    for (Column& column : columns)
        column.dataType = GetColumnDataType(column.title);
    return columns;
}

PWTableTypes::Column PWDynamicTable::GetColumnAt(int index) const {
    if (index < 0 || index >= GetColumnCount())
        return {};
    const Column& shown = mColumns[static_cast<std::size_t>(index)];
    return {shown.title, shown.alignment, Column::DataType::Text, 0};
}

int PWDynamicTable::GetColumnIndex(std::string_view title) const {
    const auto found = std::ranges::find(mColumns, title, &Column::title);
    return found == mColumns.end() ? -1 : static_cast<int>(found - mColumns.begin());
}

PWTableTypes::Column::DataType PWDynamicTable::GetColumnDataType(const std::string& title) const {
    return mDelegate ? mDelegate->GetColumnDataType(title) : Column::DataType::Text;
}

bool PWDynamicTable::IsColumnShown(std::string_view title) const {
    return GetColumnIndex(title) >= 0;
}

void PWDynamicTable::AddColumn(const Column& column) {
    if (column.title == kNoColumnTitle || column.title.empty() || IsColumnShown(column.title))
        return;
    Column shown = column;
    if (shown.width <= 0)
        shown.width = GetStandardColumnWidth(shown.title);
    mColumns.push_back(std::move(shown));
    // The kept rows may lack the new column's cells.
    if (mDelegate)
        mDelegate->InvalidateRowCache();
    if (mHost)
        mHost->ColumnsChanged();
}

void PWDynamicTable::RemoveColumn(const std::string& title) {
    const std::string fallback = mDelegate ? mDelegate->GetDefaultSortColumn() : std::string();
    if (!title.empty() && title == fallback)
        return;
    if (title == mSortColumn && !fallback.empty()) {
        const auto direction = mSortDirections.find(fallback);
        SetSortAscending(fallback, direction == mSortDirections.end() || direction->second);
    }
    if (const int index = GetColumnIndex(title); index >= 0 && !title.empty()) {
        mColumns.erase(mColumns.begin() + index);
        if (mHost)
            mHost->ColumnsChanged();
    }
}

void PWDynamicTable::RenameColumn(const std::string& oldTitle, const std::string& newTitle) {
    const int index = GetColumnIndex(oldTitle);
    if (index < 0 || oldTitle == newTitle || IsColumnShown(newTitle))
        return;
    mColumns[static_cast<std::size_t>(index)].title = newTitle;
    if (const auto direction = mSortDirections.find(oldTitle); direction != mSortDirections.end()) {
        mSortDirections[newTitle] = direction->second;
        mSortDirections.erase(oldTitle);
    }
    if (mSortColumn == oldTitle) {
        mSortColumn = newTitle;
        mRows.Resort(mSortColumn);
    }
    if (mHost)
        mHost->ColumnsChanged();
}

void PWDynamicTable::RemoveAllColumns() {
    mColumns.clear();
    mSortDirections.clear();
    mSortColumn.clear();
    if (mHost)
        mHost->ColumnsChanged();
}

void PWDynamicTable::MoveColumn(int from, int to) {
    if (from < 0 || from >= GetColumnCount() || to < 0 || to >= GetColumnCount() || from == to)
        return;
    Column moved = std::move(mColumns[static_cast<std::size_t>(from)]);
    mColumns.erase(mColumns.begin() + from);
    mColumns.insert(mColumns.begin() + to, std::move(moved));
    if (mHost)
        mHost->ColumnsChanged();
}

void PWDynamicTable::SetColumnWidth(const std::string& title, int width) {
    if (const int index = GetColumnIndex(title); index >= 0) {
        mColumns[static_cast<std::size_t>(index)].width = width;
        if (mHost)
            mHost->ColumnsChanged();
    }
}

int PWDynamicTable::GetColumnWidthByTitle(std::string_view title) const {
    const int index = GetColumnIndex(title);
    return index < 0 ? -1 : mColumns[static_cast<std::size_t>(index)].width;
}

int PWDynamicTable::GetStandardColumnWidth(const std::string& title) const {
    return mDelegate ? mDelegate->GetDefaultColumnWidth(title) : 0;
}

void PWDynamicTable::InitializeColumns() {
    if (!mDelegate)
        return;
    const FlagScope updating(mUpdatingColumns);
    RefreshScript();
    Columns columns = mDelegate->GetSavedColumns(*this, mScript);
    if (columns.empty())
        columns = mDelegate->GetDefaultColumns(mScript);
    SetColumns(columns);
}

void PWDynamicTable::SetColumns(const Columns& columns) {
    RemoveAllColumns();
    if (!mDelegate)
        return;
    for (const Column& column : columns) {
        const std::optional<Column> prepared = mDelegate->PrepareColumn(*this, column);
        AddColumn(prepared ? *prepared : column);
    }
    mDelegate->InvalidateRowCache();
    RemoveColumn({});
}

void PWDynamicTable::HideColumn(const std::string& title) {
    if (mDelegate)
        mDelegate->HideColumn(title);
    RemoveColumn(title);
    SaveColumnSettings();
}

void PWDynamicTable::ColumnResized() {
    SaveColumnSettings();
    if (!mUpdatingColumns && mDelegate)
        mDelegate->ColumnSettingsSaved(mScript);
}

void PWDynamicTable::ColumnsChanged() {
    if (!mUpdatingColumns)
        SaveColumnSettings();
}

void PWDynamicTable::ColumnRenamed(const std::string& oldTitle, const std::string& newTitle) {
    const bool wasSortColumn = mSortColumn == oldTitle;
    RenameColumn(oldTitle, newTitle);
    SaveColumnSettings();
    if (wasSortColumn)
        StoreSortState(newTitle);
    ReloadRows();
}

void PWDynamicTable::SaveColumnSettings() {
    if (!mUpdatingColumns && mDelegate)
        mDelegate->SaveColumns(*this, mScript, GetColumns(true));
}

// ---- Sorting

bool PWDynamicTable::IsSortAscending() const {
    const auto direction = mSortDirections.find(mSortColumn);
    return mSortColumn.empty() || direction == mSortDirections.end() || direction->second;
}

void PWDynamicTable::SetSortAscending(const std::string& title, bool ascending) {
    mSortColumn = title;
    mSortDirections[title] = ascending;
    SortRows();
}

void PWDynamicTable::SortRows() {
    mRows.Resort(mSortColumn);
    StoreSortState(mSortColumn);
    if (mHost) {
        mHost->ColumnsChanged();
        mHost->RowCountChanged(GetRowCount());
    }
    if (!mUpdatingColumns)
        pw::Notifications().PostGenericNotification(notifications::kTableSortChanged, this);
}

void PWDynamicTable::InitializeSortColumn() {
    if (!mDelegate)
        return;
    std::string column = mDelegate->GetStoredSortColumn(*this, mScript);
    if (!IsColumnShown(column))
        column = mDelegate->GetDefaultSortColumn();
    const bool ascending = mDelegate->GetStoredSortAscending(*this, mScript);
    const FlagScope updating(mUpdatingColumns);
    SetSortAscending(column, ascending);
}

void PWDynamicTable::StoreSortState(const std::string& sortColumn) {
    if (!mUpdatingColumns && mDelegate)
        mDelegate->StoreSortColumn(*this, mScript, sortColumn, IsSortAscending());
}

void PWDynamicTable::SaveNavigatorPreferences() {
    SaveColumnSettings();
    StoreSortState(mSortColumn);
}

// ---- Selection and the current cell

int PWDynamicTable::GetSelectedRow() const {
    return mSelectedKeys.size() == 1 ? FindRowByKey(mSelectedKeys.front()) : -1;
}

std::vector<int> PWDynamicTable::GetSelectedRows() const {
    std::vector<int> rows;
    for (const std::string& key : mSelectedKeys)
        if (const int row = FindRowByKey(key); row >= 0)
            rows.push_back(row);
    std::ranges::sort(rows);
    return rows;
}

void PWDynamicTable::Select(std::vector<std::string> keys) {
    if (keys == mSelectedKeys)
        return;
    mSelectedKeys = std::move(keys);
    if (mHost)
        mHost->SelectionChanged();
}

void PWDynamicTable::SelectRow(int row) {
    if (GetSetIndex(row) < 0)
        Select({});
    else
        Select({GetRow(row).GetIdentifier()});
}

void PWDynamicTable::SelectRows(const std::vector<int>& rows) {
    std::vector<std::string> keys;
    for (const int row : rows)
        if (GetSetIndex(row) >= 0)
            keys.push_back(GetRow(row).GetIdentifier());
    Select(std::move(keys));
}

void PWDynamicTable::ClearSelection() {
    Select({});
}

void PWDynamicTable::SelectRowForMessage(const PWNotification& notification, PWScriptPaneInterface* pane) {
    if (HasFocus() || !mDelegate)
        return;
    const int row = mDelegate->GetRowToSelect(*this, notification, pane);
    if (row == PWDynamicTableDelegate::kClearSelection) {
        ClearSelection();
    } else if (row >= 0) {
        if (mHost)
            mHost->ScrollToRow(row);
        SelectRow(row);
    }
}

bool PWDynamicTable::ApplyNavigationDirection() {
    if (mNavigationDirection == PWDirection::None)
        return false;
    const PWScopedHandler consume([this] {
        mNavigationDirection = PWDirection::None;
        mCurrentRow = mCurrentColumn = -1;
    });
    const int lastRow = GetRowCount() - 1;
    const int lastColumn = GetColumnCount() - 1;
    if (lastRow < 0 || lastColumn < 0)
        return false;
    if (mDelegate && mDelegate->ClearsSelectionOutOfRange() && (mCurrentRow < 0 || mCurrentRow > lastRow)) {
        ClearSelection();
        return true;
    }
    switch (mNavigationDirection) {
    case PWDirection::Up:
        Click(std::max(mCurrentRow - 1, 0), mCurrentColumn);
        return true;
    case PWDirection::Down:
        Click(std::min(mCurrentRow + 1, lastRow), mCurrentColumn);
        return true;
    case PWDirection::Left:
        Click(mCurrentRow, std::max(mCurrentColumn - 1, 0));
        return true;
    case PWDirection::Right:
        Click(mCurrentRow, std::min(mCurrentColumn + 1, lastColumn));
        return true;
    case PWDirection::None:
        break;
    }
    return false;
}

// ---- Input

void PWDynamicTable::Click(int row, int column) {
    if (mDelegate)
        mDelegate->RowClicked(*this, GetRow(row), GetColumnAt(column));
}

void PWDynamicTable::DoubleClick(int row, int column) {
    if (row >= 0 && mDelegate)
        mDelegate->RowDoubleClicked(*this, GetRow(row), GetColumnAt(column));
}

void PWDynamicTable::RightClick(int row, int column, const PWGenericPoint<int>& screenPoint) {
    if (row < 0)
        return;
    SelectRow(row);
    ShowRowMenu(screenPoint, row, column);
}

PWContextMenuItems PWDynamicTable::GetContextMenuItems(int column) {
    if (!mDelegate)
        return {};
    if (PWContextMenuItems own = mDelegate->BuildHeaderContextMenu(column, *this); !own.empty())
        return own;
    const std::string fixed = mDelegate->GetDefaultSortColumn();
    PWContextMenuItems items;
    for (const Column& available : GetAvailableColumns()) {
        auto item = std::make_shared<PWContextMenuItem>();
        if (available.title != kSeparatorTitle) {
            item->title = PWAttributedString(available.title);
            item->identifier = available.title;
            item->checked = IsColumnShown(available.title);
            item->enabled = available.title != fixed;
        } else {
            item->kind = kSeparatorKind;
        }
        items.push_back(std::move(item));
    }
    return items;
}

void PWDynamicTable::ShowColumnMenu(const PWGenericPoint<int>& screenPoint, int column) {
    const PWContextMenuItems items = GetContextMenuItems(column);
    if (!items.empty())
        ApplyColumnMenuItem(PWContextMenu().Show(items, screenPoint), column);
}

void PWDynamicTable::ApplyColumnMenuItem(const PWContextMenuItem& item, int menuColumn) {
    const std::string title = item.identifier.empty() ? item.title.GetText() : item.identifier;
    if (!mDelegate || !WasChosen(item) || title.empty() || item.kind == kSeparatorKind)
        return;
    if (IsColumnShown(title)) {
        mDelegate->HideColumn(title);
        RemoveColumn(title);
        SaveColumnSettings();
        if (mTableID == kCharactersID)
            PWAnalytics::TrackEvent("ShowHideTrait", "CharacterTraits", {});
    } else {
        const int row = GetSelectedRow();
        bool editNow = false;
        const Column column = item.kind == kCommandKind || !item.subItems.empty()
                                  ? mDelegate->MakeColumnForMenu(item, *this, menuColumn, &editNow)
                                  : mDelegate->MakeColumn(title, &editNow);
        if (column.title != kNoColumnTitle) {
            AddColumn(column);
            ReloadRows();
            if (mHost)
                mHost->ScrollToRightEdge();
            pw::Notifications().PostGenericNotification(notifications::kTableColumnAdded, title, this);
            if (editNow)
                Click(row, GetColumnCount() - 1);
        }
    }
    SaveColumnSettings();
    StoreSortState(mSortColumn);
}

void PWDynamicTable::ShowRowMenu(const PWGenericPoint<int>& screenPoint, int row, int column) {
    if (!mDelegate)
        return;
    const PWContextMenuItems items = mDelegate->GetRowContextMenuItems(column, row, *this);
    if (items.empty())
        return;
    if (const PWContextMenuItem chosen = PWContextMenu().Show(items, screenPoint); WasChosen(chosen))
        mDelegate->HandleRowContextMenuCommand(chosen, *this, column, row);
}

// ---- Editing

std::vector<PWAttributedString> PWDynamicTable::GetCellChoices(const std::string& columnID) {
    RefreshScript();
    if (!mScript || !mDelegate)
        return {};
    return mDelegate->GetCellChoices(mScript, columnID);
}

void PWDynamicTable::SetCellText(int row, const std::string& columnID, const PWAttributedString& text) {
    RefreshScript();
    if (!mScript || !mDelegate || GetSetIndex(row) < 0)
        return;
    Cell cell = EditedCell(row, columnID);
    cell.text = text;
    if (mDelegate->CommitCellEdit(*this, mScript, cell))
        CellEdited(mScript, cell);
}

void PWDynamicTable::SetCellNumber(int row, const std::string& columnID, float number) {
    RefreshScript();
    if (!mScript || !mDelegate || GetSetIndex(row) < 0)
        return;
    Cell cell = EditedCell(row, columnID);
    cell.value = number;
    if (mDelegate->CommitCellEdit(*this, mScript, cell))
        CellEdited(mScript, cell);
}

PWTableTypes::Cell PWDynamicTable::EditedCell(int row, const std::string& columnID) const {
    Cell cell = GetCell(row, columnID);
    // A row that has no cell of that column still tells the delegate which cell was edited.
    cell.columnID = columnID;
    if (cell.extraText.empty())
        cell.extraText = GetRow(row).GetIdentifier();
    cell.index = row;
    return cell;
}

void PWDynamicTable::SetCellTextTracked(int row, const std::string& columnID, const PWAttributedString& text) {
    PWAnalytics::TrackEvent("ChangeAttribute", "CharacterTraits", {});
    SetCellText(row, columnID, text);
}

void PWDynamicTable::CellEdited(PWScript* script, const Cell& cell) {
    if (!script)
        return;
    script->MarkDocumentModified();
    if (mDelegate)
        mDelegate->InvalidateRowCacheAfterEdit(cell);
    {
        // What the edit itself posts must not rebuild the rows that were just made for it.
        const FlagScope updating(mUpdatingCell);
        UpdateCell(cell);
        pw::Notifications().PostNotification(PWTableCellUpdateMessage(cell));
        // An edit of a cell may change how the script draws (a character's highlight, a scene's colour).
        if (PWSPText* text = script->GetText()) {
            text->InvalidateArea(text->GetViewRect());
            pw::Notifications().PostGenericNotification(notifications::kTextChanged, text);
        }
    }
}

void PWDynamicTable::UpdateCell(const Cell& cell) {
    RefreshScript();
    if (!mScript || !mDelegate) {
        InstallRows(PWTableRowSet(mDelegate.get(), mSortColumn));
        TellRowCount();
        return;
    }
    MakeSceneListCurrent();
    mDelegate->PrepareRows(*this, mScript);
    const int countBefore = GetRowCount();
    InstallRows(BuildRows(false));
    const int found = FindRowByKey(mDelegate->GetCellRowKey(cell));
    mCurrentRow = found < 0 ? GetRowCount() : found;
    mCurrentColumn = GetColumnIndex(cell.columnID);
    if (GetRowCount() != countBefore) {
        TellRowCount();
        return;
    }
    const int edited = cell.index < 0 ? mCurrentRow : cell.index;
    const int first = mDelegate->RedrawsOnlyChangedRows() ? std::min(edited, mCurrentRow) : 0;
    TellRows(first, std::max(edited, mCurrentRow));
    if (!mDelegate->CellUpdateComplete(cell))
        mDelegate->AfterCellUpdate(*this, cell);
}

std::pair<int, int> PWDynamicTable::InsertRow(int row) {
    return mDelegate ? mDelegate->InsertRow(*this, row) : std::pair(-1, -1);
}

int PWDynamicTable::DeleteRow(int row, PWDirection direction) {
    return mDelegate ? mDelegate->DeleteRow(*this, row, direction) : -1;
}

int PWDynamicTable::MoveRows(int source, int destination, bool wholeElement) {
    return mDelegate ? mDelegate->MoveRows(*this, source, destination, wholeElement) : -1;
}

// ---- Zoom and wrap

void PWDynamicTable::SetZoomLevel(int level) {
    PWPreference().Save(kZoomKey, static_cast<std::int32_t>(level));
    mZoomLevel = level;
    TellRowCount();
}

double PWDynamicTable::GetZoomScale(int level) {
    return (level * 96 / 72) / 100.0;
}

void PWDynamicTable::SetTextWrap(bool wrap) {
    PWPreference().Save(kWrapKey, wrap);
    mTextWrap = wrap;
    TellRowCount();
}

std::pair<std::string, bool> PWDynamicTable::ExportToCSV(const std::string& exportName) {
    const PWDynamicTableExporter* exporter = mDelegate ? mDelegate->GetExporter() : nullptr;
    if (!exporter)
        return {"No export handler.", false};
    if (mTableID == kScenesID || mTableID == kTagsID) {
        RefreshScript();
        return exporter->Export(*this, BuildRows(true), exportName);
    }
    return exporter->Export(*this, mRows, exportName);
}
