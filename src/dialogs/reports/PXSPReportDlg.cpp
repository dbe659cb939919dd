#include "dialogs/reports/PXSPReportDlg.h"

#include "dialogs/controls/PXForm.h"

#include <QButtonGroup>

PXSPReportDlg::PXSPReportDlg(int commandId, PWSPDocument& document)
    : PXReportDialogWithFontCombo("Script Report", "Script &Elements to include:", commandId, document),
      mElements(GetForm().Add(new QListWidget)) {
    NameControl(*mElements, "Script Elements");
    SetHeadingBuddy(*mElements);
    GetForm().AddRow({}, {MakeButton("E&xclude All", [this] { CheckAll(false); }),
                          MakeButton("&Include All", [this] { CheckAll(true); })});
    PXForm& output = GetForm().AddGroup("Create report in:");
    mScript = output.Add(new QRadioButton("&Script document"));
    mText = output.Add(new QRadioButton("&Text document"));
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(mScript);
    kinds->addButton(mText);
    TabToCheckedButton(*kinds);
    mAlternates = GetForm().Add(new QCheckBox("Include &Alt Dialogue"));
    connect(mElements, &QListWidget::itemChanged, this, [this] { EnableAlternates(); });
    AddFontList();
    LoadChoices();
}

void PXSPReportDlg::FillElementList(const std::vector<PWReportCheckEntry>& items) {
    const QSignalBlocker quiet(mElements);
    mElements->clear();
    for (const PWReportCheckEntry& item : items) {
        auto* row = new QListWidgetItem(ToQString(item.name), mElements);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    }
    EnableAlternates();
}

void PXSPReportDlg::SetOutputKind(int kind) {
    (kind == 1 ? mText : mScript)->setChecked(true);
}

std::vector<std::string> PXSPReportDlg::GetCheckedElementNames() const {
    std::vector<std::string> names;
    for (int row = 0; row < mElements->count(); ++row) {
        if (mElements->item(row)->checkState() == Qt::Checked)
            names.push_back(mElements->item(row)->text().toStdString());
    }
    return names;
}

void PXSPReportDlg::CheckAll(bool checked) {
    const QSignalBlocker quiet(mElements);
    for (int row = 0; row < mElements->count(); ++row)
        mElements->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    EnableAlternates();
}

void PXSPReportDlg::EnableAlternates() {
    bool dialogueKept = false;
    for (int row = 0; row < mElements->count(); ++row) {
        const QListWidgetItem* item = mElements->item(row);
        dialogueKept = dialogueKept || (item->text() == kDialogueName && item->checkState() == Qt::Checked);
    }
    mAlternates->setEnabled(dialogueKept);
}
