#include "app/CombineFiles.h"

#include "app/PXFileCombiner.h"
#include "dialogs/combine/PXCombineFilesListDlg.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/qt/dialogs/PXFileDialog.h"

#include <fmt/ranges.h>

namespace {

constexpr char kTitle[] = "Combine Files";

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
                         .title = kTitle,
                         .okLabel = "Combine"});
    if (!dialog.DoModal())
        return;
    const std::vector<PWFileSpec> selection =
        PWFileCombiner::SelectSources(document.GetFileSpec(), dialog.GetPathNames());
    if (const std::vector<std::string> unsaved = PWFileCombiner::FindUnsaved(selection); !unsaved.empty())
        return Refuse(fmt::format("Files must be saved before combining:\n{}", fmt::join(unsaved, ", ")));
    CombineSelectedFiles(selection);
}

void CombineSelectedFiles(const std::vector<PWFileSpec>& selection) {
    const PWSPDocument& document = *GetActiveScriptDocument();
    const auto combiner = std::make_shared<PXFileCombiner>(std::make_shared<const PWFileSpec>(document.GetFileSpec()));
    PXCombineFilesListDlg order(selection, document.GetFileSpec().GetFileName());
    if (!order.Run())
        return;
    combiner->ClearSources();
    for (const PWFileSpec& file : order.GetOrderedFiles())
        combiner->AddSource(file);
    combiner->Combine();
}
