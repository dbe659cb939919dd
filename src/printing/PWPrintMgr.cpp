#include "printing/PWPrintMgr.h"

#include "document/PWEngineDocument.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/print/PWPrintDialog.h"
#include "printing/PWPrintEngineObject.h"
#include "text/pages/PWMultiPageText.h"

PWPrintMgr::PWPrintMgr(PWEngineDocument& document) : mDocument(&document), mSpec(document.GetPrintSpec()) {}

PWPrintMgr::PWPrintMgr(std::shared_ptr<PWPrintSpecImp> spec) : mSpec(std::move(spec)) {}

void PWPrintMgr::Run() {
    if (!mDocument) {
        if (Prepare(*PWCommonDialogFactory::GetInstance()->CreatePrintDialog(nullptr)))
            PrintAndReport();
        return;
    }
    mDocument->RunInPageView([this] {
        mSpec->SetPaperSize(mDocument->GetText()->GetPaperWidth(), mDocument->GetText()->GetPaperHeight());
        if (Prepare(*PWCommonDialogFactory::GetInstance()->CreatePrintDialog(mDocument)))
            PrintAndReport();
    });
}

void PWPrintMgr::PrintAndReport() {
    try {
        if (!Print(*mSpec->CreatePrintContext()))
            PWDialogFactory::Message(PWMessageRequest{.text = PWPrintObject::kNoPageChosen});
    } catch (const std::exception&) {
        PWDialogFactory::Message(PWPrintException().GetMessage(), {}, DialogChoices::OK, kErrorDialogType);
    }
}

bool PWTextDocumentPrinter::Prepare(PWPrintDialog& dialog) {
    return dialog.DoModalWithPageCount(GetPrintSpec(), GetDocument().GetPageCount());
}

bool PWTextDocumentPrinter::Print(PWPrintContextImp& context) {
    return PWPrintEngineObject(*GetDocument().GetText(), GetPrintSpec()->GetPageRange())
        .PrintDocument(context, GetDocument().GetDisplayTitle());
}
