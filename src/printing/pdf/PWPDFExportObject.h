#pragma once

#include "document/PWSaveAsFormat.h"

class PWEngineDocument;
class PWPrintContextImp;

/// The PDF format, which prints a document into a file.
/// This one writes all pages of a script or a text, with the colours and the title page last chosen.
class PWPDFExportObject : public PWSaveAsFormatImp {
public:
    [[nodiscard]] std::string GetExtension() const override { return "pdf"; }
    [[nodiscard]] std::string GetDescription() const override;
    /// A failure, or a choice of no page at all, throws and leaves any file of that name as it was.
    bool Save(PWDocument& document, const PWFileSpec& file, bool saveCopy) override;

protected:
    /// The document is in page view. False when no page is chosen.
    virtual bool ExportToPDF(PWEngineDocument& document, PWPrintContextImp& context);
};

/// Writes the pages of a script that its print specification and the print settings choose.
class PWSPToPDFExportObject : public PWPDFExportObject {
public:
    /// With `keepColors` the pages have the colours that they have on the screen.
    PWSPToPDFExportObject(bool includeTitlePage, bool keepColors)
        : mIncludeTitlePage(includeTitlePage), mKeepColors(keepColors) {}

    bool ExportToPDF(PWEngineDocument& document, PWPrintContextImp& context) override;

private:
    bool mIncludeTitlePage;
    bool mKeepColors;
};

/// Writes the pages of a text that its print specification chooses.
class PWTextToPDFExportObject : public PWPDFExportObject {
public:
    bool ExportToPDF(PWEngineDocument& document, PWPrintContextImp& context) override;
};
