#include "printing/PWDocumentMarginsPage.h"

#include "core/errors/PWException.h"
#include "script/ScriptNotifications.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/print/PWPrintAreaInfo.h"
#include "platform/print/PWPrintFactory.h"
#include "platform/print/PWPrintSpecImp.h"
#include "text/pages/PWMultiPageText.h"

void CheckHeaderFooterMargins(PWMultiPageText& text, const PWPrintContextImp& context) {
    const PWPrintAreaInfo area;
    const int header = std::max(text.GetHeaderMargin(), area.GetTopUnprintableMargin(context));
    const int footer = std::max(text.GetFooterMargin(), area.GetBottomUnprintableMargin(context));
    if (header == text.GetHeaderMargin() && footer == text.GetFooterMargin())
        return;

    const DialogResponse answer = PWDialogFactory::Message(PWMessageRequest{
        .text = "The Header or Footer margins are set outside the printable area of the page. This will clip your "
                "header/footer text and may affect pagination. Choose the Fix button to increase the appropriate margins.",
        .choices = DialogChoices::OKCancel,
        .defaultLabel = "Fix",
        .cancelLabel = "Ignore"});
    if (answer != DialogResponse::OK)
        return;
    text.SetFooterMargin(footer);
    text.SetHeaderMargin(header);
    text.RelayoutRange(PWDocumentRangeSpec());
    text.Post(notifications::kDocModified);
}

void PWDocumentMarginsPage::Apply() {
    mText.SetTopMargin(GetTopMargin());
    mText.SetBottomMargin(GetBottomMargin());
    mText.SetHeaderMargin(GetHeaderMargin());
    mText.SetFooterMargin(GetFooterMargin());
    mText.SetPageSizeByName(GetPageSizeName());
    mText.Post(notifications::kPageSizeChanged);
    mText.RelayoutRange(PWDocumentRangeSpec());
    try {
        CheckHeaderFooterMargins(mText, *PWPrintFactory::GetInstance()->CreateDefaultPrintSpec()->CreatePrintContext());
    } catch (const PWNoDefaultPrinterException&) {
        // Without a printer there is no edge that cannot be printed on.
    }
}
