#include "dialogs/reports/PXTagsRptDlg.h"

#include "dialogs/controls/PXForm.h"

#include <QButtonGroup>

PXTagsRptDlg::PXTagsRptDlg(int commandId, PWSPDocument& document)
    : PXReportDialog("Tags Report", "Create a Tags Report:"), PWTagsReportDialog(commandId, document),
      mByScene(GetForm().Add(new QRadioButton("By &Scene"))), mByTag(GetForm().Add(new QRadioButton("By &Tag"))),
      mHeadings(GetForm().Add(new QCheckBox("Include Scene &Headings"))) {
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(mByScene);
    kinds->addButton(mByTag);
    TabToCheckedButton(*kinds);
    connect(mByScene, &QRadioButton::toggled, this, [this] { EnableHeadings(); });
    LoadChoices();
    EnableHeadings();
}

int PXTagsRptDlg::GetReportKind() const {
    return mByTag->isChecked() ? PWTagsReportPrefs::ByTag : PWTagsReportPrefs::ByScene;
}

void PXTagsRptDlg::SetReportKind(int kind) {
    (kind == PWTagsReportPrefs::ByScene ? mByScene : mByTag)->setChecked(true);
}

void PXTagsRptDlg::EnableHeadings() {
    // The report by scene lists its scenes anyway; the choice is kept for the next report by tag.
    mHeadings->setEnabled(!mByScene->isChecked());
}
