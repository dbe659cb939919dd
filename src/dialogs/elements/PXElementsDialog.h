#pragma once

#include "core/values/PWMeasurement.h"
#include "dialogs/controls/PXDialog.h"
#include "dialogs/elements/PWElementsDialog.h"

class PXMeasurementCtrl;
class PXOneKeyEditText;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

/// The Elements dialog: the list on the left, and the Basic, Font and Paragraph pages of the selected element.
class PXElementsDialog : public PXDialog, public PWElementsDialog {
public:
    explicit PXElementsDialog(PWSPDocument& document);

    /// On OK the callback is given the script's element that was selected.
    void SetElementChosenCallback(std::function<void(const PWElement&)> callback) { mOnChosen = std::move(callback); }
    /// Runs the dialog and, on OK, gives the script its elements.
    bool DoModal();

protected:
    bool OnOK() override;
    void RefreshElementList() override;
    void UpdateControls() override;

private:
    void BuildList(PXForm& form);
    void BuildBasicPage(PXForm& form);
    void BuildFontPage(PXForm& form);
    void BuildParagraphPage(PXForm& form);
    PXMeasurementCtrl* MakeIndentField(PWMeasurement& shown, bool (PWElementsDialog::*step)(double));

    void UpdateBehaviourControls();
    void UpdateParagraphControls();
    void OnNameEdited();
    void OnShortcutEdited();
    void OnSpaceBeforeEdited(const QString& text);
    void OnApplyTemplate();

    PWSPDocument& mDocument;
    std::function<void(const PWElement&)> mOnChosen;

    QLineEdit* mName = nullptr;
    QListWidget* mList = nullptr;
    QPushButton* mDelete = nullptr;
    QCheckBox* mStartsNewPage = nullptr;
    QComboBox* mPaginateAs = nullptr;
    QCheckBox* mShift = nullptr;
    PXOneKeyEditText* mKey = nullptr;
    QComboBox* mNextElement = nullptr;
    QLabel* mFontDescription = nullptr;
    QComboBox* mAlignment = nullptr;
    QComboBox* mSpacing = nullptr;
    QComboBox* mSpaceBefore = nullptr;
    PWMeasurement mShownLeftIndent;
    PWMeasurement mShownRightIndent;
    PXMeasurementCtrl* mLeftIndent = nullptr;
    PXMeasurementCtrl* mRightIndent = nullptr;
};
