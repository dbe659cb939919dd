// The writing statistics report: one CSV line for each day on which the writer wrote, oldest first.

#include "productivity/PWProductivityDatabaseMgr.h"

#include "core/errors/PWException.h"
#include "core/files/PWAtomicFile.h"
#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFileSpec.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

using namespace pw::db;

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kHeader[] = "Date,Pages Added,Pages Deleted,Duration";
constexpr char kReportName[] = "Writing Stats Report ";
constexpr char kExtension[] = "csv";
constexpr char kFilter[] = "Comma Separated Values (*.csv)|*.csv|";
constexpr char kCannotSave[] = "The writing statistics could not be saved.";

constexpr char kDays[] = R"(
    SELECT strftime('%Y', StartDate, 'unixepoch') AS Year, strftime('%m', StartDate, 'unixepoch') AS Month,
           strftime('%d', StartDate, 'unixepoch') AS Day, SUM(PagesAdded), SUM(PagesDeleted),
           SUM(EndDate - StartDate) AS total_duration
    FROM productivity_sessions GROUP BY Year, Month, Day ORDER BY Year, Month, Day)";

/// Rounded half up to a tenth, in at most six significant digits, without trailing zeros and never in the locale.
std::string FormatPages(double pages) {
    constexpr int kSignificantDigits = 6;
    const double rounded = std::floor(pages * 10 + 0.5) / 10;
    std::array<char, 32> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), rounded, std::chars_format::general, kSignificantDigits);
    return {text.data(), result.ptr};
}

std::string FormatDuration(std::int64_t seconds) {
    return fmt::format("\"{}h {}m\"", seconds / 3600, seconds / 60 - (seconds / 3600) * 60);
}

std::string FormatDate(const Statement& row) {
    const std::string month = PWStringUtils::GetMonthName(PWStringUtils::GetIntFromString(row.GetText(1)));
    const int day = PWStringUtils::GetIntFromString(row.GetText(2));
    return fmt::format("\"{} {}, {}\"", month, day, row.GetText(0));
}

} // namespace

std::string PWProductivityDatabaseMgr::MakeWritingStatsReport() const {
    std::string report = std::string(kHeader) + kLineEnd;
    if (!GetTable("productivity_sessions"))
        return report;
    constexpr int kDuration = 5;
    for (Statement rows = Prepare(kDays); rows.Step();) {
        // A day whose sessions are all still open has no duration.
        const bool hasDuration = !rows.GetText(kDuration).empty();
        report += fmt::format("{},{},{},{}{}", FormatDate(rows), FormatPages(rows.GetDouble(3)),
                              FormatPages(rows.GetDouble(4)),
                              hasDuration ? FormatDuration(rows.GetInt(kDuration)) : std::string(), kLineEnd);
    }
    return report;
}

void PWProductivityDatabaseMgr::WriteWritingStatsFile(const std::string& path) const {
    PWAtomicFile::Replace(path, MakeWritingStatsReport());
}

bool PWProductivityDatabaseMgr::ExportWritingStats(const std::string& rangeText) {
    auto* dialogs = PWCommonDialogFactory::GetInstance();
    if (!dialogs)
        return false;
    const auto dialog = dialogs->CreateSaveAsDialog(kReportName + rangeText, kExtension, kFilter);
    if (!dialog || !dialog->DoModal())
        return false;
    const std::string path = dialog->GetFileSpec().GetFullPath();
    if (path.empty())
        return false;
    try {
        WriteWritingStatsFile(path);
        return true;
    } catch (const std::exception& failure) {
        PWDialogFactory::Message(kCannotSave, failure.what(), DialogChoices::OK, kWarningDialogType);
        return false;
    }
}
