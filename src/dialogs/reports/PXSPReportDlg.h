#pragma once

#include "dialogs/reports/PXReportDialog.h"
#include "reports/ReportDialogs.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

/// Which elements the script report keeps, whether it writes a script or a text, whether it lists alternate lines,
/// and its font.
class PXSPReportDlg : public PXReportDialogWithFontCombo<PWScriptReportDialog> {
public:
    PXSPReportDlg(int commandId, PWSPDocument& document);

    void FillElementList(const std::vector<PWReportCheckEntry>& items) override;
    void SetOutputKind(int kind) override;
    [[nodiscard]] std::vector<std::string> GetCheckedElementNames() const override;
    [[nodiscard]] bool IsScriptDocumentChosen() const override { return mScript->isChecked(); }
    [[nodiscard]] bool IsAlternatesEnabled() const override { return mAlternates->isEnabled(); }
    [[nodiscard]] bool IsAlternatesChecked() const override { return mAlternates->isChecked(); }
    void SetAlternatesChecked(bool checked) override { mAlternates->setChecked(checked); }

private:
    void CheckAll(bool checked);
    /// Alternates belong to dialogue, so they can be listed only while it is kept.
    void EnableAlternates();

    QListWidget* mElements;
    QRadioButton* mScript;
    QRadioButton* mText;
    QCheckBox* mAlternates;
};
