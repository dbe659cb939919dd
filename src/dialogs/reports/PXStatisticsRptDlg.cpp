#include "dialogs/reports/PXStatisticsRptDlg.h"

#include "dialogs/controls/PXForm.h"

PXStatisticsRptDlg::PXStatisticsRptDlg(int commandId, PWSPDocument& document)
    : PXReportDialogWithFontCombo("Statistics Report", "Select which statistics to include in the report:",
                                  commandId, document),
      mCharacters(GetForm().Add(new QCheckBox("C&haracter statistics"))),
      mScenes(GetForm().Add(new QCheckBox("S&cene statistics"))),
      mProfanity(GetForm().Add(new QCheckBox("P&rofanity statistics"))) {
    AddFontList();
    LoadChoices();
}
