#include "dialogs/printing/PrintCommands.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/printing/PWWatermarkDialog.h"
#include "dialogs/printing/PXFormatAssistantDialog.h"
#include "dialogs/printing/PXGenericPrintDialog.h"
#include "dialogs/printing/PXPreviewView.h"
#include "dialogs/printing/PXPrintScriptDlg.h"
#include "dialogs/printing/PXPrinterGroup.h"
#include "dialogs/printing/SaveAsPDF.h"
#include "document/PWDocumentCommand.h"
#include "document/PWDocumentCommands.h"
#include "document/PWSPDocument.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/qt/print/PXPrintSpec.h"
#include "printing/script/PWScriptPrintMgr.h"
#include "text/pages/PWMultiPageText.h"
#include "views/documents/PXDocument.h"
#include "views/documents/PXDocumentFrame.h"

namespace {

using DocumentJob = void (*)(PWEngineDocument&);

/// Puts a document on paper or into a file, which may be done with a secured one too.
class OutputCommand : public PWDocumentCommand {
public:
    OutputCommand(PWEngineDocument& document, DocumentJob job) : PWDocumentCommand(document), mJob(job) {}

    bool Enabled() override { return true; }
    bool Execute() override {
        mJob(GetDocument());
        return true;
    }

private:
    DocumentJob mJob;
};

/// Asks the factory for a watermark dialog on the document and runs it.
class PWWatermarkCommand : public PWDocumentCommand {
public:
    using PWDocumentCommand::PWDocumentCommand;

    bool Execute() override {
        PWAnalytics::TrackEvent({}, {});
        PWWatermarkDialogFactory::GetInstance()->CreateWatermarkDialog(GetDocument())->Run();
        return true;
    }
};

void SaveAsPDF(PWEngineDocument& document) {
    static_cast<void>(SaveDocumentAsPDF(document));
}

void Print(PWEngineDocument& document) {
    if (auto* script = dynamic_cast<PWSPDocument*>(&document))
        PWScriptPrintMgr(*script).Run();
    else
        PWTextDocumentPrinter(document).Run();
}

void Preview(PWEngineDocument& document) {
    auto* shown = dynamic_cast<PXDocument*>(&document.GetPlatformDocument());
    const PXPrintPreviewScope room(shown ? shown->GetFrame() : nullptr);
    document.RunInPageView([&] {
        if (PXPreviewView(document).Run())
            Print(document);
    });
}

/// Chooses the printer ahead of a job. The paper is the document's, and so belongs to its page layout.
void SetUpPrinter(PWEngineDocument& document) {
    const std::shared_ptr<PWPrintSpecImp> spec = document.GetPrintSpec();
    PXDialog dialog("Page Setup");
    const PXPrinterGroup printer(dialog.GetForm(), dynamic_cast<PXPrintSpec&>(*spec), false);
    dialog.GetForm().AddText(QString("This document prints on %1 paper, which you can change in Page Layout.")
                                 .arg(QString::fromStdString(document.GetText()->GetPageSizeName())));
    if (dialog.Run())
        printer.Store();
}

} // namespace

void InstallPrintCommands() {
    constexpr std::pair<CommandId, DocumentJob> kJobs[] = {{CommandId::Print, Print},
                                                           {CommandId::PrintPreview, Preview},
                                                           {CommandId::PageSetup, SetUpPrinter},
                                                           {CommandId::SaveAsPDF, SaveAsPDF}};
    PWDocumentCommands& commands = *PWDocumentCommands::GetInstance();
    for (const auto& [id, job] : kJobs)
        commands.Add(id, [job](PWEngineDocument& document) { return PWCommand::Make<OutputCommand>(document, job); });
    commands.Add(CommandId::Watermark,
                 [](PWEngineDocument& document) { return PWCommand::Make<PWWatermarkCommand>(document); });
    PWFormatAssistantFactory::SetInstance(std::make_unique<PXFormatAssistantFactory>());
}

std::unique_ptr<PWPrintDialog> MakePrintDialog(PWDocument* document) {
    if (auto* script = dynamic_cast<PWSPDocument*>(document))
        return std::make_unique<PXPrintScriptDlg>(*script);
    return std::make_unique<PXGenericPrintDialog>(document);
}
