#include "dialogs/printing/PXWatermarkDialog.h"

#include "dialogs/controls/PXForm.h"

#include <QLineEdit>

void PXWatermarkDialog::Run() {
    PXWatermarkDlg window(*this);
    window.Run();
}

std::unique_ptr<PWWatermarkDialog> PXWatermarkDialogFactory::CreateWatermarkDialog(PWEngineDocument& document) {
    return std::make_unique<PXWatermarkDialog>(document);
}

PXWatermarkDlg::PXWatermarkDlg(PWWatermarkDialog& dialog)
    : PXDialog("Watermark"), mDialog(dialog), mText(dialog.GetWatermarkText()),
      mEdit(GetForm().AddEdit("Wa&termark text:", mText, PWWatermarkDialog::kLongestWatermark)) {
    mEdit->setMinimumWidth(mEdit->fontMetrics().averageCharWidth() * PWWatermarkDialog::kLongestWatermark);
    mEdit->selectAll();
}

bool PXWatermarkDlg::OnOK() {
    mDialog.Apply(mText);
    return true;
}
