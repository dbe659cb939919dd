#include "platform/db/PWPenwickDatabaseMgr.h"

#include "platform/files/PWDirectory.h"

#include <fmt/format.h>
#include <stdexcept>

using namespace pw::db;

namespace {

constexpr const char* kDataFolder = "Data";
constexpr const char* kVersionTable = "db_version";
constexpr const char* kVersionColumn = "version";

} // namespace

bool PWPenwickDatabaseMgr::Initialize() {
    if (Open() && RunInTransaction([this] { return UpdateSchema(); }))
        return true;
    Close();
    return false;
}

bool PWPenwickDatabaseMgr::UpdateSchema() {
    if (!CreateVersionTable()) {
        if (!TableExists(kVersionTable))
            return false;
        const int stored = ReadSchemaVersion();
        if (stored >= GetSchemaVersion())
            return true;
        Upgrade(stored, GetSchemaVersion());
    }
    WriteSchemaVersion();
    return ReadSchemaVersion() == GetSchemaVersion();
}

PWDirectory PWPenwickDatabaseMgr::GetDatabaseDirectory() const {
    return PWDatabaseMgr::GetDatabaseDirectory().CreateSubdirectory(kDataFolder);
}

std::string PWPenwickDatabaseMgr::GetDatabasePath() const {
    const std::string folder = GetDatabaseDirectory().GetFullPath();
    return folder.empty() ? folder : folder + GetFileName();
}

bool PWPenwickDatabaseMgr::CreateVersionTable() {
    const Column version(kVersionColumn, Type::Integer, {Column::Flag::PrimaryKey, Column::Flag::NotNull});
    return CreateTable(Table(*this, kVersionTable, {version}));
}

int PWPenwickDatabaseMgr::ReadSchemaVersion() {
    const int version = Open() ? QueryInt(fmt::format("SELECT MAX({}) FROM {}", kVersionColumn, kVersionTable)) : 0;
    return version == 0 ? kUnknownVersion : version;
}

void PWPenwickDatabaseMgr::WriteSchemaVersion() {
    if (const Table* table = GetTable(kVersionTable))
        table->Insert({Param(table->GetColumn(kVersionColumn), GetSchemaVersion())});
}

std::optional<int> PWPenwickDatabaseMgr::QueryFirstInt(std::string_view sql, const Params& params) const {
    const Statement statement = ExecuteQuery(sql, params);
    return statement ? std::optional(statement.GetInt(0)) : std::nullopt;
}

void PWPenwickDatabaseMgr::Upgrade(int /*storedVersion*/, int /*expectedVersion*/) {
    throw std::domain_error("Not implemented");
}
