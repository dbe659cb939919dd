#include "platform/db/Join.h"

#include "platform/db/PWDatabaseMgr.h"

#include <fmt/format.h>

namespace pw::db {

Join::Join(PWDatabaseMgr& manager, const Table& first, std::string_view firstColumn, const Table& second,
           std::string_view secondColumn)
    : mManager(&manager),
      mSelect(fmt::format("SELECT * FROM {} INNER JOIN {} ON {} = {}", first.GetName(), second.GetName(),
                          second.GetQualifiedName(secondColumn), first.GetQualifiedName(firstColumn))),
      mColumns(first.GetColumns()) {
    mColumns.insert(second.GetColumns().begin(), second.GetColumns().end());
}

void Join::Select(const Params& where, const OrderBy& orderBy, const RowVisitor& visitor) const {
    mManager->QueryRows(mSelect, where, orderBy, mColumns, visitor);
}

} // namespace pw::db
