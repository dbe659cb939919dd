#include "platform/analytics/PWAnalyticsDatabaseMgr.h"

#include <algorithm>
#include <array>

using namespace pw::db;
using Flag = Column::Flag;

namespace {

constexpr char kEvents[] = "events";
constexpr std::array kColumns = {analytics::kNow,    analytics::kCategory,  analytics::kName,
                                 analytics::kUser,   analytics::kHardware,  analytics::kProperties,
                                 analytics::kTraits, analytics::kSessionId, analytics::kVersion};
/// What an event may lack, and is stored empty.
constexpr std::array kOptional = {analytics::kCategory, analytics::kProperties, analytics::kTraits};

/// Columns added to a file of an older version get an empty default, since its rows have none of their own.
Column Added(const char* name) {
    return {name, Type::Text, {Flag::NotNull}, Value(std::string())};
}

bool IsOptional(std::string_view column) {
    return std::ranges::find(kOptional, column) != kOptional.end();
}

} // namespace

bool PWAnalyticsDatabaseMgr::Initialize() {
    if (!Open())
        return false;
    const bool hasEvents = TableExists(kEvents);
    const bool hasVersion = TableExists("db_version");
    // A file of version 1 to 3 has events but no version table: bring its columns up first.
    if (hasEvents && !hasVersion) {
        const int detected = DetectVersion();
        RunInTransaction([&] {
            UpgradeColumns(detected);
            return true;
        });
    }
    if (!PWPenwickDatabaseMgr::Initialize())
        return false;
    CreateEventsTable();
    return true;
}

int PWAnalyticsDatabaseMgr::DetectVersion() {
    if (!Open())
        return kUnknownVersion;
    if (!TableExists(kEvents) || TableExists("db_version"))
        return ReadSchemaVersion();
    if (ColumnExists(kEvents, "Value"))
        return 1;
    return ColumnExists(kEvents, analytics::kSessionId) ? 3 : 2;
}

void PWAnalyticsDatabaseMgr::UpgradeColumns(int from) {
    if (!TableExists(kEvents))
        return;
    if (from <= 1) {
        if (ColumnExists(kEvents, "Value"))
            DropColumn(kEvents, "Value");
        for (const char* column : {analytics::kProperties, analytics::kTraits}) {
            if (!ColumnExists(kEvents, column))
                AddMissingColumns(kEvents, Added(column));
        }
    }
    if (from <= 2 && !ColumnExists(kEvents, analytics::kSessionId))
        AddMissingColumns(kEvents, Added(analytics::kSessionId));
    if (from <= 3 && !ColumnExists(kEvents, analytics::kVersion))
        AddMissingColumns(kEvents, Added(analytics::kVersion));
}

void PWAnalyticsDatabaseMgr::Upgrade(int storedVersion, int expectedVersion) {
    if (storedVersion < expectedVersion)
        UpgradeColumns(storedVersion);
}

void PWAnalyticsDatabaseMgr::CreateEventsTable() {
    std::vector<Column> columns;
    for (const char* name : kColumns) {
        if (name == std::string_view(analytics::kNow))
            columns.emplace_back(name, Type::Text, std::initializer_list<Flag>{Flag::PrimaryKey, Flag::NotNull});
        else
            columns.emplace_back(name, Type::Text, std::initializer_list<Flag>{Flag::NotNull});
    }
    CreateTable(Table(*this, kEvents, columns));
}

void PWAnalyticsDatabaseMgr::Insert(const PWAnalyticsEvent& event) {
    const Table* table = GetTable(kEvents);
    if (!Open() || !table)
        return;
    Params values;
    for (const char* column : kColumns) {
        if (!event.Has(column) && !IsOptional(column))
            return;
        values.emplace_back(table->GetColumn(column), event.Get(column));
    }
    table->Insert(values);
}

void PWAnalyticsDatabaseMgr::UpdateField(const PWAnalyticsEvent& event, const std::string& column,
                                         const std::string& text) {
    const Table* table = GetTable(kEvents);
    if (!table || std::ranges::find(kColumns, column) == kColumns.end() || !event.Has(analytics::kNow))
        return;
    table->Update({{table->GetColumn(column), text}},
                  {{table->GetColumn(analytics::kNow), event.Get(analytics::kNow)}});
}

void PWAnalyticsDatabaseMgr::Remove(const PWAnalyticsEvent& event) {
    RemoveAll({event});
}

bool PWAnalyticsDatabaseMgr::RemoveAll(const std::vector<PWAnalyticsEvent>& events) {
    const Table* table = GetTable(kEvents);
    if (!table)
        return false;
    return RunInTransaction([&] {
        for (const PWAnalyticsEvent& event : events) {
            Statement remove = Prepare("DELETE FROM events WHERE Now = ?1");
            if (!remove.BindAll({{table->GetColumn(analytics::kNow), event.Get(analytics::kNow)}}) || !remove.Execute())
                return false;
        }
        return true;
    });
}

std::vector<PWAnalyticsEvent> PWAnalyticsDatabaseMgr::LoadAll() {
    std::vector<PWAnalyticsEvent> events;
    if (!Open() || !TableExists(kEvents))
        return events;
    // Only the known columns are read: a version-1 file's "Value", or a later version's own, are left alone.
    ColumnMap known;
    for (const char* column : kColumns)
        known.try_emplace(column, column, Type::Text);
    Statement rows = Prepare("SELECT * FROM events ORDER BY CAST(Now AS INTEGER);");
    while (rows.Step()) {
        PWAnalyticsEvent event;
        for (const auto& [name, param] : rows.GetRow(known))
            event.fields[name] = param.GetValue().GetText();
        events.push_back(std::move(event));
    }
    return events;
}
