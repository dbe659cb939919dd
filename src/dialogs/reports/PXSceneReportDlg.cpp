#include "dialogs/reports/PXSceneReportDlg.h"

#include "dialogs/controls/PXForm.h"

PXSceneReportDlg::PXSceneReportDlg(int commandId, PWSPDocument& document)
    : PXReportDialogWithSortCombo("Scene Report", "Create a Scene Report with these options:", commandId, document) {
    AddSortList("&Sort report by:");
    mIncludeTags = GetForm().Add(new QCheckBox("Include &Tags"));
    AddFontList();
    LoadChoices();
}
