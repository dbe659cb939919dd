#pragma once

#include "dialogs/reports/PXReportDialog.h"
#include "reports/ReportDialogs.h"

#include <QCheckBox>
#include <QRadioButton>

/// The tags report by scene or by tag, and for the latter whether each tag's scenes are listed.
class PXTagsRptDlg : public PXReportDialog, public PWTagsReportDialog {
public:
    PXTagsRptDlg(int commandId, PWSPDocument& document);

    [[nodiscard]] int GetReportKind() const override;
    void SetReportKind(int kind) override;
    [[nodiscard]] bool GetIncludeChoice() const override { return mHeadings->isChecked(); }
    void SetIncludeChoice(bool include) override { mHeadings->setChecked(include); }

protected:
    bool OnOK() override { return MakeReport(*this) || true; }

private:
    void EnableHeadings();

    QRadioButton* mByScene;
    QRadioButton* mByTag;
    QCheckBox* mHeadings;
};
