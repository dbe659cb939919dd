#include "printing/script/PWScriptPrintMgr.h"

#include "document/PWSPDocument.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/print/PWPrintDialog.h"
#include "printing/PWDocumentMarginsPage.h"
#include "printing/assistant/FormatAssistant.h"
#include "printing/script/PWPrintScript.h"
#include "tables/keys/NumberedStrings.h"

PWScriptPrintMgr::PWScriptPrintMgr(PWSPDocument& document) : PWPrintMgr(document), mScriptDocument(document) {}

PWScriptPrintMgr::~PWScriptPrintMgr() {
    PWPrintSettings::GetPrintSettings().ClearCharacterSides();
}

bool PWScriptPrintMgr::Prepare(PWPrintDialog& dialog) {
    if (!dialog.DoModal(GetPrintSpec()))
        return false;
    const PWPrintSettings& settings = PWPrintSettings::GetPrintSettings();
    if ((settings.preserveColors || settings.coloredBackground) && dialog.KeepsColors() && !AskKeepColors())
        return false;
    if (!PWPrintSettings::GetRunFormatAssistant())
        return true;
    return PWPrintSettings::GetRunFormatAssistantAsk()
               ? AskFormatCheck()
               : RunFormatAssistantBeforePrinting(*mScriptDocument.GetScriptText());
}

bool PWScriptPrintMgr::AskKeepColors() {
    return PWDialogFactory::Message(PWMessageRequest{.text = "Printing with \"Keep colors\"",
                                                     .detail = "Do you want to print with a colored background?",
                                                     .choices = DialogChoices::OKCancel,
                                                     .type = kQuestionDialogType,
                                                     .defaultLabel = "Print",
                                                     .cancelLabel = "Cancel",
                                                     .suppressionKey = "Print Keep Colors Suppress Ask"}) ==
           DialogResponse::OK;
}

bool PWScriptPrintMgr::AskFormatCheck() const {
    const std::unique_ptr<PWPreScanDialogImp> question = PWFormatAssistantFactory::GetInstance()->CreatePreScanDialog();
    const bool scanNow = question->RunModal() == 0;
    PWPrintSettings::SetRunFormatAssistantAsk(!question->GetAlwaysScan());
    PWPrintSettings::SetRunFormatAssistant(!question->GetTurnOffFormatAssistant());
    if (question->GetTurnOffFormatAssistant())
        PWDialogFactory::Message(strings::kFormatAssistantTurnedOff.GetString());
    return !scanNow || RunFormatAssistantBeforePrinting(*mScriptDocument.GetScriptText());
}

bool PWScriptPrintMgr::Print(PWPrintContextImp& context) {
    CheckHeaderFooterMargins(*mScriptDocument.GetScriptText(), context);
    return PWPrintScript(mScriptDocument, GetPrintSpec()->GetPageRange(), PWPrintSettings::GetPrintSettings().titlePage,
                         {.printing = true, .toPDF = context.IsPrintToPDF()})
        .PrintDocument(context, mScriptDocument.GetDisplayTitle());
}
