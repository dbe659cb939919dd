#pragma once

#include <string>
#include <utility>

class PWDynamicTable;
class PWTableRowSet;

namespace PWTableTypes {
struct Cell;
class Row;
}

/// {message, success}.
using PWExportResult = std::pair<std::string, bool>;

/// Writes a table as comma-separated values: UTF-8 with a byte-order mark, CR LF after every line, a header of the
/// shown titles, every field in double quotes.
class PWDynamicTableExporter {
public:
    virtual ~PWDynamicTableExporter() = default;

    /// What the file's suggested name ends in: the table's ID.
    [[nodiscard]] virtual std::string GetExportName(const PWDynamicTable& table) const;
    /// The cell's plain text as one field.
    [[nodiscard]] virtual std::string QuoteCell(const PWDynamicTable& table, const PWTableTypes::Cell& cell) const;
    /// A double quote, the text with each of its double quotes written twice, and a double quote.
    [[nodiscard]] virtual std::string QuoteText(const PWDynamicTable& table, const std::string& text) const;
    /// Asks the writer for a file, named after the active document and the export name (or GetExportName when that
    /// is empty), and writes the rows in the set's own order.
    [[nodiscard]] virtual PWExportResult Export(const PWDynamicTable& table, const PWTableRowSet& rows,
                                                const std::string& exportName) const;

    /// Writes to a path the caller chose. A failure to write is reported, not passed off as success.
    [[nodiscard]] PWExportResult WriteFile(const PWDynamicTable& table, const PWTableRowSet& rows,
                                           const std::string& path) const;
    /// The whole file as it is written.
    [[nodiscard]] std::string MakeCSV(const PWDynamicTable& table, const PWTableRowSet& rows) const;
};

/// The scenes and tags tables'.
class PWSceneDynamicExporter : public PWDynamicTableExporter {
public:
    [[nodiscard]] std::string GetExportName(const PWDynamicTable&) const override { return "Scenes"; }
};

class PWCharacterDynamicExporter : public PWDynamicTableExporter {
public:
    [[nodiscard]] std::string GetExportName(const PWDynamicTable&) const override { return "Characters Traits"; }
};
