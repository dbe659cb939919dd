#include "reports/PWReportDialog.h"

#include "core/fonts/PWFontTable.h"
#include "reports/PWReportFactory.h"
#include "reports/PWReportPrefs.h"

void PWReportDialog::CreateReport() {
    SaveChoices();
    const std::shared_ptr<PWReportPrefs> prefs = GetPrefs();
    PWReportFactory::Get().CreateReport(mDocument, mCommandId, *prefs);
}

void PWReportDialog::FillFontList(const std::string& name) {
    const PWFontTable& fonts = PWFontTable::GetInstance();
    for (const PWFontTable::Entry& entry : fonts.GetEntries())
        AddFontName(entry.name);
    // A font chosen once may have been removed since, and a damaged record holds no name at all, which the table
    // would match with the first font that has no other name; the report font stands in for either.
    const int index = name.empty() ? -1 : fonts.FindFont(name);
    SelectFontName(index >= 0 ? fonts.GetEntries()[static_cast<std::size_t>(index)].name
                              : PWReportElementPrefs::kDefaultFontName);
}

void PWReportDialogHasSortCombo::FillSortList(const std::vector<std::string>& texts, const std::string& selected) {
    for (const std::string& text : texts)
        AddSortText(text);
    SelectSortText(selected);
}
