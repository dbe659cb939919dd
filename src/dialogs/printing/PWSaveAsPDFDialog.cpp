#include "dialogs/printing/PWSaveAsPDFDialog.h"

#include "dialogs/printing/SaveAsPDF.h"
#include "document/PWSPDocument.h"
#include "text/pages/PWMultiPageText.h"

bool PWSaveAsPDFDialog::Run() {
    // Each export prints every page in order, whatever range and filters printing last used.
    return mDialog->Run();
}

PWSaveScriptAsPDFDialog::PWSaveScriptAsPDFDialog(PWSPDocument& document, const std::string& defaultFileName)
    : PWSaveAsPDFDialog(PWSaveAsPDFDialogImpFactory::GetInstance()->CreateScriptDialog(document, defaultFileName)) {}

PWSaveTextAsPDFDialog::PWSaveTextAsPDFDialog(PWEngineDocument& document, const std::string& defaultFileName)
    : PWSaveAsPDFDialog(PWSaveAsPDFDialogImpFactory::GetInstance()->CreateTextDialog(document, defaultFileName)) {}

std::unique_ptr<PWSaveAsPDFDialogImpFactory> PWSaveAsPDFDialogImpFactory::CreateDefaultInstance() {
    return std::make_unique<PXSaveAsPDFDialogImpFactory>();
}

bool SaveDocumentAsPDF(PWEngineDocument& document) {
    const std::string name = document.GetDisplayTitle();
    if (auto* script = dynamic_cast<PWSPDocument*>(&document); script && document.GetText()->IsScreenplayText())
        return PWSaveScriptAsPDFDialog(*script, name).Run();
    return PWSaveTextAsPDFDialog(document, name).Run();
}
