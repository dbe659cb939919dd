#include "dialogs/printing/SaveAsPDF.h"

#include "dialogs/controls/PXDialog.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/printing/PrintColorControls.h"
#include "document/PWSPDocument.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "platform/prefs/PWPreference.h"
#include "platform/prefs/PWPrintSettings.h"
#include "printing/PWPrintStateSnapshot.h"
#include "printing/pdf/PWPDFExportObject.h"
#include "text/pages/PWMultiPageText.h"
#include "views/documents/PXDocument.h"

namespace {

constexpr std::string_view kKeepColorsKey = "Preserve BG and Text Colors in PDF";

/// They come before the file dialog, since the desktop's own has no room for them.
std::optional<PWPrintSettings> AskForScriptOptions() {
    PWPrintSettings settings;
    settings.LoadPreferences();
    settings.preserveColors = PWPreference().Get(kKeepColorsKey, false);

    PXDialog dialog("Save As PDF");
    dialog.GetForm().AddCheck("Include title page", settings.titlePage);
    AddPrintColorControls(dialog.GetForm(), settings);
    dialog.GetOKButton()->setText("&Save...");
    return dialog.Run() ? std::optional(settings) : std::nullopt;
}

void StoreScriptOptions(const PWPrintSettings& settings) {
    PWPreference().Save(kKeepColorsKey, settings.preserveColors);
    settings.SavePreferences();
    PWPrintSettings::GetPrintSettings() = settings;
}

/// Nothing when the user cancels. The file is named after the title, and lies beside the document's own file when it
/// has one.
std::optional<PWFileSpec> AskForFile(const PWEngineDocument& document, const std::string& defaultFileName,
                                     const std::vector<std::string>& descriptions,
                                     const std::vector<std::string>& extensions) {
    std::vector<PWSaveAsType> types;
    for (std::size_t index = 0; index < descriptions.size(); ++index)
        types.push_back({descriptions[index], extensions[index]});
    const PWFileSpec file = document.GetFileSpec();
    const std::string proposal = file.IsEmpty() ? std::string() : file.GetDirectorySpec().GetFullPath() + defaultFileName;
    const auto dialog =
        PWCommonDialogFactory::GetInstance()->CreateDocumentSaveAsDialog(defaultFileName, types, "Save As PDF", proposal);
    return dialog->DoModal() ? std::optional(dialog->GetFileSpec()) : std::nullopt;
}

} // namespace

PXSaveScriptAsPDFDialog::PXSaveScriptAsPDFDialog(PWSPDocument& document, std::string defaultFileName)
    : PWSaveAsDialog(document, {PWPDFExportObject().GetDescription()}, {PWPDFExportObject().GetExtension()}),
      mDefaultFileName(std::move(defaultFileName)) {}

bool PXSaveScriptAsPDFDialog::Run() {
    const PWDocument::BusyScope busy(mDocument);
    const std::optional<PWPrintSettings> options = AskForScriptOptions();
    if (!options)
        return false;
    const std::optional<PWFileSpec> file = AskForFile(mDocument, mDefaultFileName, mDescriptions, mExtensions);
    if (!file)
        return false;
    StoreScriptOptions(*options);
    ExportTo(*file, options->titlePage, options->preserveColors);
    return true;
}

bool PXSaveScriptAsPDFDialog::ExportTo(const PWFileSpec& file, bool includeTitlePage, bool keepColors) {
    const PWPrintStateSnapshot wholeDocument(mDocument);
    return TryToExport(PWSPToPDFExportObject(includeTitlePage, keepColors), mDocument, file);
}

PXSaveTextAsPDFDialog::PXSaveTextAsPDFDialog(PWEngineDocument& document, std::string defaultFileName)
    : PWSaveAsDialog(document, {PWPDFExportObject().GetDescription()}, {PWPDFExportObject().GetExtension()}),
      mDefaultFileName(std::move(defaultFileName)) {}

bool PXSaveTextAsPDFDialog::Run() {
    const PWDocument::BusyScope busy(mDocument);
    const std::optional<PWFileSpec> file = AskForFile(mDocument, mDefaultFileName, mDescriptions, mExtensions);
    if (file)
        ExportTo(*file);
    return file.has_value();
}

bool PXSaveTextAsPDFDialog::ExportTo(const PWFileSpec& file) {
    const PWPrintStateSnapshot wholeDocument(mDocument);
    return TryToExport(PWTextToPDFExportObject(), mDocument, file);
}

std::unique_ptr<PWSaveAsDialog> PXSaveAsPDFDialogImpFactory::CreateScriptDialog(PWSPDocument& document,
                                                                                const std::string& defaultFileName) {
    return std::make_unique<PXSaveScriptAsPDFDialog>(document, defaultFileName);
}

std::unique_ptr<PWSaveAsDialog> PXSaveAsPDFDialogImpFactory::CreateTextDialog(PWEngineDocument& document,
                                                                              const std::string& defaultFileName) {
    return std::make_unique<PXSaveTextAsPDFDialog>(document, defaultFileName);
}

std::optional<PWFileSpec> AskForPDFFile(const PWEngineDocument& document) {
    const PWPDFExportObject format;
    return AskForFile(document, document.GetDisplayTitle(), {format.GetDescription()}, {format.GetExtension()});
}

bool TryToExport(PWPDFExportObject&& format, PWEngineDocument& document, const PWFileSpec& file) {
    return PXDocument::TryFileWork("save", file.GetFileName(), [&] {
        const PWWaitCursor wait;
        format.Save(document, file, true);
    });
}
