#pragma once

#include "dialogs/cast/PWCastHighlightDialog.h"
#include "dialogs/controls/PXDialog.h"

class PXColorButton;
class QCheckBox;
class QListWidget;

/// Chooses the characters whose speeches are highlighted, and their colours.
class PXHighlightCharactersDlg : public PXDialog {
public:
    explicit PXHighlightCharactersDlg(PWScript& script);

private:
    void ShowHighlights();
    bool OnOK() override;

    PWCastHighlightDialog mModel;
    /// That of the current row.
    PWColor mColor = PWColor::kUnset;
    QListWidget* mCharacters;
    PXColorButton* mColorButton;
    QCheckBox* mDisplayAll;
};
