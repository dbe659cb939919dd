#pragma once

#include "dialogs/printing/PWSaveAsPDFDialog.h"
#include "platform/files/PWFileSpec.h"

#include <optional>

class PWPDFExportObject;

/// Asks for the title page and the colours before the file, since the desktop's own file dialog has no room for
/// them. They are stored only once a file is chosen.
class PXSaveScriptAsPDFDialog : public PWSaveAsDialog {
public:
    PXSaveScriptAsPDFDialog(PWSPDocument& document, std::string defaultFileName);

    bool Run() override;
    /// Saves every page there with these options. False, once the user has been told why, when it failed.
    bool ExportTo(const PWFileSpec& file, bool includeTitlePage, bool keepColors);

private:
    std::string mDefaultFileName;
};

class PXSaveTextAsPDFDialog : public PWSaveAsDialog {
public:
    PXSaveTextAsPDFDialog(PWEngineDocument& document, std::string defaultFileName);

    bool Run() override;
    bool ExportTo(const PWFileSpec& file);

private:
    std::string mDefaultFileName;
};

class PXSaveAsPDFDialogImpFactory : public PWSaveAsPDFDialogImpFactory {
public:
    [[nodiscard]] std::unique_ptr<PWSaveAsDialog> CreateScriptDialog(PWSPDocument& document,
                                                                     const std::string& defaultFileName) override;
    [[nodiscard]] std::unique_ptr<PWSaveAsDialog> CreateTextDialog(PWEngineDocument& document,
                                                                   const std::string& defaultFileName) override;
};

/// Proposes the document's title, beside its file when it has one. Nothing when the user cancels.
[[nodiscard]] std::optional<PWFileSpec> AskForPDFFile(const PWEngineDocument& document);
/// False, once the user has been told why, when the file was not written.
bool TryToExport(PWPDFExportObject&& format, PWEngineDocument& document, const PWFileSpec& file);
