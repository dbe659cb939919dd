#include "dialogs/reports/PXLocationReportDlg.h"

PXLocationReportDlg::PXLocationReportDlg(int commandId, PWSPDocument& document)
    : PXReportDialogWithSortCombo("Location Report", "Create a Location Report with these options:", commandId,
                                  document) {
    AddSortList("&Sort report by:");
    AddFontList();
    LoadChoices();
}
