#include "platform/db/Statement.h"

#include "core/strings/PWStringUtils.h"
#include "platform/db/SQLiteFunctions.h"

namespace pw::db {
namespace {

/// For SQLite's lengths: the text runs to its NUL.
constexpr int kToTerminator = -1;

std::string AsUTF8(std::string_view text) {
    std::string converted(text);
    PWStringUtils::DetectAndConvertToUTF8(converted);
    return converted;
}

/// A statement is only ever made on a connection, which SQLite's library opened.
const SQLiteFunctions& SQLite() {
    return *SQLiteFunctions::Get();
}

} // namespace

void Statement::Finalizer::operator()(sqlite3_stmt* handle) const {
    SQLite().finalize(handle);
}

Statement::Statement(sqlite3* connection, std::string_view sql) {
    sqlite3_stmt* handle = nullptr;
    if (connection && SQLite().prepareV2(connection, AsUTF8(sql).c_str(), kToTerminator, &handle, nullptr) == SQLITE_OK)
        mHandle.reset(handle);
}

bool Statement::Bind(const Param& param, int number) {
    if (!mHandle)
        return false;
    const Value& value = param.GetValue();
    switch (param.GetType()) {
    case Type::Integer:
        return SQLite().bindInt(mHandle.get(), number, value.GetInt()) == SQLITE_OK;
    case Type::Real:
        return SQLite().bindDouble(mHandle.get(), number, value.GetDouble()) == SQLITE_OK;
    case Type::Text:
        return SQLite().bindText(mHandle.get(), number, AsUTF8(value.GetText()).c_str(), kToTerminator,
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
    return Reset();
}

bool Statement::Reset() {
    if (!mHandle)
        return false;
    // Resetting reports the outcome of the last step.
    const bool succeeded = SQLite().reset(mHandle.get()) == SQLITE_OK;
    SQLite().clearBindings(mHandle.get());
    return succeeded;
}

bool Statement::Step() {
    return mHandle && SQLite().step(mHandle.get()) == SQLITE_ROW;
}

int Statement::GetInt(int column) const {
    return mHandle ? SQLite().columnInt(mHandle.get(), column) : 0;
}

double Statement::GetDouble(int column) const {
    return mHandle ? SQLite().columnDouble(mHandle.get(), column) : 0;
}

std::string Statement::GetText(int column) const {
    const unsigned char* text = mHandle ? SQLite().columnText(mHandle.get(), column) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

Row Statement::GetRow(const ColumnMap& columns) const {
    Row row;
    if (!mHandle)
        return row;
    for (int index = 0, count = SQLite().columnCount(mHandle.get()); index < count; ++index) {
        const char* name = SQLite().columnName(mHandle.get(), index);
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
        return SQLite().columnType(mHandle.get(), column) == SQLITE_NULL ? Value() : Value(GetText(column));
    default:
        return {};
    }
}

} // namespace pw::db
