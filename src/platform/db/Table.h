#pragma once

#include "platform/db/Param.h"

#include <string>
#include <string_view>
#include <vector>

class PWDatabaseMgr;

namespace pw::db {

inline constexpr int kNoRowId = -1;

/// A table's definition, through which its rows are read and written. It does not outlive its manager.
/// In a `where` list, each parameter's column must equal its value.
class Table {
public:
    Table(PWDatabaseMgr& manager, std::string name, const std::vector<Column>& columns);

    [[nodiscard]] const std::string& GetName() const { return mName; }
    [[nodiscard]] const ColumnMap& GetColumns() const { return mColumns; }
    /// Column::Unknown() when there is none of that name.
    [[nodiscard]] const Column& GetColumn(std::string_view name) const;
    /// "table.column"; empty when there is no such column.
    [[nodiscard]] std::string GetQualifiedName(std::string_view column) const;

    /// The new row's id, or kNoRowId.
    int Insert(const Params& values) const;

    void Select(const Params& where, const OrderBy& orderBy, const RowVisitor& visitor) const;
    void Select(const Params& where, const RowVisitor& visitor) const { Select(where, {}, visitor); }
    void SelectAll(const RowVisitor& visitor) const { Select({}, visitor); }

    /// With an empty `where`, every row changes.
    bool Update(const Params& values, const Params& where) const;
    bool UpdateByRowId(int rowId, const Params& values) const;
    /// False as well when the table has no primary key of the key's type.
    bool UpdateByPrimaryKey(const Value& key, const Params& values) const;

private:
    PWDatabaseMgr* mManager;
    std::string mName;
    ColumnMap mColumns;
};

} // namespace pw::db
