#pragma once

#include "dialogs/controls/PXDialog.h"
#include "dialogs/typing/PWEditMacrosDialog.h"

#include <map>

class PXOneKeyEditText;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

/// The Macros dialog. The controls are stored into the current macro when another is chosen, and on OK.
class PXEditMacrosDlg : public PXDialog, public PWEditMacrosDialog {
public:
    PXEditMacrosDlg(std::vector<PWMacroObject> macros, const PWElementList& elements);

protected:
    bool OnOK() override;

private:
    void BuildMacrosGroup(PXForm& form);
    void BuildActionGroup(PXForm& form);
    void BuildAliasGroup(PXForm& form);
    [[nodiscard]] QComboBox* MakeElementChoice() const;

    void FillMacroList(int current);
    void ShowMacro(int index);
    void StoreMacro();
    /// The elements selected in the list, as a macro keeps them.
    [[nodiscard]] std::string ReadActivateIn() const;
    void ShowActivateIn(const PWMacroObject& macro);
    void OnNew();
    void OnDelete();
    void OnApplyMacrosFrom();

    /// -1 while the list is empty.
    int mCurrent = -1;
    QListWidget* mList = nullptr;
    QLineEdit* mName = nullptr;
    PXOneKeyEditText* mShortcut = nullptr;
    QPushButton* mDelete = nullptr;
    QWidget* mDetails = nullptr;
    QComboBox* mElement = nullptr;
    QLineEdit* mText = nullptr;
    QComboBox* mTransition = nullptr;
    QLineEdit* mAlias = nullptr;
    std::map<PWMacroFlag, QCheckBox*> mFlags;
    QListWidget* mActivateIn = nullptr;
};
