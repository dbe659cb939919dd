#pragma once

#include "dialogs/reports/PXReportDialog.h"
#include "reports/ReportDialogs.h"

#include <QCheckBox>

/// Which sections the statistics report writes, and its font.
class PXStatisticsRptDlg : public PXReportDialogWithFontCombo<PWStatReportSheet> {
public:
    PXStatisticsRptDlg(int commandId, PWSPDocument& document);

    void SetCharacterStatistics(bool on) override { mCharacters->setChecked(on); }
    void SetSceneStatistics(bool on) override { mScenes->setChecked(on); }
    void SetProfanityStatistics(bool on) override { mProfanity->setChecked(on); }
    [[nodiscard]] bool GetCharacterStatistics() const override { return mCharacters->isChecked(); }
    [[nodiscard]] bool GetSceneStatistics() const override { return mScenes->isChecked(); }
    [[nodiscard]] bool GetProfanityStatistics() const override { return mProfanity->isChecked(); }

private:
    QCheckBox* mCharacters;
    QCheckBox* mScenes;
    QCheckBox* mProfanity;
};
