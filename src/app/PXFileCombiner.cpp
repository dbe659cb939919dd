#include "app/PXFileCombiner.h"

#include "app/DocumentOpening.h"
#include "document/PWSPDocument.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "platform/files/PWFile.h"
#include "views/documents/PXDocument.h"

namespace {

constexpr char kCombinedTitle[] = "Untitled Combined Copy";

} // namespace

void PXFileCombiner::Combine() {
    const PWFileSpec screenplay = DocumentOpening::GetDefaultScreenplayTemplate();
    if (!screenplay.Exists() || PWFile(screenplay).GetFileType() != PWFileType::Template)
        return;

    // Made without a window, the new script shows nothing of itself before it is complete. It is a screenplay
    // whichever template File > New starts from.
    const auto combined = std::dynamic_pointer_cast<PWSPDocument>(DocumentOpening::MakeNewScript(screenplay));
    if (!combined)
        return;
    const PWWaitCursor wait;
    combined->SetTitle(DocumentOpening::MakeUniqueDocumentTitle(kCombinedTitle));
    const std::string title = combined->GetDisplayTitle();
    if (PXDocument::TryFileWork("make", title, [&] { CombineInto(*combined); }))
        DocumentOpening::Show(combined);
}
