#include "navigator/tables/PWDynamicTableDelegate.h"

#include "core/PWImmortal.h"
#include "core/color/PWColorMenuMgr.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableExporter.h"
#include "navigator/tables/PWTableFilter.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"

#include <algorithm>

namespace {

constexpr std::string_view kColorColumn = "Color";
constexpr std::string_view kOrderColumn = "Order";

} // namespace

PWDynamicTableDelegate::~PWDynamicTableDelegate() {
    StopObserving();
}

const PWDynamicTableDelegate::Names& PWDynamicTableDelegate::GetObservedNotifications() const {
    static const Names none;
    return none;
}

void PWDynamicTableDelegate::StartObserving(PWObserver* observer) {
    StopObserving();
    mObserver = observer;
    if (!mObserver)
        return;
    for (const std::string_view name : GetObservedNotifications())
        pw::Notifications().AddObserver(mObserver, name);
}

void PWDynamicTableDelegate::StopObserving() {
    if (!mObserver)
        return;
    for (const std::string_view name : GetObservedNotifications())
        pw::Notifications().RemoveObserverEntries(mObserver, name, nullptr);
    mObserver = nullptr;
}

int PWDynamicTableDelegate::GetDefaultColumnWidth(const std::string&) const {
    return 0;
}

PWAlignment PWDynamicTableDelegate::GetColumnAlignment(const std::string& title) const {
    if (title == kOrderColumn)
        return PWAlignment::Right;
    return title == kColorColumn ? PWAlignment::Center : PWAlignment::Left;
}

int PWDynamicTableDelegate::GetColumnDisplayKind(const std::string& title) const {
    return title == kColorColumn ? 1 : 0;
}

PWTableTypes::Column::DataType PWDynamicTableDelegate::GetColumnDataType(const std::string& title) const {
    return title == kColorColumn ? Column::DataType::Color : Column::DataType::Text;
}

PWTableTypes::Column PWDynamicTableDelegate::MakeColumn(const std::string& title, bool*) {
    return {title, GetColumnAlignment(title), GetColumnDataType(title), GetColumnWidth(title)};
}

void PWDynamicTableDelegate::HideColumn(const std::string&) {}

PWTableTypes::Column PWDynamicTableDelegate::MakeColumnFromInfo(const PWTableTypes::ColumnInfo&) {
    return {};
}

bool PWDynamicTableDelegate::PreferencesInDocument() const {
    return mPrefs && mPrefs->IsStoredInDocument();
}

bool PWDynamicTableDelegate::AppendColumnInfo(ColumnInfos&, const Column&) {
    return false;
}

void PWDynamicTableDelegate::StoreSortColumn(PWDynamicTable& table, PWScript* script, const std::string& sortColumn,
                                             bool ascending) {
    if (mPrefs)
        mPrefs->SetSort(table, script, sortColumn, ascending);
}

std::string PWDynamicTableDelegate::GetStoredSortColumn(const PWDynamicTable& table, const PWScript* script) const {
    std::string stored = mPrefs ? mPrefs->GetSortColumn(table, script) : std::string();
    return stored.empty() ? GetDefaultSortColumn() : stored;
}

PWTableTypes::ColumnGroup PWDynamicTableDelegate::GetColumnGroups(PWDynamicTable&) {
    PWTableTypes::ColumnGroup root;
    for (Column& column : GetAllColumns())
        root.children.emplace_back(std::move(column));
    return root;
}

std::string PWDynamicTableDelegate::MakeNewColumnTitle(PWDynamicTable&) {
    return {};
}
void PWDynamicTableDelegate::RenameColumn(PWDynamicTable&, const std::string&, const std::string&) {}
void PWDynamicTableDelegate::DeleteColumn(PWDynamicTable&, const std::string&) {}

std::optional<PWTableTypes::Column> PWDynamicTableDelegate::PrepareColumn(PWDynamicTable&, const Column&) {
    return std::nullopt;
}

PWContextMenuItems PWDynamicTableDelegate::GetContextMenuItems(int, PWDynamicTable&) {
    return {};
}

PWContextMenuItems PWDynamicTableDelegate::BuildHeaderContextMenu(int column, PWDynamicTable& table) {
    return GetContextMenuItems(column, table);
}

PWTableMenuEntries PWDynamicTableDelegate::GetSubmenuEntries(int, PWDynamicTable&) {
    return {};
}

PWTableTypes::Column PWDynamicTableDelegate::MakeColumnForMenu(const PWContextMenuItem&, PWDynamicTable&, int,
                                                               bool* editNow) {
    return MakeColumn(std::string(PWDynamicTable::kNoColumnTitle), editNow);
}

void PWDynamicTableDelegate::ColumnMenuCommand(PWDynamicTable&, const std::string&) {}

void PWDynamicTableDelegate::ColumnSettingsSaved(PWScript* script) {
    if (script && mPrefs && mPrefs->MarksDocumentModified())
        script->MarkDocumentModified();
}

void PWDynamicTableDelegate::PrepareRows(PWDynamicTable&, PWScript*) {}
void PWDynamicTableDelegate::InvalidateRowCache() {}

void PWDynamicTableDelegate::InvalidateRowCacheAfterEdit(const Cell&) {
    InvalidateRowCache();
}
bool PWDynamicTableDelegate::IsRowCacheCurrent(PWScript*) {
    return false;
}

PWTableRowSet PWDynamicTableDelegate::BuildFilteredRows(PWDynamicTable& table, PWScript*) {
    return PWTableRowSet(this, table.GetSortColumn());
}

bool PWDynamicTableDelegate::IsUnplacedChange(std::string_view name) {
    return name == notifications::kElementChanged || name == notifications::kBufferedDocumentWasPaginated;
}

int PWDynamicTableDelegate::HandleNotification(std::string_view name, PWDynamicTable& table, const std::string& payload,
                                               PWScript* script) {
    // Without rows of its own that follow the edits, a delegate cannot tell which rows such a change touched.
    if (IsUnplacedChange(name)) {
        InvalidateRowCache();
        return kReloadAll;
    }
    if (!script || table.GetRows().empty() ||
        (name != notifications::kSceneColorChanged && name != notifications::kScenePropertiesChanged))
        return kNotHandled;
    const int row = FindRowForOffset(table, PWStringUtils::GetIntFromString(payload));
    if (row < 0 || GetRowKind(table, row) == kNotNavigable || GetRowParagraph(table, row) < 0)
        return kNotHandled;
    // The row is found by its place on display, and made again by its key.
    const int index = script->GetSceneIndexAt(GetRowParagraph(table, row));
    Row fresh = MakeRow(index, script, table, false);
    if (fresh.GetCells().empty()) {
        table.RemoveRow(table.GetRow(row).GetIdentifier());
        return kReloadAll;
    }
    return table.ReplaceRow(std::move(fresh));
}

int PWDynamicTableDelegate::GetRowKind(const PWDynamicTable&, int) const {
    return kNotNavigable;
}
int PWDynamicTableDelegate::FindRowForOffset(const PWDynamicTable&, int) const {
    return -1;
}
int PWDynamicTableDelegate::GetRowParagraph(const PWDynamicTable&, int) const {
    return -1;
}

std::tuple<int, int, int> PWDynamicTableDelegate::GetRowSpan(PWDynamicTable&, int row) {
    return {row, row, 0};
}

bool PWDynamicTableDelegate::IsEmptyCell(const Cell& cell) const {
    return cell.columnID.empty() && cell.text.GetText().empty();
}

std::string PWDynamicTableDelegate::GetCellText(const PWDynamicTable& table, const Cell& cell) const {
    if (IsEmptyCell(cell) || table.GetColumnDataType(cell.columnID) == Column::DataType::Color)
        return {};
    return cell.text.GetText();
}

std::vector<PWAttributedString> PWDynamicTableDelegate::GetCellChoices(PWScript*, const std::string& columnTitle) {
    if (columnTitle != kColorColumn)
        return {};
    struct Choices {
        Choices() {
            for (const PWColor& color : PWColorMenuMgr::GetDefaultColorList())
                colors.emplace_back(PWColorUtils::GetHEXStringFromColor(color));
        }
        std::vector<PWAttributedString> colors;
    };
    return pw::Immortal<Choices>().colors;
}

bool PWDynamicTableDelegate::CommitCellEdit(PWDynamicTable&, PWScript*, const Cell&) {
    return false;
}
bool PWDynamicTableDelegate::CellUpdateComplete(const Cell&) {
    return true;
}
void PWDynamicTableDelegate::AfterCellUpdate(PWDynamicTable&, const Cell&) {}
int PWDynamicTableDelegate::GetCellUppercase(PWDynamicTable&, int, int) {
    return -1;
}
void PWDynamicTableDelegate::RowClicked(PWDynamicTable&, const Row&, const Column&) {}
void PWDynamicTableDelegate::RowDoubleClicked(PWDynamicTable&, const Row&, const Column&) {}
PWContextMenuItems PWDynamicTableDelegate::GetRowContextMenuItems(int, int, PWDynamicTable&) {
    return {};
}

bool PWDynamicTableDelegate::HandleRowContextMenuCommand(const PWContextMenuItem&, PWDynamicTable&, int, int) {
    return false;
}

int PWDynamicTableDelegate::GetRowToSelect(PWDynamicTable&, const PWNotification&, PWScriptPaneInterface*) {
    return kKeepSelection;
}

void PWDynamicTableDelegate::PrepareUndo(PWDynamicTable&, PWScript*, int) {}
std::pair<int, int> PWDynamicTableDelegate::InsertRow(PWDynamicTable&, int) {
    return {-1, -1};
}
int PWDynamicTableDelegate::DeleteRow(PWDynamicTable&, int, PWDirection) {
    return -1;
}
int PWDynamicTableDelegate::MoveRows(PWDynamicTable&, int, int, bool) {
    return -1;
}

PWTableRowSet PWDynamicTableDelegate::BuildRows(PWScript* script, PWDynamicTable& table, bool forExport) {
    PWTableRowSet rows(this, table.GetSortColumn());
    const int count = GetRowCount(script);
    for (int index = 0; index < count; ++index) {
        if (forExport)
            AddRow(rows, MakeRow(index, script, table, true));
        else
            rows.Insert(MakeSharedRow(index, script, table));
    }
    return rows;
}

PWTableRowSet::SharedRow PWDynamicTableDelegate::MakeSharedRow(int index, PWScript* script, PWDynamicTable& table) {
    Row row = MakeRow(index, script, table, false);
    return row.GetCells().empty() ? nullptr : std::make_shared<const Row>(std::move(row));
}

void PWDynamicTableDelegate::AddRow(PWTableRowSet& rows, Row row) const {
    rows.Insert(std::move(row));
}

bool PWDynamicTableDelegate::MatchesFilters(const std::vector<std::string>& filters, std::string_view text) {
    // Compiled again only when the filters change; the tables call this for row after row with the same ones.
    thread_local PWTableFilter compiled;
    if (compiled.GetTexts() != filters)
        compiled = PWTableFilter(filters);
    return compiled.Matches(text);
}

std::string PWDynamicTableDelegate::GetCellValue(const Row& row, const std::string& columnTitle) {
    return row.GetColumnDataByColumnTitle(columnTitle).GetText();
}

bool PWDynamicTableDelegate::GetStoredSortAscending(const PWDynamicTable& table, const PWScript* script) const {
    return mPrefs ? mPrefs->GetSortAscending(table, script) : true;
}

bool PWDynamicTableDelegate::MarkScriptModified(const PWDynamicTable& table, PWScript* script) {
    if (!script || table.IsUpdatingColumns())
        return false;
    script->MarkDocumentModified();
    return true;
}

PWDynamicTableDelegate::Columns PWDynamicTableDelegate::MakeStoredColumns(
    const ColumnInfos& infos, const std::function<Column(const PWTableTypes::ColumnInfo&)>& makeColumn) const {
    const std::string primary = GetPrimaryColumn();
    Columns columns;
    bool hasPrimary = false;
    for (const PWTableTypes::ColumnInfo& info : infos) {
        Column column = makeColumn(info);
        if (column.dataType == Column::DataType::None)
            continue;
        if (std::ranges::any_of(columns, [&](const Column& shown) { return shown.title == column.title; }))
            continue;
        if (info.width >= 1)
            column.width = info.width;
        hasPrimary = hasPrimary || column.title == primary;
        columns.push_back(std::move(column));
    }
    if (!columns.empty() && !hasPrimary)
        columns.push_back(makeColumn({primary, 0, {}}));
    return columns;
}

PWDynamicTableDelegate::ColumnInfos PWDynamicTableDelegate::MakeColumnInfos(const Columns& columns) {
    ColumnInfos infos;
    for (const Column& column : columns) {
        if (!AppendColumnInfo(infos, column))
            infos.push_back({column.title, column.width, {}});
    }
    return infos;
}

void PWDynamicTableDelegate::StoreInTableSettings(const PWDynamicTable& table, PWScript& script, ColumnInfos infos) {
    if (const PWTableSettings* stored = script.FindTableSettings(table.GetUUID())) {
        PWTableSettings settings = *stored;
        settings.columns = std::move(infos);
        if (script.SetTableSettings(table.GetUUID(), std::move(settings)))
            MarkScriptModified(table, &script);
    }
}

void PWDynamicTableDelegate::SaveColumnsUnder(const std::string& tableName, const PWDynamicTable& table,
                                              PWScript* script, const Columns& columns) {
    if (!script)
        return;
    ColumnInfos infos = MakeColumnInfos(columns);
    script->SetTableColumns(tableName, infos);
    StoreInTableSettings(table, *script, std::move(infos));
}

std::optional<PWDynamicTableDelegate::ColumnInfos>
PWDynamicTableDelegate::ReadSavedColumnInfos(const PWDynamicTable& table, const PWScript& script,
                                             std::string_view tableName) {
    const bool fromTableSettings =
        PWExperimentalSettings::GetDefaultString(PWExperimentalSettings::kNavigatorVersionKey,
                                                 PWExperimentalSettings::kNavigatorVersion) ==
        PWExperimentalSettings::kNavigatorVersion;
    if (!fromTableSettings)
        return script.GetTableColumns(std::string(tableName));
    const PWTableSettings* settings = script.FindTableSettings(table.GetUUID());
    return settings ? std::optional(settings->columns) : std::nullopt;
}
