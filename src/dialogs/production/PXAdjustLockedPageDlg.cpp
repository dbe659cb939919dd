#include "dialogs/production/PXAdjustLockedPageDlg.h"

#include "dialogs/controls/PXDialog.h"
#include "dialogs/controls/PXForm.h"
#include "platform/qt/PXConversions.h"

#include <QListWidget>

std::optional<int> RunAdjustLockedPageDialog(const std::vector<std::string>& labels) {
    PXDialog dialog("Adjust Locked Page");
    dialog.GetForm().setRowWrapPolicy(QFormLayout::WrapAllRows);
    auto* pages = dialog.GetForm().Add("&Choose the page on which to place the current paragraph:", new QListWidget);
    for (const std::string& label : labels)
        pages->addItem(ToQString(label));
    pages->setCurrentRow(0);
    QObject::connect(pages, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);

    if (!dialog.Run() || pages->currentRow() < 0)
        return std::nullopt;
    return pages->currentRow();
}
