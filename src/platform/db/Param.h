#pragma once

#include "core/values/PWVisitorStatus.h"
#include "platform/db/Column.h"

#include <functional>
#include <map>
#include <vector>

namespace pw::db {

/// A value for a statement, or from a row. Over a column, which must outlive it, it has the column's name and type.
class Param {
public:
    Param(std::string name, Value value) : mName(std::move(name)), mValue(std::move(value)) {}
    Param(const Column& column, Value value) : mColumn(&column), mValue(std::move(value)) {}
    Param(Column&&, Value) = delete;

    [[nodiscard]] const Column* GetColumn() const { return mColumn; }
    [[nodiscard]] const std::string& GetName() const { return mColumn ? mColumn->GetName() : mName; }
    [[nodiscard]] Type GetType() const { return mColumn ? mColumn->GetType() : mValue.GetType(); }
    [[nodiscard]] const Value& GetValue() const { return mValue; }

private:
    const Column* mColumn = nullptr;
    std::string mName;
    Value mValue;
};

using Params = std::vector<Param>;
/// The columns to sort by, ascending.
using OrderBy = std::vector<Column>;

/// By column name. A NULL text has no entry; a NULL number reads as 0.
using Row = std::map<std::string, Param, std::less<>>;
using RowVisitor = std::function<PWVisitorStatus(const Row&)>;

} // namespace pw::db
