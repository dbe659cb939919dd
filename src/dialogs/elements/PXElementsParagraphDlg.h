#pragma once

#include "core/values/PWMeasurement.h"
#include "dialogs/controls/PXSheetPage.h"

#include <string>

class PWElementsDialog;
class PXMeasurementCtrl;
class QComboBox;

/// The Paragraph page of the Elements dialog: the selected element's alignment, spacing, space before and indents.
/// The indents move only by their arrows, an eighth of an inch at a time, and never make the text too narrow.
class PXElementsParagraphDlg : public PXSheetPage {
public:
    explicit PXElementsParagraphDlg(PWElementsDialog& core);

    void ShowLeftIndentText(const std::string& text);
    void SetLeftIndentSpin(double inches);
    void ShowRightIndentText(const std::string& text);
    void SetRightIndentSpin(double inches);
    void ShowSpaceBefore(int lines);
    void ShowAlignment(int index);
    void ShowSpacing(int index);

protected:
    /// Refuses, with the focus on the culprit, a space before or indents that cannot stand.
    bool DoDataExchange(Direction direction) override;

private:
    PXMeasurementCtrl* MakeIndentField(PWMeasurement& shown, bool (PWElementsDialog::*step)(double));
    void OnSpaceBeforeEdited(const QString& text);

    PWElementsDialog& mCore;
    QComboBox* mAlignment;
    QComboBox* mSpacing;
    QComboBox* mSpaceBefore;
    PWMeasurement mShownLeftIndent;
    PWMeasurement mShownRightIndent;
    PXMeasurementCtrl* mLeftIndent;
    PXMeasurementCtrl* mRightIndent;
};
