#pragma once

#include "dialogs/controls/PXDialog.h"
#include "editing/cast/PWReplaceCharacterDlg.h"

class QComboBox;

/// Asks for a character and a new name, and renames it throughout the script.
class PXReplaceCharacterDlg : public PXDialog {
public:
    explicit PXReplaceCharacterDlg(PWScript& script);

private:
    bool OnOK() override;

    PWReplaceCharacterDlg mModel;
    QComboBox* mCharacter;
    std::string mNewName;
};
