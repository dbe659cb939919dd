#include "app/CombineFiles.h"

#include "app/DocumentOpening.h"
#include "dialogs/combine/PXCombineFilesListDlg.h"
#include "document/PWSPDocument.h"
#include "editing/combine/PWFileCombiner.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "platform/qt/dialogs/PXFileDialog.h"

#include <fmt/ranges.h>

namespace {

PWSPDocument* GetActiveScriptDocument() {
    return dynamic_cast<PWSPDocument*>(PWDisplayMgr::GetInstance()->GetActiveDocument());
}

void Refuse(const std::string& reason) {
    PWDialogFactory::Message("Combining Files", reason, DialogChoices::OK, kWarningDialogType);
}

} // namespace

bool CanCombineFiles() {
    const PWSPDocument* document = GetActiveScriptDocument();
    return document && !document->IsSecure();
}

void OnCombineFiles() {
    const PWSPDocument& document = *GetActiveScriptDocument();
    if (document.IsModified() || document.GetFileSpec().IsEmpty())
        return Refuse("Current file must be saved before combining");

    PXFileDialog dialog({.mode = PXFileDialog::Mode::OpenSeveral,
                         .filter = "Penwick Documents (*.pwx)|*.pwx||",
                         .title = "Combine Files",
                         .okLabel = "Combine"});
    if (dialog.DoModal())
        CombineSelectedFiles(dialog.GetPathNames());
}

void CombineSelectedFiles(const std::vector<std::string>& paths) {
    PWFileCombiner combiner(GetActiveScriptDocument()->GetFileSpec(), paths);
    if (const std::vector<std::string> unsaved = combiner.GetUnsavedSources(); !unsaved.empty())
        return Refuse(fmt::format("Files must be saved before combining:\n{}", fmt::join(unsaved, ", ")));
    if (!PXCombineFilesListDlg(combiner).Run())
        return;

    const PWWaitCursor wait;
    const auto combined = std::dynamic_pointer_cast<PWSPDocument>(DocumentOpening::MakeNewScript());
    if (!combined)
        return;
    combined->SetTitle(DocumentOpening::MakeUniqueDocumentTitle("Untitled Combined Copy"));
    combiner.CombineInto(*combined);
    DocumentOpening::Show(combined);
}
