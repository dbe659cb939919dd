#include "navigator/tables/PWDynamicTableExporter.h"

#include "core/color/PWColor.h"
#include "core/color/PWColorUtils.h"
#include "core/files/PWAtomicFile.h"
#include "document/PWDocument.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWTableRowSet.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/files/PWFileSpec.h"

#include <exception>
#include <optional>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFilter = "Comma Separated Values (*.csv)|*.csv|";

/// Line breaks inside a field (LF, CR or CR LF) end lines in the file as every line does.
void AppendField(std::string& csv, const std::string& quoted) {
    for (std::size_t index = 0; index < quoted.size(); ++index) {
        const char byte = quoted[index];
        if (byte == '\r' && index + 1 < quoted.size() && quoted[index + 1] == '\n')
            continue;
        if (byte == '\n' || byte == '\r')
            csv += kLineEnd;
        else
            csv += byte;
    }
}

/// What a check box or a colour says in the file, as the table shows it: 1 or 0, and nothing for no colour. Other
/// cells say their text.
std::optional<std::string> ShownValueOf(const PWTableTypes::Cell& cell, const PWTableTypes::Column& column) {
    if (column.dataType == PWTableTypes::Column::DataType::CheckBox)
        return cell.value > 0 ? "1" : "0";
    if (column.dataType == PWTableTypes::Column::DataType::Color) {
        const PWColor color = PWColorUtils::GetColorFromHEXString(cell.text.GetText());
        if (!color.IsValid() || color == PWColor::kUnset)
            return std::string();
    }
    return std::nullopt;
}

} // namespace

std::string PWDynamicTableExporter::GetExportName(const PWDynamicTable& table) const {
    return table.GetTableID();
}

std::string PWDynamicTableExporter::QuoteCell(const PWDynamicTable& table, const PWTableTypes::Cell& cell) const {
    return QuoteText(table, cell.text.GetText());
}

std::string PWDynamicTableExporter::QuoteText(const PWDynamicTable&, const std::string& text) const {
    std::string quoted = "\"";
    for (const char byte : text) {
        quoted += byte;
        if (byte == '"')
            quoted += '"';
    }
    return quoted + '"';
}

std::string PWDynamicTableExporter::MakeCSV(const PWDynamicTable& table, const PWTableRowSet& rows) const {
    const std::vector<PWTableTypes::Column> columns = table.GetColumns(true);
    std::string csv(kByteOrderMark);
    auto writeLine = [&](auto quotedFieldOf) {
        for (std::size_t index = 0; index < columns.size(); ++index) {
            if (index > 0)
                csv += ',';
            AppendField(csv, quotedFieldOf(columns[index]));
        }
        csv += kLineEnd;
    };
    writeLine([&](const PWTableTypes::Column& column) { return QuoteText(table, column.title); });
    // Rows go out as the table shows them, which reads the set backwards while the sort descends.
    const bool backwards = !table.IsSortAscending();
    for (int index = 0; index < rows.size(); ++index) {
        const PWTableTypes::Row& row = rows[backwards ? rows.size() - 1 - index : index];
        writeLine([&](const PWTableTypes::Column& column) {
            const PWTableTypes::Cell& cell = row.GetCellByID(column.title);
            const std::optional<std::string> shown = ShownValueOf(cell, column);
            return shown ? QuoteText(table, *shown) : QuoteCell(table, cell);
        });
    }
    return csv;
}

PWExportResult PWDynamicTableExporter::WriteFile(const PWDynamicTable& table, const PWTableRowSet& rows,
                                                 const std::string& path) const {
    try {
        PWAtomicFile::Replace(path, MakeCSV(table, rows));
    } catch (const std::exception& failure) {
        return {std::string("The file could not be written: ") + failure.what(), false};
    }
    if (table.GetTableID() == PWDynamicTable::kCharactersID)
        PWAnalytics::TrackEvent("ExportCSV", "CharacterTraits");
    return {"Exported to CSV.", true};
}

PWExportResult PWDynamicTableExporter::Export(const PWDynamicTable& table, const PWTableRowSet& rows,
                                              const std::string& exportName) const {
    if (rows.empty())
        return {"No data to export.", false};
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWDocument* document = displays ? displays->GetActiveDocument() : nullptr;
    if (!document)
        return {"No document.", false};
    const std::string name = document->GetTitle(true) + " " + (exportName.empty() ? GetExportName(table) : exportName);
    PWCommonDialogFactory* dialogs = PWCommonDialogFactory::GetInstance();
    std::unique_ptr<PWGenericSaveAsDialog> dialog =
        dialogs ? dialogs->CreateSaveAsDialog(name, "csv", std::string(kFilter)) : nullptr;
    if (!dialog || !dialog->DoModal())
        return {"Canceled export to CSV", true};
    return WriteFile(table, rows, dialog->GetFileSpec().GetFullPath());
}
