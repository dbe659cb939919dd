#pragma once

#include <string>
#include <vector>

class PWDynamicTable;

/// The texts of the column with that title, row by row, as the table holds them now.
[[nodiscard]] std::vector<std::string> ColumnTexts(const PWDynamicTable& table, const std::string& title);
