#include "platform/db/Table.h"

#include "platform/db/PWDatabaseMgr.h"
#include "platform/db/SqlText.h"

#include <algorithm>
#include <fmt/format.h>

namespace pw::db {

Table::Table(PWDatabaseMgr& manager, std::string name, const std::vector<Column>& columns)
    : mManager(&manager), mName(std::move(name)) {
    for (const Column& column : columns)
        mColumns.emplace(column.GetName(), column);
}

const Column& Table::GetColumn(std::string_view name) const {
    const auto found = mColumns.find(name);
    return found == mColumns.end() ? Column::Unknown() : found->second;
}

std::string Table::GetQualifiedName(std::string_view column) const {
    return mColumns.contains(column) ? fmt::format("{}.{}", mName, column) : std::string();
}

int Table::Insert(const Params& values) const {
    const std::string sql = fmt::format("INSERT INTO {} {}", mName, FormatInsertColumns(values, 1));
    return mManager->ExecuteQuery(sql, values) ? mManager->GetLastInsertRowId() : kNoRowId;
}

void Table::Select(const Params& where, const OrderBy& orderBy, const RowVisitor& visitor) const {
    mManager->QueryRows("SELECT * FROM " + mName, where, orderBy, mColumns, visitor);
}

bool Table::Update(const Params& values, const Params& where) const {
    const int firstOfWhere = static_cast<int>(values.size()) + 1;
    Statement statement = mManager->Prepare(
        fmt::format("UPDATE {} SET {}{}", mName, JoinAssignments(values, ", ", 1), FormatWhere(where, firstOfWhere)));
    return statement.BindAll(values) && statement.BindAll(where, firstOfWhere) && statement.Execute();
}

bool Table::UpdateByRowId(int rowId, const Params& values) const {
    return Update(values, {Param("rowid", rowId)});
}

bool Table::UpdateByPrimaryKey(const Value& key, const Params& values) const {
    const auto primary = std::ranges::find_if(mColumns, [](const auto& entry) { return entry.second.IsPrimaryKey(); });
    return primary != mColumns.end() && primary->second.GetType() == key.GetType() &&
           Update(values, {Param(primary->second, key)});
}

} // namespace pw::db
