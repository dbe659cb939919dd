#include "app/PXReportFactory.h"

#include "app/DocumentOpening.h"
#include "core/commands/CommandId.h"
#include "dialogs/reports/PXCastRptDlg.h"
#include "dialogs/reports/PXCharacterReportDialog.h"
#include "dialogs/reports/PXLocationReportDlg.h"
#include "dialogs/reports/PXSPReportDlg.h"
#include "dialogs/reports/PXSceneReportDlg.h"
#include "dialogs/reports/PXScriptNoteRptDlg.h"
#include "dialogs/reports/PXStatisticsRptDlg.h"
#include "dialogs/reports/PXTagsRptDlg.h"
#include "document/PWEngineDocument.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/qt/ui/PXApp.h"
#include "text/pages/PWMultiPageText.h"
#include "views/documents/PXDocument.h"

#include <filesystem>
#include <utility>

std::unique_ptr<QDialog> PXReportFactory::CreateReportDialog(int commandId, PWSPDocument& document) {
    switch (static_cast<CommandId>(commandId)) {
    case CommandId::SceneReport:
        return std::make_unique<PXSceneReportDlg>(commandId, document);
    case CommandId::LocationReport:
        return std::make_unique<PXLocationReportDlg>(commandId, document);
    case CommandId::StatisticsReport:
        return std::make_unique<PXStatisticsRptDlg>(commandId, document);
    case CommandId::CharacterReport:
        return std::make_unique<PXCharacterReportDialog>(commandId, document);
    case CommandId::ScriptNoteReport:
        return std::make_unique<PXScriptNoteRptDlg>(commandId, document);
    case CommandId::TagsReport:
        return std::make_unique<PXTagsRptDlg>(commandId, document);
    case CommandId::ScriptReport:
        return std::make_unique<PXSPReportDlg>(commandId, document);
    case CommandId::CastReport:
        return std::make_unique<PXCastRptDlg>(commandId, document);
    default:
        return nullptr;
    }
}

void PXReportFactory::RunReport(int commandId, PWSPDocument& document) {
    if (const std::unique_ptr<QDialog> dialog = CreateReportDialog(commandId, document))
        PXApp::RunModal(*dialog);
}

PWReportOutput PXReportFactory::CreateScriptDocument() {
    // A screenplay, with the elements of the script it copies, whichever template File > New starts from.
    const PWFileSpec screenplay = DocumentOpening::GetDefaultScreenplayTemplate();
    if (!screenplay.Exists())
        return {DocumentOpening::MakeNewScript(), nullptr};
    // A damaged screenplay template has been reported already; the report is then written with the program's own
    // elements rather than not at all.
    if (auto document = DocumentOpening::MakeNewScript(screenplay))
        return {std::move(document), nullptr};
    return {DocumentOpening::MakeBlankScript(), nullptr};
}

void PXReportFactory::ShowReport(PWReportOutput& output) {
    DocumentOpening::Show(output.document);
    // Saved, as a document or a PDF, beside the script it reports on.
    if (auto* shown = dynamic_cast<PXDocument*>(&output.document->GetPlatformDocument());
        shown && !output.scriptPath.empty())
        shown->ProposeFile(PWFileSpec(
            (std::filesystem::path(output.scriptPath).parent_path() / output.document->GetDisplayTitle()).string()));
    output.display = PWDisplayMgr::GetInstance()->GetTextDisplayOf(*output.document);
    // At the very top, where the page's edge shows above the first line, as a script opens.
    if (output.display) {
        output.document->GetText()->SetScrollPosition({0, 0});
        output.display->RefreshAll();
    }
}
