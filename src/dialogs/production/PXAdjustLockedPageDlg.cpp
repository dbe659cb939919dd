#include "dialogs/production/PXAdjustLockedPageDlg.h"

#include "dialogs/controls/PXForm.h"
#include "platform/qt/PXConversions.h"

#include <QListWidget>

PXAdjustLockedPageDlg::PXAdjustLockedPageDlg(const std::vector<std::string>& labels)
    : PXDialog("Adjust Locked Page"), mPages(new QListWidget) {
    GetForm().setRowWrapPolicy(QFormLayout::WrapAllRows);
    GetForm().Add("&Choose the page on which to place the current paragraph:", mPages);
    for (const std::string& label : labels)
        mPages->addItem(ToQString(label));
    if (!labels.empty())
        mPages->setCurrentRow(0);
    connect(mPages, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

bool PXAdjustLockedPageDlg::OnOK() {
    mChosen = mPages->currentRow();
    return true;
}

std::optional<int> RunAdjustLockedPageDialog(const std::vector<std::string>& labels) {
    PXAdjustLockedPageDlg dialog(labels);
    if (!dialog.DoModal())
        return std::nullopt;
    return dialog.GetChosenIndex();
}
