#pragma once

#include "platform/db/Table.h"

namespace pw::db {

/// The inner join of two tables on one column of each. Where both have a column of one name, rows carry the first's.
class Join {
public:
    Join(PWDatabaseMgr& manager, const Table& first, std::string_view firstColumn, const Table& second,
         std::string_view secondColumn);

    [[nodiscard]] const ColumnMap& GetColumns() const { return mColumns; }
    void Select(const Params& where, const OrderBy& orderBy, const RowVisitor& visitor) const;

private:
    PWDatabaseMgr* mManager;
    std::string mSelect;
    ColumnMap mColumns;
};

} // namespace pw::db
