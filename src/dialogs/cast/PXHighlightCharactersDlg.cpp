#include "dialogs/cast/PXHighlightCharactersDlg.h"

#include "dialogs/controls/PXColorButton.h"
#include "dialogs/controls/PXForm.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/qt/PXConversions.h"

#include <QListWidget>

PXHighlightCharactersDlg::PXHighlightCharactersDlg(PWScript& script)
    : PXDialog("Highlight Characters"), mModel(script), mCharacters(GetForm().Add(new QListWidget)),
      mColorButton(GetForm().Add("C&olor:", new PXColorButton(mColor, PWColor::kUnset))),
      mDisplayAll(GetForm().Add(new QCheckBox("Display &All"))) {
    NameControl(*mCharacters, "Characters");
    for (const PWCharacterHighlight& entry : mModel.GetHighlights())
        mCharacters->addItem(ToQString(entry.name));
    mCharacters->setCurrentRow(0);
    ShowHighlights();

    connect(mCharacters, &QListWidget::currentRowChanged, this, [this] { ShowHighlights(); });
    connect(mCharacters, &QListWidget::itemChanged, this, [this](const QListWidgetItem* item) {
        mModel.SetHighlighted(mCharacters->row(item), item->checkState() == Qt::Checked);
        ShowHighlights();
    });
    mColorButton->SetChangeHandler([this] {
        mModel.SetColor(mCharacters->currentRow(), mColor);
        ShowHighlights();
    });
    connect(mDisplayAll, &QCheckBox::clicked, this, [this](bool checked) {
        mModel.SetAllHighlighted(checked);
        ShowHighlights();
    });
}

void PXHighlightCharactersDlg::ShowHighlights() {
    const QSignalBlocker notByTheUser(mCharacters);
    const PWCharacterHighlightList& highlights = mModel.GetHighlights();
    for (int row = 0; row < mCharacters->count(); ++row) {
        const PWCharacterHighlight& entry = highlights.GetAt(row);
        const QColor color = ToQColor(entry.color);
        mCharacters->item(row)->setCheckState(entry.highlighted ? Qt::Checked : Qt::Unchecked);
        mCharacters->item(row)->setData(Qt::DecorationRole, color.isValid() ? color : QColor(Qt::transparent));
    }
    const int current = mCharacters->currentRow();
    mColorButton->setEnabled(current >= 0);
    mColorButton->SetColor(current >= 0 ? highlights.GetAt(current).color : PWColor::kUnset);
    mDisplayAll->setEnabled(!highlights.empty());
    mDisplayAll->setChecked(highlights.AreAllHighlighted());
}

bool PXHighlightCharactersDlg::OnOK() {
    mModel.Apply();
    return true;
}

std::unique_ptr<PWHighlightCharactersDlgFactory> PWHighlightCharactersDlgFactory::CreateDefaultInstance() {
    return std::make_unique<PXHighlightCharactersDlgFactory>();
}

void PXHighlightCharactersDlgFactory::ShowDialog(PWScript& script) {
    PWAnalytics::TrackEvent("Highlight Characters", {});
    PXHighlightCharactersDlg(script).Run();
}
