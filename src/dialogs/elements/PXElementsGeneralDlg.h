#pragma once

#include "dialogs/controls/PXSheetPage.h"

#include <string>

class PWElementsDialog;
class PXOneKeyEditText;
class QCheckBox;
class QComboBox;
class QLabel;

/// The Basic page of the Elements dialog: how the selected element paginates, its shortcut and its successor.
class PXElementsGeneralDlg : public PXSheetPage {
public:
    explicit PXElementsGeneralDlg(PWElementsDialog& core);

    void FillPaginateAsChoices();
    void FillNextElementChoices();
    void EnablePaginateAs(bool enable);
    /// Chooses the first class whose name begins with the text, in any case.
    void ShowPaginateAs(const std::string& className);
    /// A text of one character is the key alone, and `shift` says whether Shift goes with it.
    void ShowShortcut(const std::string& shortcut, bool shift);
    /// Chooses the element of that name, in any case, or none.
    void ShowNextElement(const std::string& name);
    void ShowStartsNewPage(bool starts);

private:
    void OnKeyEdited();
    void OnShiftClicked(bool checked);
    /// The "+" after Shift shows only while Shift goes with the key, and its label is dimmed while it does not.
    void ShowShift(bool shift);
    [[nodiscard]] std::string MakeShortcut(bool shift) const;

    PWElementsDialog& mCore;
    QCheckBox* mStartsNewPage;
    QComboBox* mPaginateAs;
    QCheckBox* mShift;
    QLabel* mShiftLabel;
    QLabel* mPlus;
    PXOneKeyEditText* mKey;
    QComboBox* mNextElement;
};
