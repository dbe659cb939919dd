#include "platform/db/SQLiteFunctions.h"

#include "core/files/PWLibraryFunctions.h"

#include <fmt/format.h>
#include <optional>

namespace pw::db {
namespace {

std::optional<SQLiteFunctions> Load() {
    SQLiteFunctions sqlite;
    PWLibraryFunctions functions("libsqlite3.so.0");
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.open, sqlite3_open);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.close, sqlite3_close);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.closeV2, sqlite3_close_v2);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.busyTimeout, sqlite3_busy_timeout);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.exec, sqlite3_exec);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.lastInsertRowId, sqlite3_last_insert_rowid);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.getAutocommit, sqlite3_get_autocommit);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.prepareV2, sqlite3_prepare_v2);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.finalize, sqlite3_finalize);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.bindInt, sqlite3_bind_int);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.bindDouble, sqlite3_bind_double);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.bindText, sqlite3_bind_text);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.step, sqlite3_step);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.reset, sqlite3_reset);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.clearBindings, sqlite3_clear_bindings);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.columnCount, sqlite3_column_count);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.columnName, sqlite3_column_name);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.columnType, sqlite3_column_type);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.columnInt, sqlite3_column_int);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.columnDouble, sqlite3_column_double);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.columnText, sqlite3_column_text);
    PW_BIND_LIBRARY_FUNCTION(functions, sqlite.extendedErrcode, sqlite3_extended_errcode);
    std::optional<SQLiteFunctions> bound = functions.Finish(sqlite);
    // A database may first open on any thread, and only the main thread posts to the log.
    if (!bound)
        fmt::print(stderr, "The databases are not available: {}\n", functions.GetFailure());
    return bound;
}

} // namespace

const SQLiteFunctions* SQLiteFunctions::Get() {
    static const std::optional<SQLiteFunctions> sqlite = Load();
    return sqlite ? &*sqlite : nullptr;
}

} // namespace pw::db
