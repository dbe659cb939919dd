#include "navigator/delegates/PWCharactersDynamicTableDelegate.h"

#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegatePrefs.h"
#include "navigator/tables/PWDynamicTableExporter.h"
#include "panes/windows/PWDisplayMgr.h"
#include "script/PWScript.h"
#include "script/PWTableSettings.h"
#include "script/ScriptNotifications.h"
#include "script/cast/PWCharacter.h"
#include "script/cast/PWCharacterHighlightList.h"
#include "script/cast/PWTraitManager.h"
#include "script/elements/ElementType.h"
#include "script/elements/PWCharacterElement.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "script/text/PWSPTextData.h"
#include "tables/SmallTables.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

using Cell = PWTableTypes::Cell;
using Row = PWTableTypes::Row;
using Column = PWTableTypes::Column;
using DataType = Column::DataType;
using Delegate = PWCharactersDynamicTableDelegate;

struct StandardColumn {
    std::string_view title;
    PWAlignment alignment;
    DataType dataType;
    int width;
};
/// In the order of the column groups and menus.
constexpr std::array<StandardColumn, 8> kStandardColumns{{
    {Delegate::kCharacter, PWAlignment::Left, DataType::Text, 136},
    {Delegate::kDialogues, PWAlignment::Right, DataType::ReadOnly, 0},
    {Delegate::kHighlightColor, PWAlignment::Center, DataType::Color, 132},
    {Delegate::kHighlightDialogues, PWAlignment::Center, DataType::CheckBox, 132},
    {Delegate::kNonSpeakingScenes, PWAlignment::Right, DataType::ReadOnly, 0},
    {Delegate::kScenes, PWAlignment::Right, DataType::ReadOnly, 0},
    {Delegate::kSpeakingScenes, PWAlignment::Right, DataType::ReadOnly, 0},
    {Delegate::kVoice, PWAlignment::Left, DataType::Voice, 98},
}};

const StandardColumn* FindStandard(std::string_view title) {
    const auto* found = std::ranges::find(kStandardColumns, title, &StandardColumn::title);
    return found == kStandardColumns.end() ? nullptr : found;
}

/// A trait's column as the column chooser offers it, before the table shows it.
constexpr auto kOfferedTrait = static_cast<DataType>(300);

int NonSpeaking(const PWCastDataRecord& record) {
    return static_cast<int>(record.allScenes.size() - record.speakingScenes.size());
}

/// The record's text in one of the count columns, or none for another column.
std::optional<std::string> CountText(const PWCastDataRecord& record, std::string_view column) {
    if (column == Delegate::kCharacter)
        return record.name;
    if (column == Delegate::kDialogues)
        return PWStringUtils::GetStringFromInt(record.dialogues);
    if (column == Delegate::kScenes)
        return PWStringUtils::GetStringFromInt(static_cast<int>(record.allScenes.size()));
    if (column == Delegate::kSpeakingScenes)
        return PWStringUtils::GetStringFromInt(static_cast<int>(record.speakingScenes.size()));
    if (column == Delegate::kNonSpeakingScenes)
        return PWStringUtils::GetStringFromInt(NonSpeaking(record));
    return std::nullopt;
}

bool IsCountColumn(std::string_view column) {
    return column == Delegate::kDialogues || column == Delegate::kScenes || column == Delegate::kSpeakingScenes ||
           column == Delegate::kNonSpeakingScenes;
}

/// The actor of the first character of the list with that name.
std::string ActorOf(const PWScript& script, const std::string& name) {
    for (const PWCharacter& character : script.GetCharacterList()) {
        if (PWStringUtils::EqualsNoCase(character.GetName(), name))
            return character.GetActor();
    }
    return {};
}

/// Whether the script in front is the one that a collaboration session shares.
bool IsFrontScriptShared() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWScript* script = displays ? displays->GetActiveScript() : nullptr;
    const PWSPText* text = script ? script->GetText() : nullptr;
    const PWSPTextCommandDelegate* delegate = text ? text->GetCommandDelegate() : nullptr;
    return delegate && delegate->IsInSession();
}

} // namespace

PWCharactersDynamicTableDelegate::PWCharactersDynamicTableDelegate()
    : mRecords(std::make_shared<Records>()), mExporter(std::make_shared<PWCharacterDynamicExporter>()) {
    SetPrefs(std::make_unique<PWDynamicTableDelegateXMLPrefs>(kTableName));
    SetExporter(mExporter);
}

PWCharactersDynamicTableDelegate::~PWCharactersDynamicTableDelegate() = default;

// ---- Columns

const std::vector<std::string>& PWCharactersDynamicTableDelegate::GetStandardColumnNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (const StandardColumn& column : kStandardColumns)
            made.emplace_back(column.title);
        return made;
    }();
    return names;
}

int PWCharactersDynamicTableDelegate::GetDefaultColumnWidth(const std::string& title) const {
    const StandardColumn* column = FindStandard(title);
    return column ? column->width : 0;
}

PWAlignment PWCharactersDynamicTableDelegate::GetColumnAlignment(const std::string& title) const {
    const StandardColumn* column = FindStandard(title);
    return column ? column->alignment : PWAlignment::Left;
}

PWTableTypes::Column::DataType PWCharactersDynamicTableDelegate::GetColumnDataType(const std::string& title) const {
    const StandardColumn* column = FindStandard(title);
    return column ? column->dataType : DataType::Choice;
}

PWTableTypes::Column PWCharactersDynamicTableDelegate::MakeColumn(const std::string& title, bool* editNow) {
    // The menu entries that are commands rather than columns.
    const bool isCommand = IsOneOf(title, kTraitMenuItems) || IsOneOf(title, kTraitToggleMenuItems);
    return PWDynamicTableDelegate::MakeColumn(isCommand ? std::string(PWDynamicTable::kNoColumnTitle) : title, editNow);
}

std::string PWCharactersDynamicTableDelegate::NormalizeColumnTitle(const std::string& title) const {
    std::string name = title;
    PWStringUtils::TrimRight(name, " ");
    return name;
}

PWTableTypes::Column PWCharactersDynamicTableDelegate::MakeColumnFromInfo(const PWTableTypes::ColumnInfo& info) {
    if (info.userType != kTraitColumnType)
        return {};
    std::string title = MarkAsTraitColumn(info.title);
    mTraitColumns.push_back(title);
    return MakeColumn(title);
}

PWDynamicTableDelegate::Columns PWCharactersDynamicTableDelegate::GetSavedColumns(PWDynamicTable& table,
                                                                                  PWScript* script) {
    mTraitColumns.clear();
    if (!script)
        return {};
    const std::optional<ColumnInfos> infos = ReadSavedColumnInfos(table, *script, kTableName);
    if (!infos)
        return {};
    return MakeStoredColumns(*infos, [&](const PWTableTypes::ColumnInfo& info) {
        Column column = MakeColumnFromInfo(info);
        if (column.dataType == DataType::None && FindStandard(info.title))
            column = MakeColumn(info.title);
        return column;
    });
}

bool PWCharactersDynamicTableDelegate::AppendColumnInfo(ColumnInfos& infos, const Column& column) {
    if (!IsTraitColumn(column.title))
        return false;
    mTraitColumns.push_back(column.title);
    infos.push_back({NormalizeColumnTitle(column.title), column.width, kTraitColumnType});
    return true;
}

void PWCharactersDynamicTableDelegate::SaveColumns(PWDynamicTable& table, PWScript* script, const Columns& columns) {
    mTraitColumns.clear();
    SaveColumnsUnder(kTableName, table, script, columns);
}

PWDynamicTableDelegate::Columns PWCharactersDynamicTableDelegate::GetAllColumns() {
    Columns columns;
    for (const std::string& title : mTraitColumns)
        columns.push_back(MakeColumn(title));
    for (const std::string& title : GetStandardColumnNames())
        columns.push_back(MakeColumn(title));
    return columns;
}

PWTableTypes::ColumnGroup PWCharactersDynamicTableDelegate::GetColumnGroups(PWDynamicTable& table) {
    PWTableTypes::ColumnGroup root;
    root.title.clear();
    for (const std::string& title : GetStandardColumnNames())
        root.children.emplace_back(MakeColumn(title));
    const PWTraitManager* traits = GetActiveTraitManager();
    if (!table.GetScript() || !traits)
        return root;
    PWTableTypes::ColumnGroup group;
    group.title = "Traits";
    // Tells the column chooser that the group's entries can be added, renamed and deleted.
    group.width = 1;
    for (const PWTraitManager::Trait& trait : traits->GetTraits())
        group.children.emplace_back(Column{MarkAsTraitColumn(trait.name), PWAlignment::Left, kOfferedTrait, 0});
    root.children.push_back(std::move(group));
    return root;
}

std::optional<PWTableTypes::Column> PWCharactersDynamicTableDelegate::PrepareColumn(PWDynamicTable&,
                                                                                    const Column& column) {
    if (column.dataType != kOfferedTrait)
        return std::nullopt;
    mTraitColumns.push_back(column.title);
    return MakeColumn(column.title);
}

PWDynamicTableDelegate::Columns PWCharactersDynamicTableDelegate::GetDefaultColumns(PWScript*) {
    return {MakeColumn(kCharacter), MakeColumn(kHighlightColor), MakeColumn(kHighlightDialogues), MakeColumn(kVoice)};
}

PWTraitManager* PWCharactersDynamicTableDelegate::GetActiveTraitManager() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    PWScript* script = displays ? displays->GetActiveScript() : nullptr;
    return script ? &script->GetTraitManager() : nullptr;
}

// ---- Rows

int PWCharactersDynamicTableDelegate::GetRowCount(PWScript*) {
    return static_cast<int>(mRecords->size());
}

void PWCharactersDynamicTableDelegate::PrepareRows(PWDynamicTable& table, PWScript* script) {
    if (!mCachedRecords) {
        if (script && script->GetSharedText()) {
            *mRecords = PWCastDataGatherer(script->GetSharedText()).GetRecords();
        } else {
            mRecords->clear();
        }
        mCachedRecords = mRecords;
    } else {
        mRecords = mCachedRecords;
    }
    pw::Notifications().PostGenericNotification(notifications::kCastReportDataGathered);
    // A shared script changes only through the session's own commands, so its characters are shown, not edited.
    table.SetEnabled(!IsFrontScriptShared());
}

int PWCharactersDynamicTableDelegate::HandleNotification(std::string_view name, PWDynamicTable& table,
                                                         const std::string& payload, PWScript* script) {
    if (name == notifications::kTextUpdatedRange && script && SpeakersDiffer(*script, payload)) {
        ClearRowCache();
        return kReloadAll;
    }
    return PWDynamicTableDelegate::HandleNotification(name, table, payload, script);
}

bool PWCharactersDynamicTableDelegate::SpeakersDiffer(PWScript& script, const std::string& offsetText) const {
    PWSPText* text = script.GetText();
    if (!text || !mRecords)
        return false;
    const int offset = std::clamp(PWStringUtils::GetIntFromString(offsetText), 0, text->GetLength());
    // Read as the rows were gathered: from the scene heading before the offset to the next one, or the paragraph
    // alone before any heading.
    int heading = -1;
    for (int at = offset;;) {
        const int start = text->ResolveRange(PWParagraphRangeSpec(PWRangeSpec(at))).start;
        if (text->GetElementType(start) == ElementType::SceneHeading) {
            heading = start;
            break;
        }
        if (start <= 0)
            break;
        at = start - 1;
    }
    const bool inScene = heading >= 0;
    if (!inScene)
        heading = offset;
    std::set<std::string> speaking;
    for (int at = heading; at < text->GetLength();) {
        const PWRange paragraph = text->ResolveRange(PWParagraphRangeSpec(PWRangeSpec(at)));
        if (at != heading && text->GetElementType(at) == ElementType::SceneHeading)
            break;
        text->VisitSpokenCues(paragraph, [&speaking](const std::string& cue) {
            std::string name = PWCharacterElement::StripExtension(cue);
            PWStringUtils::Trim(name);
            PWStringUtils::ToUpper(name);
            if (!name.empty())
                speaking.insert(std::move(name));
        });
        if (!inScene || paragraph.end <= at)
            break;
        at = paragraph.end;
    }
    if (!inScene)
        return !speaking.empty();
    std::set<std::string> listed;
    for (const PWCastDataRecord& record : *mRecords)
        if (record.speakingScenes.contains(heading))
            listed.insert(record.name);
    return speaking != listed;
}

void PWCharactersDynamicTableDelegate::ClearRowCache() {
    mCachedRecords.reset();
    mCachedRows.clear();
}

void PWCharactersDynamicTableDelegate::InvalidateRowCacheAfterEdit(const Cell& cell) {
    const bool trait = cell.columnID != kCharacter && cell.columnID != kVoice && cell.columnID != kHighlightColor &&
                       cell.columnID != kHighlightDialogues;
    if (!trait || cell.extraText.empty() || !mCachedRecords || mCachedRecords != mRecords) {
        ClearRowCache();
        return;
    }
    // The cast counts come from the text, which a trait edit leaves alone; only rows of the edited name change.
    const std::string& name = cell.extraText;
    for (std::size_t index = 0; index < mRecords->size(); ++index)
        if (PWStringUtils::EqualsNoCase((*mRecords)[index].name, name))
            mCachedRows.erase(static_cast<int>(index));
}

bool PWCharactersDynamicTableDelegate::IsRowCacheCurrent(PWScript* script) {
    return mCachedRecords && !mCachedRecords->empty() && mCachedRecords == mRecords &&
           static_cast<int>(mCachedRows.size()) == GetRowCount(script);
}

PWTableTypes::Row PWCharactersDynamicTableDelegate::MakeRow(int index, PWScript* script, PWDynamicTable& table, bool) {
    if (mRecords->empty() || index < 0 || index >= GetRowCount(script))
        return {};
    const PWCastDataRecord& record = (*mRecords)[static_cast<std::size_t>(index)];
    // A kept row may have been made under other filters.
    if (!CharacterPassesFilters(table.GetFilters(), script, table, record))
        return {};
    if (const auto cached = mCachedRows.find(index); cached != mCachedRows.end())
        return cached->second;
    ++mRowsMade;
    Row row;
    for (const std::string_view column : {kCharacter, kDialogues, kScenes, kSpeakingScenes, kNonSpeakingScenes})
        row.SetCell(Cell(std::string(column), *CountText(record, column), Cell::kNoValue));
    if (script) {
        const PWTraitManager& traits = script->GetTraitManager();
        for (const PWTraitManager::Trait& trait : traits.GetTraits())
            row.SetCell(
                Cell(MarkAsTraitColumn(trait.name), traits.GetTraitValue(record.name, trait.name), Cell::kNoValue));
    }
    if (PWSPText* text = script ? script->GetText() : nullptr) {
        // Every character shown gets an entry, so that its highlight can be edited.
        const PWCharacterHighlight highlight = text->GetData().highlights.GetHighlight(record.name);
        row.SetCell(Cell(kHighlightColor, PWColorUtils::GetHEXStringFromColor(highlight.color), Cell::kNoValue));
        row.SetCell(Cell(kHighlightDialogues, std::string(), highlight.highlighted ? 1.0F : 0.0F));
        row.SetCell(Cell(kVoice, ActorOf(*script, record.name), Cell::kNoValue));
    }
    row.SetIdentifier(record.name);
    mCachedRows.emplace(index, row);
    return row;
}

bool PWCharactersDynamicTableDelegate::CharacterPassesFilters(const std::vector<std::string>& filters, PWScript* script,
                                                              const PWDynamicTable& table,
                                                              const PWCastDataRecord& record) const {
    if (filters.empty())
        return true;
    constexpr char kColumnEnd = '\x1B';
    std::string text;
    std::vector<std::string> shown;
    for (const Column& column : table.GetColumns()) {
        shown.push_back(PWStringUtils::Trimmed(column.title));
        if (const std::optional<std::string> value = CountText(record, shown.back()))
            text += *value + kColumnEnd;
    }
    const auto isShown = [&shown](const std::string& title) { return std::ranges::find(shown, title) != shown.end(); };
    if (script) {
        const PWTraitManager& traits = script->GetTraitManager();
        for (const PWTraitManager::Trait& trait : traits.GetTraits()) {
            if (isShown(trait.name))
                text += traits.GetTraitValue(record.name, trait.name) + kColumnEnd;
        }
        if (script->GetText() && isShown(kVoice))
            text += ActorOf(*script, record.name) + kColumnEnd;
    }
    return MatchesFilters(filters, text);
}

PWTableRowSet PWCharactersDynamicTableDelegate::BuildFilteredRows(PWDynamicTable& table, PWScript* script) {
    PWTableRowSet rows(this, table.GetSortColumn());
    if (!mRecords || !mCachedRecords)
        return rows;
    for (int index = 0; index < GetRowCount(script); ++index) {
        const auto cached = mCachedRows.find(index);
        if (cached != mCachedRows.end() &&
            CharacterPassesFilters(table.GetFilters(), script, table, (*mRecords)[static_cast<std::size_t>(index)]))
            AddRow(rows, cached->second);
    }
    return rows;
}

bool PWCharactersDynamicTableDelegate::CompareRows(const Row& first, const Row& second,
                                                   const std::string& sortColumn) const {
    const std::string column = sortColumn.empty() ? std::string(kCharacter) : sortColumn;
    const std::string& a = first.GetColumnDataByColumnTitle(column).GetText();
    const std::string& b = second.GetColumnDataByColumnTitle(column).GetText();
    if (IsCountColumn(column)) {
        const int numberA = PWStringUtils::GetIntFromString(a);
        const int numberB = PWStringUtils::GetIntFromString(b);
        if (numberA != numberB)
            return numberA > numberB;
    } else if (const int order = PWStringUtils::CompareNoCase(a, b); order != 0) {
        return order > 0;
    }
    return PWStringUtils::CompareNoCase(first.GetColumnDataByColumnTitle(kCharacter).GetText(),
                                        second.GetColumnDataByColumnTitle(kCharacter).GetText()) > 0;
}

// ---- Selection

void PWCharactersDynamicTableDelegate::RowClicked(PWDynamicTable&, const Row& row, const Column&) {
    pw::Notifications().PostGenericNotification(notifications::kNavigatorSelectedCharacter,
                                                row.GetColumnDataByColumnTitle(kCharacter).GetText(), nullptr);
}

int PWCharactersDynamicTableDelegate::FindDisplayedRow(const PWDynamicTable& table, const std::string& column,
                                                       const std::string& text) {
    const PWTableRowSet& rows = table.GetRows();
    for (int place = 0; place < rows.size(); ++place) {
        if (PWStringUtils::EqualsNoCase(rows[place].GetColumnDataByColumnTitle(column).GetText(), text))
            return table.GetDisplayRow(place);
    }
    return -1;
}

void PWCharactersDynamicTableDelegate::AfterCellUpdate(PWDynamicTable& table, const Cell& cell) {
    if (!table.GetScript() || table.GetRows().empty())
        return;
    if (const int row = FindDisplayedRow(table, cell.columnID, cell.text.GetText()); row >= 0)
        mPendingSelection = row;
}

int PWCharactersDynamicTableDelegate::GetRowToSelect(PWDynamicTable& table, const PWNotification& notification,
                                                     PWScriptPaneInterface*) {
    if (!table.GetScript() || table.GetRows().empty())
        return kKeepSelection;
    if (const int selected = table.GetSelectedRow(); selected >= 0)
        return selected;
    if (const auto* renamed = notification.GetMessageAs<PWCharacterNameChangeMessage>()) {
        if (const int row = FindDisplayedRow(table, kCharacter, renamed->GetNewName()); row >= 0)
            return row;
    }
    return table.GetSelectedRow();
}
