#include "dialogs/printing/PWWatermarkDialog.h"

#include "dialogs/printing/PXWatermarkDialog.h"
#include "document/PWEngineDocument.h"
#include "text/pages/PWMultiPageText.h"

std::string PWWatermarkDialog::GetWatermarkText() const {
    return mDocument ? mDocument->GetText()->GetWatermarkText() : std::string();
}

void PWWatermarkDialog::Apply(const std::string& text) {
    if (!mDocument)
        return;
    mDocument->GetText()->SetWatermarkText(text, true);
    mDocument->SetModified(true);
    mDocument = nullptr;
}

std::unique_ptr<PWWatermarkDialogFactory> PWWatermarkDialogFactory::CreateDefaultInstance() {
    return std::make_unique<PXWatermarkDialogFactory>();
}
