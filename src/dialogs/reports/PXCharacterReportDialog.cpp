#include "dialogs/reports/PXCharacterReportDialog.h"

#include "dialogs/controls/PXForm.h"

PXCharacterReportDialog::PXCharacterReportDialog(int commandId, PWSPDocument& document)
    : PXReportDialogWithFontCombo("Character Report", "&Select a character:", commandId, document),
      mCharacters(GetForm().Add(new QListWidget)),
      mHeadings(GetForm().Add(new QCheckBox("Include Scene &Headings"))),
      mDialogue(GetForm().Add(new QCheckBox("Include &Dialogue"))),
      mArcBeats(GetForm().Add(new QCheckBox("Include &Arc Beats"))) {
    NameControl(*mCharacters, "Characters");
    SetHeadingBuddy(*mCharacters);
    mCharacters->setSelectionMode(QAbstractItemView::SingleSelection);
    // Choosing a name twice over is choosing it and pressing OK.
    connect(mCharacters, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    AddFontList();
    LoadChoices();
}

void PXCharacterReportDialog::SetCharacterList(const std::vector<std::string>& names) {
    mCharacters->clear();
    for (const std::string& name : names)
        mCharacters->addItem(ToQString(name));
}

std::string PXCharacterReportDialog::GetSelectedCharacter() const {
    const QListWidgetItem* item = mCharacters->currentItem();
    return item && item->isSelected() ? item->text().toStdString() : std::string();
}
