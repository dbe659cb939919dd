#include "platform/db/PWDatabaseMgr.h"

#include "core/PWScopedHandler.h"
#include "platform/db/SQLiteFunctions.h"
#include "platform/db/SqlText.h"
#include "platform/files/PWDirectory.h"
#include "platform/files/PWDirectoryFactory.h"

#include <fmt/format.h>
#include <ranges>

using namespace pw::db;

namespace {

/// How long a statement waits for another program that holds the file, as a reader does for a moment, before it
/// gives up. Long enough for a read to end, short enough not to hang the window on a file held for good.
constexpr int kBusyTimeOutMilliseconds = 2000;

Param TextParam(std::string_view text) {
    return {std::string(), std::string(text)};
}

bool FindsRow(Statement query, const Params& params) {
    if (!query)
        fmt::print(stderr, "Failed to prepare statement\n");
    return query.BindAll(params) && query.Step();
}

} // namespace

PWDatabaseMgr::~PWDatabaseMgr() {
    mKept.clear();
    // With statements still alive, the connection closes after the last of them.
    if (mConnection)
        SQLiteFunctions::Get()->closeV2(mConnection);
}

sqlite3* PWDatabaseMgr::Open() {
    if (mConnection)
        return mConnection;
    const std::string path = GetDatabasePath();
    const SQLiteFunctions* sqlite = path.empty() ? nullptr : SQLiteFunctions::Get();
    if (sqlite && sqlite->open(path.c_str(), &mConnection) != SQLITE_OK)
        sqlite->close(std::exchange(mConnection, nullptr));
    if (mConnection)
        sqlite->busyTimeout(mConnection, kBusyTimeOutMilliseconds);
    return mConnection;
}

bool PWDatabaseMgr::Close() {
    mKept.clear();
    if (!mConnection || SQLiteFunctions::Get()->close(mConnection) == SQLITE_BUSY)
        return false;
    mConnection = nullptr;
    return true;
}

PWDirectory PWDatabaseMgr::GetDatabaseDirectory() const {
    return PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory();
}

bool PWDatabaseMgr::CreateTable(const Table& table) {
    return mConnection && mTables.emplace(table.GetName(), table).second && !TableExists(table.GetName()) &&
           CreateTableIfNotExists(table.GetName(), table.GetColumns());
}

bool PWDatabaseMgr::CreateTableIfNotExists(std::string_view name, const ColumnMap& columns) {
    return Execute(FormatCreateTable(name, columns));
}

const Table* PWDatabaseMgr::GetTable(std::string_view name) const {
    const auto found = mTables.find(name);
    return mConnection && found != mTables.end() ? &found->second : nullptr;
}

bool PWDatabaseMgr::TableExists(std::string_view name) const {
    return mConnection &&
           FindsRow(Prepare("SELECT name FROM sqlite_master WHERE type='table' AND name=?1"), {TextParam(name)});
}

bool PWDatabaseMgr::ColumnExists(std::string_view table, std::string_view column) const {
    return mConnection && FindsRow(Prepare("SELECT name FROM pragma_table_info(?1) WHERE name=?2"),
                                   {TextParam(table), TextParam(column)});
}

bool PWDatabaseMgr::AddMissingColumns(std::string_view table, const Column& column) {
    return TableExists(table) && Execute(fmt::format("ALTER TABLE {} ADD COLUMN{}", table, FormatColumn(column)));
}

bool PWDatabaseMgr::DropColumn(std::string_view table, std::string_view column) {
    return TableExists(table) && Execute(fmt::format("ALTER TABLE {} DROP COLUMN {}", table, column));
}

bool PWDatabaseMgr::Execute(const std::string& sql) {
    return mConnection &&
           SQLiteFunctions::Get()->exec(mConnection, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement PWDatabaseMgr::Prepare(std::string_view sql) const {
    return {mConnection, sql};
}

Statement PWDatabaseMgr::ExecuteQuery(std::string_view sql, const Params& params) const {
    Statement statement = Prepare(sql);
    if (!statement.BindAll(params) || !statement.Execute())
        return {};
    return statement;
}

int PWDatabaseMgr::GetLastInsertRowId() const {
    return mConnection ? static_cast<int>(SQLiteFunctions::Get()->lastInsertRowId(mConnection)) : kNoRowId;
}

int PWDatabaseMgr::GetLastError() const {
    return mConnection ? SQLiteFunctions::Get()->extendedErrcode(mConnection) : SQLITE_OK;
}

int PWDatabaseMgr::QueryInt(std::string_view sql, const Params& params) const {
    return ExecuteQuery(sql, params).GetInt(0);
}

float PWDatabaseMgr::QueryFloat(std::string_view sql, const Params& params) const {
    return static_cast<float>(ExecuteQuery(sql, params).GetDouble(0));
}

std::string PWDatabaseMgr::QueryText(std::string_view sql, const Params& params) const {
    return ExecuteQuery(sql, params).GetText(0);
}

std::string PWDatabaseMgr::QueryTextKept(std::string_view sql, const Params& params) const {
    auto kept = mKept.find(sql);
    if (kept == mKept.end()) {
        Statement statement = Prepare(sql);
        if (!statement)
            return {};
        kept = mKept.emplace(std::string(sql), std::move(statement)).first;
    }
    Statement& statement = kept->second;
    std::string text = statement.BindAll(params) && statement.Step() ? statement.GetText(0) : std::string();
    // Reset at once, so that a kept statement holds no read of the file between its runs.
    statement.Reset();
    return text;
}

void PWDatabaseMgr::QueryRows(std::string_view select, const Params& where, const OrderBy& orderBy,
                              const ColumnMap& columns, const RowVisitor& visitor) const {
    std::string sql = std::string(select) + FormatWhere(where, 1);
    if (!orderBy.empty())
        sql += fmt::format(" ORDER BY {}", fmt::join(std::views::transform(orderBy, &Column::GetName), ", "));

    Statement statement = Prepare(sql);
    if (!statement.BindAll(where))
        return;
    while (statement.Step()) {
        if (visitor(statement.GetRow(columns)) == PWVisitorStatus::Stop)
            return;
    }
}

bool PWDatabaseMgr::RunInTransaction(const std::function<bool()>& work) {
    const bool isNested = mConnection && !SQLiteFunctions::Get()->getAutocommit(mConnection);
    if (!Execute(isNested ? "SAVEPOINT nested;" : "BEGIN TRANSACTION;"))
        return false;
    PWScopedHandler rollBack(
        [&] { Execute(isNested ? "ROLLBACK TO nested; RELEASE nested;" : "ROLLBACK TRANSACTION;"); });
    if (!work() || !Execute(isNested ? "RELEASE nested;" : "END TRANSACTION;"))
        return false;
    rollBack.Clear();
    return true;
}
