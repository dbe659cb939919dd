#include "dialogs/cast/PXCharNamesDialog.h"

#include "dialogs/controls/PXForm.h"
#include "platform/qt/PXConversions.h"

#include <QFrame>
#include <QListWidget>

PXCharNamesDialog::PXCharNamesDialog(PWScript* script)
    : PXDialog("Names Database", Buttons::Close), PWCharacterNamesDialog(script), mNames(new QListWidget),
      mCount(new QLabel("0")) {
    GetForm().AddText(ToQString(GetIntroduction()));
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    GetForm().Add(rule);
    QLineEdit* prefix = MakeEdit(mPrefix);
    QPushButton* lookUp = MakeButton("&Look Up", [this] { OnLookUp(); });
    GetForm().AddRow("&Name prefix:", {prefix, lookUp});
    // Return looks up, where in another dialog it would close it.
    lookUp->setDefault(true);
    NameControl(*GetForm().Add(mNames), "Names");
    NameControl(*mCount, "Found");
    GetForm().Add("Found:", mCount);
    AddButton("&Add to Typewise", [this] { OnAddToTypewise(); })->setEnabled(CanAddToTypewise());
}

void PXCharNamesDialog::OnLookUp() {
    LookUp(mPrefix);
    mNames->clear();
    for (const std::string& name : GetFoundNames())
        mNames->addItem(ToQString(name));
    mNames->setCurrentRow(0);
    mCount->setNum(GetFoundCount());
}

void PXCharNamesDialog::OnAddToTypewise() {
    AddToTypewise(mNames->currentRow());
}
