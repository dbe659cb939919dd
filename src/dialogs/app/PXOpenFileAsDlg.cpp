#include "dialogs/app/PXOpenFileAsDlg.h"

#include "dialogs/controls/PXForm.h"

PXOpenFileAsDlg::PXOpenFileAsDlg() : PXDialog("Open File As", Buttons::Cancel) {
    GetForm().AddText("Open file as script or text document?");
    QPushButton* script = AddButton("&Script", [this] { accept(); });
    AddButton("&Text", [this] {
        mIsScript = false;
        accept();
    });
    script->setDefault(true);
    script->setFocus();
}
