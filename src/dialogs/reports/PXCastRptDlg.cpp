#include "dialogs/reports/PXCastRptDlg.h"

#include "dialogs/controls/PXForm.h"

PXCastRptDlg::PXCastRptDlg(int commandId, PWSPDocument& document)
    : PXReportDialogWithSortCombo("Cast Report", "Create a Cast Report with these options:", commandId, document),
      mSpeaking(GetForm().Add(new QCheckBox("Number of &speaking scenes"))),
      mNonSpeaking(GetForm().Add(new QCheckBox("Number of &non-speaking scenes"))),
      mAppearances(GetForm().Add(new QCheckBox("&Total scene appearances"))),
      mDialogues(GetForm().Add(new QCheckBox("Total &dialogues"))) {
    AddSortList("S&ort report by:");
    AddFontList();
    LoadChoices();
}
