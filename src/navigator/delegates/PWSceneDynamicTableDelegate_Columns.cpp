#include "navigator/delegates/PWSceneDynamicTableDelegate.h"

#include "core/strings/PWStringUtils.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegatePrefs.h"
#include "script/PWScript.h"
#include "script/PWTableSettings.h"
#include "script/cast/PWCastList.h"
#include "script/cast/PWCharacterPickerDlgFactory.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "tables/NavigatorTables.h"

#include <algorithm>
#include <map>

using pw::navigator::v2::kTableType_Script;

namespace {

using Column = PWTableTypes::Column;
using DataType = Column::DataType;

constexpr char kCharacterColumnType[] = "CharacterColumnType";
constexpr char kCharacterArcColumnType[] = "CharacterArcColumnType";
constexpr char kSeparatorTitle[] = "-";

struct FixedColumn {
    int width;
    PWAlignment alignment;
    int displayKind;
    DataType dataType;
};

/// What the fixed columns look like, by title.
const std::map<std::string, FixedColumn, std::less<>>& FixedColumns() {
    static const std::map<std::string, FixedColumn, std::less<>> columns{
        {"Order", {65, PWAlignment::Right, 0, DataType::ReadOnly}},
        {"Color", {50, PWAlignment::Center, 1, DataType::Color}},
        {"Title", {100, PWAlignment::Left, 0, DataType::Text}},
        {"Script", {250, PWAlignment::Left, 0, DataType::Text}},
        {"Summary", {250, PWAlignment::Left, 0, DataType::RichText}},
        {"Intro", {60, PWAlignment::Left, 0, DataType::Choice}},
        {"Location", {100, PWAlignment::Left, 0, DataType::Choice}},
        {"Time", {61, PWAlignment::Left, 0, DataType::Choice}},
        {"Scene #", {76, PWAlignment::Left, 0, DataType::Text}},
        {"Length", {71, PWAlignment::Left, 2, DataType::ReadOnly}},
        {"Page", {60, PWAlignment::Left, 0, DataType::ReadOnly}},
    };
    return columns;
}

const FixedColumn* FindFixed(std::string_view title) {
    const auto found = FixedColumns().find(title);
    return found == FixedColumns().end() ? nullptr : &found->second;
}

bool Holds(const std::vector<std::string>& titles, std::string_view title) {
    return std::ranges::find(titles, title) != titles.end();
}


} // namespace

const std::vector<std::string>& PWSceneDynamicTableDelegate::GetStandardColumnNames() {
    static const std::vector<std::string> names{"Order",  "Color",   "Intro",  "Length", "Location", "Page",
                                                "Scene #", "Script", "Summary", "Time",  "Title"};
    return names;
}

int PWSceneDynamicTableDelegate::GetDefaultColumnWidth(const std::string& title) const {
    const FixedColumn* fixed = FindFixed(title);
    return fixed ? fixed->width : 0;
}

PWAlignment PWSceneDynamicTableDelegate::GetColumnAlignment(const std::string& title) const {
    if (const FixedColumn* fixed = FindFixed(title))
        return fixed->alignment;
    return Holds(mCharacterColumns, title) ? PWAlignment::Center : PWAlignment::Left;
}

int PWSceneDynamicTableDelegate::GetColumnDisplayKind(const std::string& title) const {
    const FixedColumn* fixed = FindFixed(title);
    return fixed ? fixed->displayKind : 0;
}

PWTableTypes::Column::DataType PWSceneDynamicTableDelegate::GetColumnDataType(const std::string& title) const {
    if (const FixedColumn* fixed = FindFixed(title))
        return fixed->dataType;
    return Holds(mCharacterColumns, title) ? DataType::CharacterIcon : DataType::Text;
}

std::string PWSceneDynamicTableDelegate::AskForCharacter(const std::string& title,
                                                         const std::vector<std::string>& taken,
                                                         std::string_view suffix) {
    PWCharacterPickerDlgFactory* picker = PWCharacterPickerDlgFactory::GetInstance();
    const std::string name = picker ? picker->PickCharacter(title) : std::string();
    if (name.empty() || Holds(taken, name + std::string(suffix)))
        return std::string(PWDynamicTable::kNoColumnTitle);
    std::string upper = name;
    PWStringUtils::ToUpper(upper);
    return upper + std::string(suffix);
}

PWTableTypes::Column PWSceneDynamicTableDelegate::MakeColumn(const std::string& title, bool* editNow) {
    std::string made = title;
    if (title == kShowCharacter) {
        made = AskForCharacter("Show Character", mCharacterColumns, "");
        if (made != PWDynamicTable::kNoColumnTitle)
            mCharacterColumns.push_back(made);
    } else if (title == kShowCharacterArc) {
        made = AskForCharacter("Show Character Arc", mArcColumns, kArcSuffix);
        if (made != PWDynamicTable::kNoColumnTitle)
            mArcColumns.push_back(made);
    }
    return PWDynamicTableDelegate::MakeColumn(made, editNow);
}

void PWSceneDynamicTableDelegate::HideColumn(const std::string& title) {
    if (const auto found = std::ranges::find(mCharacterColumns, title); found != mCharacterColumns.end())
        mCharacterColumns.erase(found);
    else if (const auto arc = std::ranges::find(mArcColumns, title); arc != mArcColumns.end())
        mArcColumns.erase(arc);
}

PWDynamicTableDelegate::Columns PWSceneDynamicTableDelegate::GetSavedColumns(PWDynamicTable& table,
                                                                             PWScript* script) {
    mCharacterColumns.clear();
    mArcColumns.clear();
    if (!script)
        return {};
    const std::optional<ColumnInfos> saved = ReadSavedColumnInfos(table, *script, kTableName);
    if (!saved)
        return {};
    return MakeStoredColumns(*saved, [&](const PWTableTypes::ColumnInfo& info) {
        Column column = MakeColumnFromInfo(info);
        if (column.dataType == DataType::None && FindFixed(info.title))
            column = PWDynamicTableDelegate::MakeColumn(info.title);
        return column;
    });
}

PWTableTypes::Column PWSceneDynamicTableDelegate::MakeColumnFromInfo(const PWTableTypes::ColumnInfo& info) {
    if (info.userType == kCharacterColumnType) {
        if (!Holds(mCharacterColumns, info.title))
            mCharacterColumns.push_back(info.title);
        return PWDynamicTableDelegate::MakeColumn(info.title);
    }
    if (info.userType == kCharacterArcColumnType) {
        const std::string title = info.title + kArcSuffix;
        if (!Holds(mArcColumns, title))
            mArcColumns.push_back(title);
        return PWDynamicTableDelegate::MakeColumn(title);
    }
    return {};
}

void PWSceneDynamicTableDelegate::SaveColumns(PWDynamicTable& table, PWScript* script, const Columns& columns) {
    SaveColumnsUnder(kTableName, table, script, columns);
}

bool PWSceneDynamicTableDelegate::AppendColumnInfo(ColumnInfos& infos, const Column& column) {
    if (Holds(mCharacterColumns, column.title)) {
        infos.push_back({column.title, column.width, kCharacterColumnType});
        return true;
    }
    if (Holds(mArcColumns, column.title)) {
        const std::size_t suffix = std::string_view(kArcSuffix).size();
        infos.push_back({column.title.substr(0, column.title.size() - suffix), column.width, kCharacterArcColumnType});
        return true;
    }
    return false;
}

PWDynamicTableDelegate::Columns PWSceneDynamicTableDelegate::GetAllColumns() {
    std::vector<std::string> dynamic = mCharacterColumns;
    dynamic.insert(dynamic.end(), mArcColumns.begin(), mArcColumns.end());
    std::ranges::sort(dynamic);
    Columns columns;
    for (const std::string& title : dynamic)
        columns.push_back(PWDynamicTableDelegate::MakeColumn(title));
    if (!dynamic.empty())
        columns.push_back(PWDynamicTableDelegate::MakeColumn(kSeparatorTitle));
    for (const std::string& title : GetStandardColumnNames())
        columns.push_back(PWDynamicTableDelegate::MakeColumn(title));
    return columns;
}

PWTableTypes::ColumnGroup PWSceneDynamicTableDelegate::GetColumnGroups(PWDynamicTable& table) {
    PWTableTypes::ColumnGroup root;
    for (const std::string& title : GetStandardColumnNames())
        root.children.emplace_back(PWDynamicTableDelegate::MakeColumn(title));
    if (PWScript* script = table.GetScript()) {
        PWCastList cast = PWSceneCharacterUtils(*script).GetAllCharacters();
        cast.Sort(CastListSortOrder::Alphabetical);
        PWTableTypes::ColumnGroup characters(Column{"Characters", PWAlignment::Left, DataType::Group, 0});
        PWTableTypes::ColumnGroup arcs(Column{"Character Arcs", PWAlignment::Left, DataType::Group, 0});
        for (const PWCastMember& member : cast) {
            characters.children.emplace_back(
                Column{member.GetName(), PWAlignment::Center, DataType::Character, 0});
            arcs.children.emplace_back(
                Column{member.GetName() + kArcSuffix, PWAlignment::Left, DataType::CharacterArc, 0});
        }
        root.children.push_back(std::move(characters));
        root.children.push_back(std::move(arcs));
    }
    return root;
}

std::optional<PWTableTypes::Column> PWSceneDynamicTableDelegate::PrepareColumn(PWDynamicTable& table,
                                                                               const Column& column) {
    if (column.dataType == DataType::Character) {
        mCharacterColumns.push_back(column.title);
        return PWDynamicTableDelegate::MakeColumn(column.title);
    }
    if (column.dataType == DataType::CharacterArc) {
        mArcColumns.push_back(column.title);
        return PWDynamicTableDelegate::MakeColumn(column.title);
    }
    return PWDynamicTableDelegate::PrepareColumn(table, column);
}

PWDynamicTableDelegate::Columns PWSceneDynamicTableDelegate::GetAvailableColumns() {
    Columns columns;
    for (const char* title : {kShowCharacter, kShowCharacterArc})
        columns.push_back({title, GetColumnAlignment(title), GetColumnDataType(title), GetColumnWidth(title)});
    columns.push_back(PWDynamicTableDelegate::MakeColumn(kSeparatorTitle));
    const Columns all = GetAllColumns();
    columns.insert(columns.end(), all.begin(), all.end());
    return columns;
}

PWDynamicTableDelegate::Columns PWSceneDynamicTableDelegate::GetDefaultColumns(PWScript* /*script*/) {
    Columns columns;
    for (const pw::tables::NavigatorColumn& column : pw::tables::FindNavigatorTable(kTableType_Script)->columns)
        columns.push_back(PWDynamicTableDelegate::MakeColumn(std::string(column.title)));
    return columns;
}
