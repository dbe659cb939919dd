#pragma once

#include "dialogs/reports/PXReportDialog.h"
#include "reports/ReportDialogs.h"

#include <QCheckBox>
#include <QListWidget>
#include <vector>

/// Which note types the note report lists, what it shows of each note, its order and its font.
class PXScriptNoteRptDlg : public PXReportDialogWithFontCombo<PWScriptNoteReportDialog> {
public:
    PXScriptNoteRptDlg(int commandId, PWSPDocument& document);

    void SetNoteTypeEntries(const std::vector<PWReportCheckEntry>& entries) override;
    [[nodiscard]] std::vector<PWReportCheckEntry> GetNoteTypeEntries() const override;
    void SetDisplayOptionEntries(const std::vector<PWReportCheckEntry>& entries) override;
    [[nodiscard]] std::vector<PWReportCheckEntry> GetDisplayOptionEntries() const override;
    void SelectSortName(const std::string& name) override;
    [[nodiscard]] std::string GetSortName() const override { return GetSelectedListText(*mSort); }

private:
    QListWidget* mTypes;
    /// In the order of the option names.
    std::vector<QCheckBox*> mOptions;
    QComboBox* mSort;
};
