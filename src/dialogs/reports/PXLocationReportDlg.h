#pragma once

#include "dialogs/reports/PXReportDialog.h"
#include "reports/ReportDialogs.h"

/// The location report's arrangement and font.
class PXLocationReportDlg : public PXReportDialogWithSortCombo<PWLocationReportDialog> {
public:
    PXLocationReportDlg(int commandId, PWSPDocument& document);
};
