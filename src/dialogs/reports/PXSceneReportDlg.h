#pragma once

#include "dialogs/reports/PXReportDialog.h"
#include "reports/ReportDialogs.h"

#include <QCheckBox>

/// The order of the scene report's scenes, its font, and whether it lists each scene's tags.
class PXSceneReportDlg : public PXReportDialogWithSortCombo<PWSceneReportDialog> {
public:
    PXSceneReportDlg(int commandId, PWSPDocument& document);

    [[nodiscard]] bool GetIncludeTags() const override { return mIncludeTags->isChecked(); }
    void SetIncludeTags(bool include) override { mIncludeTags->setChecked(include); }

private:
    QCheckBox* mIncludeTags;
};
