#pragma once

#include "core/PWNoncopyable.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

class PWDirectory;

/// One SQLite connection and the table definitions registered on it. For the UI thread.
/// Failures are quiet: what fails, and everything while closed, gives false, null, 0 or no rows.
class PWDatabaseMgr : pw::noncopyable {
public:
    virtual ~PWDatabaseMgr();

    /// Opens the file and brings its schema up to date.
    virtual bool Initialize() = 0;
    /// The connection, opened now if need be. A missing file is created.
    virtual sqlite3* Open();
    /// False when already closed, or while statements are still alive, other than those it keeps. Definitions stay
    /// registered.
    virtual bool Close();
    [[nodiscard]] sqlite3* GetDatabase() const { return mConnection; }

    [[nodiscard]] virtual PWDirectory GetDatabaseDirectory() const;
    /// Empty here, so that nothing opens.
    [[nodiscard]] virtual std::string GetDatabasePath() const { return {}; }
    [[nodiscard]] virtual std::string GetFileName() const = 0;
    [[nodiscard]] virtual int GetSchemaVersion() const = 0;

    /// Registers a copy of the definition, and creates the table if the file lacks it. True only if it did both.
    bool CreateTable(const pw::db::Table& table);
    bool CreateTableIfNotExists(std::string_view name, const pw::db::ColumnMap& columns);
    [[nodiscard]] const pw::db::Table* GetTable(std::string_view name) const;
    [[nodiscard]] virtual bool TableExists(std::string_view name) const;
    [[nodiscard]] virtual bool ColumnExists(std::string_view table, std::string_view column) const;
    /// Adds one column, without its keys. SQLite refuses one that exists, or is NOT NULL without a default.
    bool AddMissingColumns(std::string_view table, const pw::db::Column& column);
    bool DropColumn(std::string_view table, std::string_view column);

    /// For statements without values; anything from outside goes through ExecuteQuery() as a parameter.
    bool Execute(const std::string& sql);
    [[nodiscard]] pw::db::Statement Prepare(std::string_view sql) const;
    /// The statement, run with the parameters bound from ?1 and standing on its first row; empty after a failure.
    pw::db::Statement ExecuteQuery(std::string_view sql, const pw::db::Params& params = {}) const;
    [[nodiscard]] int GetLastInsertRowId() const;
    /// SQLite's extended result code of the connection's last call; SQLITE_OK while closed.
    [[nodiscard]] int GetLastError() const;

    /// The first column of the first row.
    [[nodiscard]] int QueryInt(std::string_view sql, const pw::db::Params& params = {}) const;
    [[nodiscard]] float QueryFloat(std::string_view sql, const pw::db::Params& params = {}) const;
    [[nodiscard]] std::string QueryText(std::string_view sql, const pw::db::Params& params = {}) const;
    /// The same, through a statement prepared at its first use and kept, reset, until the connection closes: for a
    /// query run so often, as at every word typed, that preparing it each time would cost far more than running it.
    [[nodiscard]] std::string QueryTextKept(std::string_view sql, const pw::db::Params& params = {}) const;
    /// Completes `select` with WHERE and ORDER BY, and shows the visitor each row's values of `columns`.
    void QueryRows(std::string_view select, const pw::db::Params& where, const pw::db::OrderBy& orderBy,
                   const pw::db::ColumnMap& columns, const pw::db::RowVisitor& visitor) const;

    /// Keeps what `work` did only if it returns true; false or an exception undoes all of it. May be nested.
    bool RunInTransaction(const std::function<bool()>& work);

protected:
    PWDatabaseMgr() = default;
    /// For a closed connection that will open another file: its tables are registered anew as they are created.
    void ForgetTables() { mTables.clear(); }

private:
    std::map<std::string, pw::db::Table, std::less<>> mTables;
    sqlite3* mConnection = nullptr;
    /// By their SQL, each prepared on the open connection; none outlives it.
    mutable std::map<std::string, pw::db::Statement, std::less<>> mKept;
};
