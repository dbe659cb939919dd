#pragma once

#include "dialogs/reports/PXReportDialog.h"
#include "reports/ReportDialogs.h"

#include <QCheckBox>

/// The cast report's columns, the order of its rows and its font.
class PXCastRptDlg : public PXReportDialogWithSortCombo<PWCastReportDialog> {
public:
    PXCastRptDlg(int commandId, PWSPDocument& document);

    void SetSpeakingScenes(bool on) override { mSpeaking->setChecked(on); }
    void SetNonSpeakingScenes(bool on) override { mNonSpeaking->setChecked(on); }
    void SetTotalAppearances(bool on) override { mAppearances->setChecked(on); }
    void SetTotalDialogues(bool on) override { mDialogues->setChecked(on); }
    [[nodiscard]] bool GetSpeakingScenes() const override { return mSpeaking->isChecked(); }
    [[nodiscard]] bool GetNonSpeakingScenes() const override { return mNonSpeaking->isChecked(); }
    [[nodiscard]] bool GetTotalAppearances() const override { return mAppearances->isChecked(); }
    [[nodiscard]] bool GetTotalDialogues() const override { return mDialogues->isChecked(); }

private:
    QCheckBox* mSpeaking;
    QCheckBox* mNonSpeaking;
    QCheckBox* mAppearances;
    QCheckBox* mDialogues;
};
