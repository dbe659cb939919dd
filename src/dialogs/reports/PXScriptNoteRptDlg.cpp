#include "dialogs/reports/PXScriptNoteRptDlg.h"

#include "dialogs/controls/PXForm.h"

namespace {

constexpr const char* kOptionLabels[] = {"&Title", "T&ype", "&Scene #", "&Page", "Date &Created", "Date &Modified",
                                         "&Body", "&Writer"};

} // namespace

PXScriptNoteRptDlg::PXScriptNoteRptDlg(int commandId, PWSPDocument& document)
    : PXReportDialogWithFontCombo("ScriptNote Report", "&Generate a ScriptNote Report with these types:", commandId,
                                  document),
      mTypes(GetForm().Add(new QListWidget)) {
    NameControl(*mTypes, "ScriptNote Markers");
    SetHeadingBuddy(*mTypes);
    PXForm& options = GetForm().AddGroup("ScriptNote Report display options:");
    for (const char* label : kOptionLabels)
        mOptions.push_back(options.Add(new QCheckBox(label)));
    mSort = AddList("S&ort report by:");
    for (const std::string& name : GetSortNames())
        AddListText(*mSort, name);
    AddFontList();
    LoadChoices();
}

void PXScriptNoteRptDlg::SetNoteTypeEntries(const std::vector<PWReportCheckEntry>& entries) {
    mTypes->clear();
    for (const PWReportCheckEntry& entry : entries) {
        auto* item = new QListWidgetItem(ToQString(entry.name), mTypes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<PWReportCheckEntry> PXScriptNoteRptDlg::GetNoteTypeEntries() const {
    std::vector<PWReportCheckEntry> entries;
    for (int row = 0; row < mTypes->count(); ++row) {
        const QListWidgetItem* item = mTypes->item(row);
        entries.push_back({item->text().toStdString(), item->checkState() == Qt::Checked});
    }
    return entries;
}

void PXScriptNoteRptDlg::SetDisplayOptionEntries(const std::vector<PWReportCheckEntry>& entries) {
    for (std::size_t index = 0; index < entries.size() && index < mOptions.size(); ++index)
        mOptions[index]->setChecked(entries[index].checked);
}

std::vector<PWReportCheckEntry> PXScriptNoteRptDlg::GetDisplayOptionEntries() const {
    std::vector<PWReportCheckEntry> entries;
    const std::vector<std::string>& names = GetDisplayOptionNames();
    for (std::size_t index = 0; index < names.size() && index < mOptions.size(); ++index)
        entries.push_back({names[index], mOptions[index]->checkState() != Qt::Unchecked});
    return entries;
}

void PXScriptNoteRptDlg::SelectSortName(const std::string& name) {
    SelectListText(*mSort, name);
    if (mSort->currentIndex() < 0)
        mSort->setCurrentIndex(0);
}
