#include "app/PXVuridiVuvivivController.h"

#include "app/DocumentOpening.h"
#include "document/PWSPDocument.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileUtils.h"
#include "platform/qt/dialogs/PXFileDialog.h"
#include "tables/keys/FileStrings.h"
#include "views/documents/PXDocument.h"

#include <filesystem>

namespace {

void SayOnlyScripts() {
    PWDialogFactory::Message(strings::kCompareNeedsScripts.GetString());
}

} // namespace

std::shared_ptr<PWSPDocument> PXVuridiVuvivivController::CreateDocument() {
    return std::make_shared<PWSPDocument>();
}

void PXVuridiVuvivivController::Run() {
    if (!GetDocument())
        return SayOnlyScripts();
    // The other draft most likely lies beside this one.
    const PWFileSpec current = GetDocument()->GetFileSpec();
    PXFileDialog dialog(
        {.mode = PXFileDialog::Mode::Open,
         .filter = strings::kCompareFileFilter.GetString(),
         .initialFolder = current.IsEmpty() ? std::string() : current.GetDirectorySpec().GetFullPath(),
         .title = strings::kCompareFileTitle.GetString()});
    if (!dialog.DoModal())
        return;

    const PWFile file{PWFileSpec(dialog.GetPathName())};
    std::shared_ptr<PWSPDocument> other;
    const bool read = PXDocument::TryFileWork("open", file.GetName(), [&] {
        const PWWaitCursor wait;
        // Reading a script that cannot be read at all gives nothing, which would be told as the wrong kind of file.
        pw::fs::CheckReadableFile(file.GetFileSpec());
        other = OpenDocument(file);
    });
    if (!read)
        return;
    if (!other)
        return SayOnlyScripts();

    if (const std::shared_ptr<PWSPDocument> result = MakeComparison(*other)) {
        DocumentOpening::Show(result);
        result->SetModified(true);
    }
}
