#pragma once

#include "dialogs/controls/PXDialog.h"
#include "script/cast/PWCharacterPickerDlgFactory.h"

class PWScript;
class QComboBox;

/// Asks for one of the characters in a script's scenes.
class PXCharacterPicker : public PXDialog {
public:
    PXCharacterPicker(PWScript& script, const std::string& title);

    [[nodiscard]] std::string GetChosenName() const;

private:
    QComboBox* mCast;
};

class PXCharacterPickerDlgFactory : public PWCharacterPickerDlgFactory {
public:
    [[nodiscard]] std::string PickCharacter(const std::string& title) override;
};
