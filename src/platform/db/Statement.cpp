#include "platform/db/Statement.h"

#include "core/strings/PWStringUtils.h"

#include <sqlite3.h>

namespace pw::db {
namespace {

/// For SQLite's lengths: the text runs to its NUL.
constexpr int kToTerminator = -1;

std::string AsUTF8(std::string_view text) {
    std::string converted(text);
    PWStringUtils::DetectAndConvertToUTF8(converted);
    return converted;
}

} // namespace

void Statement::Finalizer::operator()(sqlite3_stmt* handle) const {
    sqlite3_finalize(handle);
}

Statement::Statement(sqlite3* connection, std::string_view sql) {
    sqlite3_stmt* handle = nullptr;
    if (connection && sqlite3_prepare_v2(connection, AsUTF8(sql).c_str(), kToTerminator, &handle, nullptr) == SQLITE_OK)
        mHandle.reset(handle);
}

bool Statement::Bind(const Param& param, int number) {
    if (!mHandle)
        return false;
    const Value& value = param.GetValue();
    switch (param.GetType()) {
    case Type::Integer:
        return sqlite3_bind_int(mHandle.get(), number, value.GetInt()) == SQLITE_OK;
    case Type::Real:
        return sqlite3_bind_double(mHandle.get(), number, value.GetDouble()) == SQLITE_OK;
    case Type::Text:
        return sqlite3_bind_text(mHandle.get(), number, AsUTF8(value.GetText()).c_str(), kToTerminator,
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    default:
        return false;
    }
}

bool Statement::BindAll(const Params& params, int firstNumber) {
    for (int number = firstNumber; const Param& param : params) {
        if (!Bind(param, number++))
            return false;
    }
    return true;
}

bool Statement::Execute(const std::function<void()>& onRow) {
    if (!mHandle)
        return false;
    while (Step()) {
        if (!onRow)
            return true;
        onRow();
    }
    // Resetting reports the outcome of the last step.
    const bool succeeded = sqlite3_reset(mHandle.get()) == SQLITE_OK;
    sqlite3_clear_bindings(mHandle.get());
    return succeeded;
}

bool Statement::Step() {
    return mHandle && sqlite3_step(mHandle.get()) == SQLITE_ROW;
}

int Statement::GetInt(int column) const {
    return mHandle ? sqlite3_column_int(mHandle.get(), column) : 0;
}

double Statement::GetDouble(int column) const {
    return mHandle ? sqlite3_column_double(mHandle.get(), column) : 0;
}

std::string Statement::GetText(int column) const {
    const unsigned char* text = mHandle ? sqlite3_column_text(mHandle.get(), column) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

Row Statement::GetRow(const ColumnMap& columns) const {
    Row row;
    for (int index = 0, count = sqlite3_column_count(mHandle.get()); index < count; ++index) {
        const char* name = sqlite3_column_name(mHandle.get(), index);
        const auto known = columns.find(name ? name : "");
        if (known == columns.end())
            continue;
        if (Value value = GetValue(index, known->second.GetType()); value.HasValue())
            row.try_emplace(known->first, known->second, std::move(value));
    }
    return row;
}

Value Statement::GetValue(int column, Type type) const {
    switch (type) {
    case Type::Integer:
        return GetInt(column);
    case Type::Real:
        return GetDouble(column);
    case Type::Text:
        return sqlite3_column_type(mHandle.get(), column) == SQLITE_NULL ? Value() : Value(GetText(column));
    default:
        return {};
    }
}

} // namespace pw::db
