#include "script/PWTableSettingsStore.h"

#include "core/strings/PWStringUtils.h"
#include "tables/SmallTables.h"

#include <algorithm>

using pw::navigator::v2::kTableType_Script;
using pw::navigator::v2::kTableType_Tags;

namespace {

constexpr const char* kCharacterColumnTypes[] = {"CharacterColumnType", "CharacterArcColumnType"};

/// Where the name first stands in a title without being part of a longer word.
std::size_t FindWholeName(std::string_view title, std::string_view name) {
    const auto isInWord = [&](std::size_t index) {
        return index < title.size() && PWStringUtils::IsWordChar(title[index], false, false);
    };
    std::size_t found = name.empty() ? title.npos : title.find(name);
    while (found != title.npos && ((found > 0 && isInWord(found - 1)) || isInWord(found + name.size())))
        found = title.find(name, found + 1);
    return found;
}

} // namespace

const PWTableSettings* PWTableSettingsStore::FindTableSettings(const PWUUID& id) const {
    const auto found = std::ranges::find(mRecords, id, &PWTableSettings::id);
    return found == mRecords.end() ? nullptr : &*found;
}

PWTableSettings PWTableSettingsStore::GetTableSettingsOrDefault(const PWUUID& id, const std::string& tableIdentifier) const {
    const PWTableSettings* stored = FindTableSettings(id);
    return stored ? *stored : PWTableSettings{.tableIdentifier = tableIdentifier};
}

bool PWTableSettingsStore::SetTableSettings(const PWUUID& id, PWTableSettings settings) {
    settings.id = id;
    if (const auto stored = std::ranges::find(mRecords, id, &PWTableSettings::id); stored != mRecords.end())
        return std::exchange(*stored, settings) != settings;

    if (settings.sortColumn.empty() && !settings.columns.empty())
        settings.sortColumn = settings.columns.front().title;
    mRecords.push_back(std::move(settings));
    return true;
}

void PWTableSettingsStore::VisitTableSettings(const std::function<void(PWTableSettings&)>& visitor) {
    if (visitor)
        std::ranges::for_each(mRecords, visitor);
}

void PWTableSettingsStore::RetitleCharacterColumns(const std::string& oldName, const std::string& newName) {
    Columns& columns = mNamed[std::string(kTableType_Script)].columns;
    for (const char* type : kCharacterColumnTypes) {
        const auto column = std::ranges::find_if(columns, [&](const auto& info) { return info.title == oldName && info.userType == type; });
        if (column == columns.end())
            continue;
        column->title = PWStringUtils::Uppercased(newName);
        std::rotate(column, column + 1, columns.end());
    }
}

void PWTableSettingsStore::RenameCharacterInColumns(const std::string& oldName, const std::string& newName) {
    for (PWTableSettings& record : mRecords) {
        if (record.tableIdentifier != kTableType_Script && record.tableIdentifier != kTableType_Tags)
            continue;
        for (PWTableTypes::ColumnInfo& column : record.columns) {
            if (const std::size_t found = FindWholeName(column.title, oldName); found != std::string::npos)
                column.title.replace(found, oldName.size(), newName);
        }
    }
}

PWTableSettings PWTableSettingsStore::GetNamed(const std::string& table) const {
    const auto found = mNamed.find(table);
    return found == mNamed.end() ? PWTableSettings() : found->second;
}
