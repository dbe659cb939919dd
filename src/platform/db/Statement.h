#pragma once

#include "platform/db/Param.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace pw::db {

/// A prepared statement, or an empty one where preparing failed. Every operation on an empty one fails quietly.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* connection, std::string_view sql);

    explicit operator bool() const { return mHandle != nullptr; }

    /// False for a parameter without a type. A value that is not of its column's type throws bad_variant_access.
    bool Bind(const Param& param, int number);
    bool BindAll(const Params& params, int firstNumber = 1);

    /// Calls `onRow` on every row, then resets. Without it, stays on the first row. False after an error.
    bool Execute(const std::function<void()>& onRow = {});
    /// Moves to the next row; false when there is none.
    [[nodiscard]] bool Step();
    /// Back before its first row, with nothing bound, to be run again. False when its last step failed.
    bool Reset();

    /// Of the current row, counted from 0. NULL, or no row, reads as 0 or the empty text.
    [[nodiscard]] int GetInt(int column) const;
    [[nodiscard]] double GetDouble(int column) const;
    [[nodiscard]] std::string GetText(int column) const;
    /// Those of the current row's columns that `columns` defines.
    [[nodiscard]] Row GetRow(const ColumnMap& columns) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* handle) const;
    };

    [[nodiscard]] Value GetValue(int column, Type type) const;

    std::unique_ptr<sqlite3_stmt, Finalizer> mHandle;
};

} // namespace pw::db
