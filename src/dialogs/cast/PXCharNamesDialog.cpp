#include "dialogs/cast/PXCharNamesDialog.h"

#include "dialogs/controls/PXForm.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"
#include "script/typewise/PWTypewiseMgr.h"

#include <QListWidget>

namespace {

QString Introduce(int count) {
    if (count == 0)
        return "There are no names to look up: they come with the package libtext-names-perl, which is not installed.";
    return QString("Find that perfect name from our list of %1 names. Type in the first few characters of the name and "
                   "click \"Look Up\".")
        .arg(QLocale(QLocale::English).toString(count));
}

} // namespace

PXCharNamesDialog::PXCharNamesDialog(PWScript* script)
    : PXDialog("Names Database", Buttons::Close), mScript(script), mNames(new QListWidget), mCount(new QLabel("0")) {
    GetForm().AddText(Introduce(mDatabase.GetCount()));
    QPushButton* lookUp = MakeButton("&Look Up", [this] { OnLookUp(); });
    GetForm().AddRow("&Name prefix:", {MakeEdit(mPrefix), lookUp});
    lookUp->setDefault(true);
    NameControl(*GetForm().Add(mNames), "Names");
    GetForm().Add("Found:", mCount);
    AddButton("&Add to Typewise", [this] { OnAddToTypewise(); })->setEnabled(script != nullptr);
}

void PXCharNamesDialog::OnLookUp() {
    mNames->clear();
    for (const std::string& name : mDatabase.LookUp(mPrefix))
        mNames->addItem(ToQString(name));
    mNames->setCurrentRow(0);
    mCount->setNum(mNames->count());
}

void PXCharNamesDialog::OnAddToTypewise() {
    if (const QListWidgetItem* name = mNames->currentItem()) {
        PWTypewiseMgr::AddCharacter(name->text().toUpper().toStdString(), *mScript->GetText());
        mScript->MarkDocumentModified();
    }
}
