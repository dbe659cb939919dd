#include "navigator/delegates/PWScriptNoteDynamicTableDelegate.h"

#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWScriptNoteMessages.h"
#include "core/strings/PWStringUtils.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegatePrefs.h"
#include "navigator/tables/PWDynamicTableExporter.h"
#include "script/PWScript.h"
#include "script/PWTableSettings.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/ScriptNoteTypes.h"
#include "script/text/PWSPText.h"
#include "tables/NavigatorTables.h"
#include "text/PWStyledText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

using pw::navigator::v2::kTableType_ScriptNotes;

namespace {

using Cell = PWTableTypes::Cell;
using Row = PWTableTypes::Row;
using Column = PWTableTypes::Column;
using DataType = Column::DataType;

constexpr char kNoneType[] = "None";

struct NoteColumn {
    std::string_view title;
    DataType dataType;
    int width;
};
constexpr std::array<NoteColumn, 10> kColumns{{
    {"Order", DataType::ReadOnly, 65},
    {"Color", DataType::Color, 63},
    {"Date Created", DataType::ReadOnly, 0},
    {"Date Modified", DataType::ReadOnly, 0},
    {"Note", DataType::RichText, 250},
    {"Page", DataType::ReadOnly, 0},
    {"Scene #", DataType::ReadOnly, 0},
    {"Title", DataType::Text, 250},
    {"Type", DataType::Choice, 90},
    {"Writer", DataType::ReadOnly, 0},
}};

const NoteColumn* FindColumn(std::string_view title) {
    const auto* found = std::ranges::find(kColumns, title, &NoteColumn::title);
    return found == kColumns.end() ? nullptr : found;
}

int ToInt(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : -1;
}

int IdOf(const Row& row) {
    return ToInt(row.GetColumnDataByColumnTitle(PWScriptNoteDynamicTableDelegate::kUniqueId).GetText());
}

std::string DisplayDate(PWDateTime date) {
    return PWStringUtils::GetDisplayDateTime(date, true);
}

std::string BodyText(const PWScriptNote& note) {
    const PWStyledText* body = note.GetText();
    return body ? body->GetText(PWDocumentRangeSpec()) : std::string();
}

/// What a note is searched in, by column.
using NoteText = std::function<std::string(const PWScriptNote&)>;
const std::map<std::string, NoteText, std::less<>>& FilterTexts() {
    static const std::map<std::string, NoteText, std::less<>> texts{
        {"Title", [](const PWScriptNote& note) { return note.GetName(); }},
        {"Type", [](const PWScriptNote& note) { return note.GetType(); }},
        {"Date Created", [](const PWScriptNote& note) { return DisplayDate(note.GetCreationDate()); }},
        {"Date Modified", [](const PWScriptNote& note) { return DisplayDate(note.GetModificationDate()); }},
        {"Date Data", [](const PWScriptNote& note) { return note.GetCreationDateText(); }},
        {"Page", [](const PWScriptNote& note) { return note.GetPageLabel(); }},
        {"Scene #", [](const PWScriptNote& note) { return note.GetSceneLabel(); }},
        {"Writer", [](const PWScriptNote& note) { return note.GetWriter().GetName(); }},
        {"Note", BodyText},
    };
    return texts;
}

} // namespace

PWScriptNoteDynamicTableDelegate::PWScriptNoteDynamicTableDelegate()
    : mExporter(std::make_shared<PWDynamicTableExporter>()) {
    SetPrefs(std::make_unique<PWDynamicTableDelegateXMLPrefs>(kTableName));
    SetExporter(mExporter);
}

PWScriptNoteDynamicTableDelegate::~PWScriptNoteDynamicTableDelegate() = default;

const PWDynamicTableDelegate::Names& PWScriptNoteDynamicTableDelegate::GetObservedNotifications() const {
    static const Names names{notifications::kScriptNoteDataUpdated, notifications::kSelectScriptNote,
                             notifications::kDidShowScriptNoteDialog, notifications::kAllScriptNoteDataUpdated,
                             notifications::kWillInsertScriptNote};
    return names;
}

// ---- Columns

int PWScriptNoteDynamicTableDelegate::GetDefaultColumnWidth(const std::string& title) const {
    const NoteColumn* column = FindColumn(title);
    return column ? column->width : 0;
}

PWTableTypes::Column::DataType PWScriptNoteDynamicTableDelegate::GetColumnDataType(const std::string& title) const {
    const NoteColumn* column = FindColumn(title);
    return column ? column->dataType : DataType::Text;
}

PWDynamicTableDelegate::Columns PWScriptNoteDynamicTableDelegate::GetSavedColumns(PWDynamicTable& table,
                                                                                  PWScript* script) {
    if (!script)
        return {};
    const std::optional<ColumnInfos> saved = ReadSavedColumnInfos(table, *script, kTableName);
    if (!saved)
        return {};
    return MakeStoredColumns(*saved, [&](const PWTableTypes::ColumnInfo& info) { return MakeColumn(info.title); });
}

void PWScriptNoteDynamicTableDelegate::SaveColumns(PWDynamicTable& table, PWScript* script, const Columns& columns) {
    SaveColumnsUnder(kTableName, table, script, columns);
}

PWDynamicTableDelegate::Columns PWScriptNoteDynamicTableDelegate::GetAllColumns() {
    Columns columns;
    for (const NoteColumn& column : kColumns)
        columns.push_back(MakeColumn(std::string(column.title)));
    return columns;
}

PWDynamicTableDelegate::Columns PWScriptNoteDynamicTableDelegate::GetDefaultColumns(PWScript* /*script*/) {
    Columns columns;
    for (const pw::tables::NavigatorColumn& column : pw::tables::FindNavigatorTable(kTableType_ScriptNotes)->columns)
        columns.push_back(MakeColumn(std::string(column.title)));
    return columns;
}

// ---- Rows

std::shared_ptr<PWScriptNoteMgr> PWScriptNoteDynamicTableDelegate::GetNotes(const PWScript* script) {
    const PWSPText* text = script ? script->GetText() : nullptr;
    return text ? text->GetScriptNoteMgr() : nullptr;
}

void PWScriptNoteDynamicTableDelegate::FollowScript(const PWScript* script) {
    if (script != mScript) {
        mRows.clear();
        mScript = script;
    }
}

int PWScriptNoteDynamicTableDelegate::GetRowCount(PWScript* script) {
    const auto notes = GetNotes(script);
    return notes ? notes->GetNoteCount() : 0;
}

Row PWScriptNoteDynamicTableDelegate::MakeNoteRow(const PWScriptNote& note) {
    Row row;
    const std::string id = std::to_string(note.GetId());
    row.SetIdentifier(id);
    const auto add = [&row](const char* column, std::string text) {
        row.SetCell(Cell(column, std::move(text), Cell::kNoValue));
    };
    add(kUniqueId, id);
    add("Order", note.HasNumber() ? std::to_string(note.GetNumber()) : std::string());
    add("Title", note.GetName());
    add("Type", note.GetType());
    add("Date Created", DisplayDate(note.GetCreationDate()));
    add("Date Modified", DisplayDate(note.GetModificationDate()));
    add(kDateData, note.GetCreationDateText());
    add(kModifiedDateData, note.GetModificationDateText());
    add("Page", note.GetPageLabel());
    add("Scene #", note.GetSceneLabel());
    add("Color", PWColorUtils::GetHEXStringFromColor(note.GetColor()));
    add("Writer", note.GetWriter().GetName());
    const PWStyledText* body = note.GetText();
    row.SetCell(Cell("Note", body ? body->GetAttributedText() : PWAttributedString(std::string()), Cell::kNoValue));
    return row;
}

Row PWScriptNoteDynamicTableDelegate::MakeRow(int index, PWScript* script, PWDynamicTable& table, bool /*forExport*/) {
    FollowScript(script);
    const auto notes = GetNotes(script);
    const auto note = notes && index >= 0 ? notes->GetNoteAt(index) : nullptr;
    if (!note || !PassesFilters(*note, table))
        return {};
    const auto cached = mRows.find(note->GetId());
    if (cached != mRows.end())
        return cached->second;
    return mRows.emplace(note->GetId(), MakeNoteRow(*note)).first->second;
}

bool PWScriptNoteDynamicTableDelegate::PassesFilters(const PWScriptNote& note, const PWDynamicTable& table) const {
    const PWTableFilter& filter = table.GetFilter();
    if (filter.GetTexts().empty())
        return true;
    std::string searched;
    for (const Column& column : table.GetColumns(true)) {
        const auto found = FilterTexts().find(column.title);
        if (found != FilterTexts().end())
            searched += found->second(note) + '\x1B';
    }
    return filter.Matches(searched);
}

bool PWScriptNoteDynamicTableDelegate::IsRowCacheCurrent(PWScript* script) {
    FollowScript(script);
    const int count = GetRowCount(script);
    return !mRows.empty() && static_cast<int>(mRows.size()) == count;
}

PWTableRowSet PWScriptNoteDynamicTableDelegate::BuildFilteredRows(PWDynamicTable& table, PWScript* script) {
    PWTableRowSet rows(this, table.GetSortColumn());
    FollowScript(script);
    const auto notes = GetNotes(script);
    if (!notes || mRows.empty())
        return rows;
    for (int index = 0; index < notes->GetNoteCount(); ++index) {
        const auto note = notes->GetNoteAt(index);
        const auto cached = note ? mRows.find(note->GetId()) : mRows.end();
        if (cached != mRows.end() && PassesFilters(*note, table))
            AddRow(rows, cached->second);
    }
    return rows;
}

bool PWScriptNoteDynamicTableDelegate::CompareRows(const Row& first, const Row& second,
                                                   const std::string& sortColumn) const {
    const std::string column = sortColumn.empty() ? std::string("Order") : sortColumn;
    const auto text = [](const Row& row, const std::string& title) -> const std::string& {
        return row.GetColumnDataByColumnTitle(title).GetText();
    };
    if (column == "Date Created" || column == "Date Modified") {
        const std::string raw = column == "Date Created" ? kDateData : kModifiedDateData;
        const auto a = PWStringUtils::IsDateTimeString(text(first, raw))
                           ? PWStringUtils::GetDateTimeFromString(text(first, raw))
                           : kNotADateTime;
        const auto b = PWStringUtils::IsDateTimeString(text(second, raw))
                           ? PWStringUtils::GetDateTimeFromString(text(second, raw))
                           : kNotADateTime;
        if (a != b)
            return a > b;
    } else if (column == "Scene #") {
        const int a = PWStringUtils::GetIntFromString(text(first, column));
        const int b = PWStringUtils::GetIntFromString(text(second, column));
        if (a != b)
            return a > b;
    } else if (column != "Order" && column != "Page") {
        const int compared = PWStringUtils::CompareNoCase(text(first, column), text(second, column));
        if (compared != 0)
            return compared > 0;
    }
    const int a = PWStringUtils::GetIntFromString(text(first, "Order"));
    const int b = PWStringUtils::GetIntFromString(text(second, "Order"));
    if (a != b)
        return a > b;
    return IdOf(first) > IdOf(second);
}

int PWScriptNoteDynamicTableDelegate::HandleNotification(std::string_view name, PWDynamicTable& table,
                                                         const std::string& payload, PWScript* script) {
    if (IsUnplacedChange(name))
        return PWDynamicTableDelegate::HandleNotification(name, table, payload, script);
    if (name != notifications::kScriptNoteDataUpdated)
        return kNotHandled;
    FollowScript(script);
    const auto notes = GetNotes(script);
    const int id = ToInt(payload);
    const auto note = notes ? notes->GetNote(id) : nullptr;
    if (!note)
        return kNotHandled;
    // A note that the filters hid comes in when it matches now, as one that they showed goes when it no longer does.
    mRows.erase(id);
    if (!PassesFilters(*note, table)) {
        table.RemoveRow(std::to_string(id));
        return kRedrawFromSelection;
    }
    Row row = mRows.emplace(id, MakeNoteRow(*note)).first->second;
    const int shown = table.ReplaceRow(std::move(row));
    return shown >= 0 ? shown : kReloadAll;
}

// ---- Cells

std::vector<PWAttributedString> PWScriptNoteDynamicTableDelegate::GetCellChoices(PWScript* script,
                                                                                 const std::string& columnTitle) {
    if (columnTitle != "Type")
        return PWDynamicTableDelegate::GetCellChoices(script, columnTitle);
    std::vector<PWAttributedString> choices;
    if (const auto notes = GetNotes(script)) {
        for (const std::string& type : notes->GetNoteTypes())
            choices.emplace_back(type);
    }
    return choices;
}

bool PWScriptNoteDynamicTableDelegate::CommitCellEdit(PWDynamicTable& /*table*/, PWScript* script, const Cell& cell) {
    const auto notes = GetNotes(script);
    const auto note = notes ? notes->GetNote(ToInt(GetCellRowKey(cell))) : nullptr;
    PWSPText* text = script ? script->GetText() : nullptr;
    if (!note || !text)
        return false;
    const PWWriter& writer = PWWriter::GetCurrentWriter();
    bool changed = false;
    if (cell.columnID == "Title") {
        changed = note->ChangeTitle(cell.text.GetText(), writer, *text);
    } else if (cell.columnID == "Type") {
        const std::string type = cell.text.GetText() == kNoneType ? std::string() : cell.text.GetText();
        changed = note->ChangeType(type, writer, *text);
    } else if (cell.columnID == "Note") {
        const PWStyledText* body = note->GetText();
        if (body && cell.text == body->GetAttributedText())
            return false;
        PWStyledText edited;
        edited.SetAttributedText(cell.text);
        changed = note->ChangeBody(edited, writer, *text);
    } else if (cell.columnID == "Color") {
        changed = note->ChangeColor(PWColorUtils::GetColorFromHEXString(cell.text.GetText()), writer, *text);
    }
    if (changed)
        mRows.erase(note->GetId());
    return changed;
}

// ---- Input

void PWScriptNoteDynamicTableDelegate::RowClicked(PWDynamicTable& table, const Row& row, const Column& /*column*/) {
    pw::Notifications().PostNotification(PWSelectScriptNoteMessage(IdOf(row)), &table);
}

void PWScriptNoteDynamicTableDelegate::RowDoubleClicked(PWDynamicTable& table, const Row& row,
                                                        const Column& /*column*/) {
    pw::Notifications().PostNotification(PWNavigateScriptNoteMessage(IdOf(row)), &table);
}

int PWScriptNoteDynamicTableDelegate::GetRowToSelect(PWDynamicTable& table, const PWNotification& notification,
                                                     PWScriptPaneInterface* /*pane*/) {
    if (!table.GetScript() || table.GetRowCount() == 0)
        return kKeepSelection;
    int candidate = -1;
    if (const auto* select = notification.GetMessageAs<PWSelectScriptNoteMessage>())
        candidate = table.FindRowByUniqueId(select->GetNoteID());
    else if (const auto* shown = notification.GetMessageAs<PWDidShowScriptNoteDialogMessage>())
        candidate = shown->GetNoteID() < 0 ? -1 : table.FindRowByUniqueId(shown->GetNoteID());
    if (candidate >= 0)
        return candidate;
    const int selected = table.GetSelectedRow();
    return selected >= 0 ? selected : kKeepSelection;
}

void PWScriptNoteDynamicTableDelegate::PrepareUndo(PWDynamicTable& table, PWScript* script, int undoAction) {
    if (!script || undoAction != static_cast<int>(preparekinds::kNoteToSelectAfterUndo))
        return;
    const int selected = table.GetSelectedRow();
    if (selected >= 0)
        script->PrepareUndo(preparekinds::kNoteToSelectAfterUndo, IdOf(table.GetRow(selected)));
}

std::pair<int, int> PWScriptNoteDynamicTableDelegate::InsertRow(PWDynamicTable& table, int row) {
    const auto notes = GetNotes(table.GetScript());
    if (row != -1 || !notes)
        return {-1, -1};
    const int id = notes->InsertNote(true);
    mRows.clear();
    const int inserted = table.FindRowByUniqueId(id);
    for (const char* title : {"Note", "Title"}) {
        if (const int column = table.GetColumnIndex(title); column != -1) {
            table.Click(inserted, column);
            return {column, inserted};
        }
    }
    table.SelectRow(inserted);
    return {-1, inserted};
}

int PWScriptNoteDynamicTableDelegate::DeleteRow(PWDynamicTable& table, int row, PWDirection direction) {
    const auto notes = GetNotes(table.GetScript());
    if (!notes || row < 0 || row >= table.GetRowCount())
        return -1;
    const std::string& id = table.GetRow(row).GetColumnDataByColumnTitle(kUniqueId).GetText();
    if (id.empty())
        return -1;
    const std::string key = table.GetRow(row).GetIdentifier();
    notes->DeleteNote(ToInt(id));
    mRows.clear();
    table.RemoveRow(key);
    const int count = table.GetRowCount();
    const int selected = direction == PWDirection::Up ? std::max(row - 1, 0) : std::min(row, count - 1);
    table.SelectRow(selected);
    return selected;
}
