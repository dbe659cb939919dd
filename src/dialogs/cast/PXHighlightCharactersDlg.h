#pragma once

#include "core/PWAbstractSingleton.h"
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

/// Opens the highlight dialog on a script. The window's own is made when none is set.
class PWHighlightCharactersDlgFactory : public PWAbstractSingleton<PWHighlightCharactersDlgFactory> {
public:
    virtual ~PWHighlightCharactersDlgFactory() = default;

    [[nodiscard]] static std::unique_ptr<PWHighlightCharactersDlgFactory> CreateDefaultInstance();
    /// Builds the dialog for the script and waits for it.
    virtual void ShowDialog(PWScript& script) = 0;
};

class PXHighlightCharactersDlgFactory : public PWHighlightCharactersDlgFactory {
public:
    void ShowDialog(PWScript& script) override;
};
