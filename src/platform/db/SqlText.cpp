#include "platform/db/SqlText.h"

#include "platform/db/Table.h"

#include <fmt/format.h>
#include <ranges>

namespace pw::db {

std::string MakePlaceholder(int number) {
    return fmt::format("?{}", number);
}

std::string JoinAssignments(const Params& params, std::string_view separator, int firstNumber) {
    std::vector<std::string> assignments;
    for (int number = firstNumber; const Param& param : params)
        assignments.push_back(fmt::format("{} = {}", param.GetName(), MakePlaceholder(number++)));
    return fmt::to_string(fmt::join(assignments, separator));
}

std::string FormatWhere(const Params& where, int firstNumber) {
    return where.empty() ? std::string() : " WHERE " + JoinAssignments(where, " AND ", firstNumber);
}

std::string FormatInsertColumns(const Params& params, int firstNumber) {
    std::map<std::string, std::string> placeholders;
    for (int number = firstNumber; const Param& param : params)
        placeholders[param.GetName()] = MakePlaceholder(number++);
    return fmt::format(" ({}) VALUES ({})", fmt::join(std::views::keys(placeholders), ","),
                       fmt::join(std::views::values(placeholders), ","));
}

std::string FormatColumn(const Column& column) {
    std::string text = fmt::format("[{}] {}", column.GetName(), GetTypeName(column.GetType()));
    if (!column.IsNullable())
        text += " NOT NULL";
    if (column.GetDefaultValue().HasValue())
        text += " DEFAULT " + column.GetDefaultValue().ToLiteral();
    return text;
}

std::string FormatCreateTable(std::string_view name, const ColumnMap& columns) {
    std::vector<std::string> definitions;
    std::vector<std::string> uniqueNames;
    std::string constraints;
    for (const Column& column : std::views::values(columns)) {
        definitions.push_back('\n' + FormatColumn(column) + (column.IsPrimaryKey() ? " PRIMARY KEY" : ""));
        if (column.HasForeignKey()) {
            const Column::ForeignKey& key = column.GetForeignKey();
            constraints += fmt::format(",\nFOREIGN KEY({}) REFERENCES {}({})", column.GetName(), key.table->GetName(),
                                       key.column->GetName());
        }
        if (column.TestFlag(Column::Flag::Unique))
            uniqueNames.push_back(column.GetName());
    }
    if (!uniqueNames.empty())
        constraints += fmt::format(",\nUNIQUE({})", fmt::join(uniqueNames, ", "));
    return fmt::format("CREATE TABLE IF NOT EXISTS {}({}{}\n);", name, fmt::join(definitions, ", "), constraints);
}

} // namespace pw::db
