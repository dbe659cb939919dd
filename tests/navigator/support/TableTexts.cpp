#include "tests/navigator/support/TableTexts.h"

#include "navigator/tables/PWDynamicTable.h"

std::vector<std::string> ColumnTexts(const PWDynamicTable& table, const std::string& title) {
    std::vector<std::string> texts;
    for (int row = 0; row < table.GetRowCount(); ++row)
        texts.push_back(table.GetRow(row).GetColumnDataByColumnTitle(title).GetText());
    return texts;
}
