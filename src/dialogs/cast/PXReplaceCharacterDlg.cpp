#include "dialogs/cast/PXReplaceCharacterDlg.h"

#include "dialogs/controls/PXForm.h"

PXReplaceCharacterDlg::PXReplaceCharacterDlg(PWScript& script)
    : PXDialog("Rename Character"), mModel(script), mCharacter(GetForm().Add("&Character to Rename:", new QComboBox)) {
    FillComboBox(*mCharacter, mModel.GetNames());
    GetForm().AddEdit("Rename &to:", mNewName);
    GetOKButton()->setText("Rename");
    GetOKButton()->setEnabled(mCharacter->count() > 0);
}

bool PXReplaceCharacterDlg::OnOK() {
    return mModel.Rename(mCharacter->currentText().toStdString(), mNewName);
}
