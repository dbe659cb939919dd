#pragma once

#include "dialogs/reports/PXReportDialog.h"
#include "reports/ReportDialogs.h"

#include <QCheckBox>
#include <QListWidget>

/// The character whom the character report follows, what it shows of each scene, and its font.
class PXCharacterReportDialog : public PXReportDialogWithFontCombo<PWCharacterReportDialog> {
public:
    PXCharacterReportDialog(int commandId, PWSPDocument& document);

    void SetCharacterList(const std::vector<std::string>& names) override;
    void SelectCharacterAt(int index) override { mCharacters->setCurrentRow(index); }
    [[nodiscard]] std::string GetSelectedCharacter() const override;
    void SetSceneHeadings(bool on) override { mHeadings->setChecked(on); }
    [[nodiscard]] bool GetSceneHeadings() const override { return mHeadings->isChecked(); }
    void SetDialogue(bool on) override { mDialogue->setChecked(on); }
    [[nodiscard]] bool GetDialogue() const override { return mDialogue->isChecked(); }
    void SetArcBeats(bool on) override { mArcBeats->setChecked(on); }
    [[nodiscard]] bool GetArcBeats() const override { return mArcBeats->isChecked(); }

private:
    QListWidget* mCharacters;
    QCheckBox* mHeadings;
    QCheckBox* mDialogue;
    QCheckBox* mArcBeats;
};
