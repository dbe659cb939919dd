#include "dialogs/reports/PXReportDialog.h"

#include "dialogs/controls/PXForm.h"
#include "platform/dialogs/PWDialogFactory.h"

PXReportDialog::PXReportDialog(const QString& title, const QString& heading)
    : PXDialog(title), mHeading(GetForm().AddText(heading)) {
    QFont bold = mHeading->font();
    bold.setBold(true);
    mHeading->setFont(bold);
    mHeading->setAccessibleName(QString(heading).remove('&'));
}

void PXReportDialog::SetHeadingBuddy(QWidget& control) {
    mHeading->setBuddy(&control);
}

QComboBox* PXReportDialog::AddList(const QString& label) {
    auto* list = new QComboBox;
    list->setEditable(false);
    list->setMaxVisibleItems(12);
    return GetForm().Add(label, list);
}

bool PXReportDialog::MakeReport(PWReportDialog& dialog) {
    try {
        dialog.CreateReport();
        return true;
    } catch (const std::exception& failure) {
        PWDialogFactory::Message("The report could not be made.", failure.what());
        return false;
    }
}

void PXReportDialog::AddListText(QComboBox& list, const std::string& text) {
    list.addItem(ToQString(text));
}

void PXReportDialog::SelectListText(QComboBox& list, const std::string& text) {
    list.setCurrentIndex(list.findText(ToQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

std::string PXReportDialog::GetSelectedListText(const QComboBox& list) {
    return list.currentIndex() < 0 ? std::string() : list.currentText().toStdString();
}
