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

#include <functional>
#include <optional>

namespace {

constexpr std::string_view kKeepColorsKey = "Preserve BG and Text Colors in PDF";

/// The options come before the file dialog, since the desktop's own has no room for them. The file is asked for
/// while they still show, so that nothing typed as one window gives way to the other reaches the script beneath;
/// a file dialog cancelled leaves the options open.
class ScriptOptionsSheet final : public PXDialog {
public:
    explicit ScriptOptionsSheet(std::function<std::optional<PWFileSpec>()> askForFile)
        : PXDialog("Save As PDF"), mAskForFile(std::move(askForFile)) {}

    [[nodiscard]] const std::optional<PWFileSpec>& GetFile() const { return mFile; }

protected:
    bool OnOK() override {
        mFile = mAskForFile();
        return mFile.has_value();
    }

private:
    std::function<std::optional<PWFileSpec>()> mAskForFile;
    std::optional<PWFileSpec> mFile;
};

struct ScriptChoices {
    PWPrintSettings settings;
    PWFileSpec file;
};

std::optional<ScriptChoices> AskForScriptOptions(const std::function<std::optional<PWFileSpec>()>& askForFile) {
    PWPrintSettings settings;
    settings.LoadPreferences();
    settings.preserveColors = PWPreference().Get(kKeepColorsKey, false);

    ScriptOptionsSheet dialog(askForFile);
    dialog.GetForm().AddCheck("Include title page", settings.titlePage);
    AddPrintColorControls(dialog.GetForm(), settings);
    dialog.GetOKButton()->setText("&Save...");
    if (!dialog.Run() || !dialog.GetFile())
        return std::nullopt;
    return ScriptChoices{settings, *dialog.GetFile()};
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
    const std::string beside = document.GetPathBeside(defaultFileName);
    const std::string proposal = beside == defaultFileName ? std::string() : beside;
    const auto dialog = PWCommonDialogFactory::GetInstance()->CreateDocumentSaveAsDialog(defaultFileName, types,
                                                                                         "Save As PDF", proposal);
    return dialog->DoModal() ? std::optional(dialog->GetFileSpec()) : std::nullopt;
}

} // namespace

PXSaveScriptAsPDFDialog::PXSaveScriptAsPDFDialog(PWSPDocument& document, std::string defaultFileName)
    : PWSaveAsDialog(document, {PWPDFExportObject().GetDescription()}, {PWPDFExportObject().GetExtension()}),
      mDefaultFileName(std::move(defaultFileName)) {}

bool PXSaveScriptAsPDFDialog::Run() {
    const PWDocument::BusyScope busy(mDocument);
    const std::optional<ScriptChoices> chosen =
        AskForScriptOptions([this] { return AskForFile(mDocument, mDefaultFileName, mDescriptions, mExtensions); });
    if (!chosen)
        return false;
    StoreScriptOptions(chosen->settings);
    ExportTo(chosen->file, chosen->settings.titlePage, chosen->settings.preserveColors);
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
