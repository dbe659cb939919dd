#pragma once

// The pieces of statements. Names come from the program and are written as they are; values are always bound.

#include "platform/db/Param.h"

#include <string>
#include <string_view>

namespace pw::db {

/// "?3"
[[nodiscard]] std::string MakePlaceholder(int number);
/// "a = ?1, b = ?2"
[[nodiscard]] std::string JoinAssignments(const Params& params, std::string_view separator, int firstNumber);
/// " WHERE a = ?1 AND b = ?2", or nothing for no parameters.
[[nodiscard]] std::string FormatWhere(const Params& where, int firstNumber);
/// " (a,b) VALUES (?2,?1)": sorted by name, numbered by position.
[[nodiscard]] std::string FormatInsertColumns(const Params& params, int firstNumber);
/// "[name] TEXT NOT NULL DEFAULT 'x'", without the column's keys.
[[nodiscard]] std::string FormatColumn(const Column& column);
[[nodiscard]] std::string FormatCreateTable(std::string_view name, const ColumnMap& columns);

} // namespace pw::db
