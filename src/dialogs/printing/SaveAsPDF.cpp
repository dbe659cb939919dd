#include "dialogs/printing/SaveAsPDF.h"

#include "dialogs/controls/PXDialog.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/printing/PrintColorControls.h"
#include "document/PWEngineDocument.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "platform/prefs/PWPreference.h"
#include "platform/prefs/PWPrintSettings.h"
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

} // namespace

void SaveAsPDF(PWEngineDocument& document) {
    const PWDocument::BusyScope busy(document);
    const bool isScript = document.GetText()->IsScreenplayText();
    const std::optional<PWPrintSettings> options = isScript ? AskForScriptOptions() : std::nullopt;
    if (isScript && !options)
        return;
    if (const std::optional<PWFileSpec> file = AskForPDFFile(document)) {
        if (options)
            StoreScriptOptions(*options);
        TryToExport(PWPDFExportObject(), document, *file);
    }
}

std::optional<PWFileSpec> AskForPDFFile(const PWEngineDocument& document) {
    const PWPDFExportObject format;
    const auto dialog = PWCommonDialogFactory::GetInstance()->CreateDocumentSaveAsDialog(
        document.GetDisplayTitle(), {{format.GetDescription(), format.GetExtension()}}, "Save As PDF", {});
    return dialog->DoModal() ? std::optional(dialog->GetFileSpec()) : std::nullopt;
}

bool TryToExport(PWPDFExportObject&& format, PWEngineDocument& document, const PWFileSpec& file) {
    return PXDocument::TryFileWork("save", file.GetFileName(), [&] {
        const PWWaitCursor wait;
        format.Save(document, file, true);
    });
}
