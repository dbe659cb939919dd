#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>
#include <string>
#include <vector>

class PWEngineDocument;
class PWSPDocument;

/// The platform's half of a save-as dialog: it asks for the file, and saves the document there.
class PWSaveAsDialog {
public:
    PWSaveAsDialog(PWEngineDocument& document, std::vector<std::string> descriptions,
                   std::vector<std::string> extensions)
        : mDocument(document), mDescriptions(std::move(descriptions)), mExtensions(std::move(extensions)) {}
    virtual ~PWSaveAsDialog() = default;

    /// True when the user chose a file.
    virtual bool Run() = 0;

protected:
    PWEngineDocument& mDocument;
    /// The formats offered, each description beside its extension.
    std::vector<std::string> mDescriptions;
    std::vector<std::string> mExtensions;
};

/// Saves a document as PDF, all of its pages, wherever and for a script however the user says.
class PWSaveAsPDFDialog {
public:
    virtual ~PWSaveAsPDFDialog() = default;

    /// True when the user chose a file: the export has then run, whatever came of it.
    virtual bool Run();

protected:
    explicit PWSaveAsPDFDialog(std::unique_ptr<PWSaveAsDialog> dialog) : mDialog(std::move(dialog)) {}

private:
    std::unique_ptr<PWSaveAsDialog> mDialog;
};

/// Offers the title page and the colours too.
class PWSaveScriptAsPDFDialog : public PWSaveAsPDFDialog {
public:
    PWSaveScriptAsPDFDialog(PWSPDocument& document, const std::string& defaultFileName);
};

class PWSaveTextAsPDFDialog : public PWSaveAsPDFDialog {
public:
    PWSaveTextAsPDFDialog(PWEngineDocument& document, const std::string& defaultFileName);
};

/// Makes the platform's halves. The window's own is made when none is set.
class PWSaveAsPDFDialogImpFactory : public PWAbstractSingleton<PWSaveAsPDFDialogImpFactory> {
public:
    virtual ~PWSaveAsPDFDialogImpFactory() = default;

    [[nodiscard]] static std::unique_ptr<PWSaveAsPDFDialogImpFactory> CreateDefaultInstance();
    [[nodiscard]] virtual std::unique_ptr<PWSaveAsDialog> CreateScriptDialog(PWSPDocument& document,
                                                                             const std::string& defaultFileName) = 0;
    [[nodiscard]] virtual std::unique_ptr<PWSaveAsDialog> CreateTextDialog(PWEngineDocument& document,
                                                                           const std::string& defaultFileName) = 0;
};

/// Saves the document as PDF through the dialog that suits it, named after its title.
bool SaveDocumentAsPDF(PWEngineDocument& document);
