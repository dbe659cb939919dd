#include "dialogs/elements/PXElementsParagraphDlg.h"

#include "dialogs/controls/PXDialog.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXMeasurementCtrl.h"
#include "dialogs/elements/PWElementsDialog.h"
#include "platform/qt/PXConversions.h"

#include <QAbstractItemView>
#include <QLineEdit>

PXElementsParagraphDlg::PXElementsParagraphDlg(PWElementsDialog& core)
    : PXSheetPage("Paragraph"), mCore(core), mAlignment(new QComboBox), mSpacing(new QComboBox),
      mSpaceBefore(new QComboBox) {
    GetForm().Add("&Alignment:", mAlignment);
    mAlignment->addItems({"Left", "Center", "Right", "Justified"});
    GetForm().Add("S&pacing:", mSpacing);
    mSpacing->addItems({"1", "1.5", "2"});
    // Typed in before it is labelled, so that its field takes the label's name too.
    mSpaceBefore->setEditable(true);
    GetForm().Add("&Space before:", mSpaceBefore);
    mSpaceBefore->setInsertPolicy(QComboBox::NoInsert);
    mSpaceBefore->addItems({"0", "1", "2"});

    PXForm& indents = GetForm().AddGroup("Indents");
    mLeftIndent = indents.Add("L&eft:", MakeIndentField(mShownLeftIndent, &PWElementsDialog::StepLeftIndent));
    mRightIndent = indents.Add("&Right:", MakeIndentField(mShownRightIndent, &PWElementsDialog::StepRightIndent));

    connect(mAlignment, &QComboBox::activated, this, [this](int row) { mCore.SetAlignment(row); });
    connect(mSpacing, &QComboBox::activated, this, [this](int row) { mCore.SetSpacingIndex(row); });
    connect(mSpaceBefore, &QComboBox::activated, this, [this](int row) { mCore.SetSpaceBefore(row); });
    connect(mSpaceBefore->lineEdit(), &QLineEdit::textEdited, this, &PXElementsParagraphDlg::OnSpaceBeforeEdited);
}

PXMeasurementCtrl* PXElementsParagraphDlg::MakeIndentField(PWMeasurement& shown,
                                                           bool (PWElementsDialog::*step)(double)) {
    auto* field = new PXMeasurementCtrl(shown, PWMeasurement(0), PWMeasurement(PWElementsDialog::kMaxIndent));
    field->SetStepsOnly([this, step](const PWMeasurement& indent) { return !(mCore.*step)(indent.GetAsInches()); });
    return field;
}

void PXElementsParagraphDlg::ShowLeftIndentText(const std::string& text) {
    mLeftIndent->SetValue(PWMeasurement(std::string_view(text)));
}

void PXElementsParagraphDlg::SetLeftIndentSpin(double inches) {
    mShownLeftIndent = PWMeasurement(inches);
}

void PXElementsParagraphDlg::ShowRightIndentText(const std::string& text) {
    mRightIndent->SetValue(PWMeasurement(std::string_view(text)));
}

void PXElementsParagraphDlg::SetRightIndentSpin(double inches) {
    mShownRightIndent = PWMeasurement(inches);
}

void PXElementsParagraphDlg::ShowSpaceBefore(int lines) {
    const QSignalBlocker quiet(mSpaceBefore);
    mSpaceBefore->setEditText(QString::number(lines));
}

void PXElementsParagraphDlg::ShowAlignment(int index) {
    mAlignment->setCurrentIndex(index);
}

void PXElementsParagraphDlg::ShowSpacing(int index) {
    mSpacing->setCurrentIndex(index);
}

bool PXElementsParagraphDlg::DoDataExchange(Direction direction) {
    if (direction == Direction::ToControls || mCore.ValidateParagraph())
        return true;
    const int lines = mCore.GetSelectedElement().GetParagraphSpec().GetSpaceBefore();
    const bool spaceIsWrong = lines < 0 || lines > PWElementsDialog::kMaxSpaceBefore;
    RevealControl(spaceIsWrong ? static_cast<QWidget&>(*mSpaceBefore) : *mRightIndent);
    return false;
}

void PXElementsParagraphDlg::OnSpaceBeforeEdited(const QString& text) {
    // A blank field is on its way to a number.
    if (text.isEmpty())
        return;
    bool isNumber = false;
    const int lines = text.toInt(&isNumber);
    if (!mCore.SetSpaceBefore(isNumber ? lines : -1))
        ShowSpaceBefore(mCore.GetSelectedElement().GetParagraphSpec().GetSpaceBefore());
}
