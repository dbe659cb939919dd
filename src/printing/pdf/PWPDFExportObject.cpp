#include "printing/pdf/PWPDFExportObject.h"

#include "document/PWSPDocument.h"
#include "printing/PWPrintStateSnapshot.h"
#include "printing/pdf/PWPDFFactory.h"
#include "printing/script/PWPrintScript.h"
#include "tables/keys/NumberedStrings.h"

std::string PWPDFExportObject::GetDescription() const {
    return strings::kPdfFilter.GetString();
}

bool PWPDFExportObject::Save(PWDocument& document, const PWFileSpec& file, bool /*saveCopy*/) {
    PWPDFFactory* factory = PWPDFFactory::GetInstance();
    if (!factory)
        throw PWException("PDF printer failed to initialize.");
    auto& paged = dynamic_cast<PWEngineDocument&>(document);
    paged.RunInPageView([&] {
        if (!ExportToPDF(paged, *factory->CreatePDFContext(file)))
            throw PWException(PWPrintObject::kNoPageChosen);
    });
    return true;
}

bool PWPDFExportObject::ExportToPDF(PWEngineDocument& document, PWPrintContextImp& context) {
    const PWPrintStateSnapshot wholeDocument(document);
    if (!document.GetText()->IsScreenplayText())
        return PWTextToPDFExportObject().ExportToPDF(document, context);
    const PWPrintSettings& settings = PWPrintSettings::GetPrintSettings();
    return PWSPToPDFExportObject(settings.titlePage, settings.preserveColors).ExportToPDF(document, context);
}

bool PWSPToPDFExportObject::ExportToPDF(PWEngineDocument& document, PWPrintContextImp& context) {
    const PWScopedHandler sidesAreForOneJob([] { PWPrintSettings::GetPrintSettings().ClearCharacterSides(); });
    return PWPrintScript(dynamic_cast<PWSPDocument&>(document), document.GetPrintSpec()->GetPageRange(),
                         mIncludeTitlePage, {.toPDF = true, .keepsColorsInPDF = mKeepColors})
        .PrintDocument(context, document.GetDisplayTitle());
}

bool PWTextToPDFExportObject::ExportToPDF(PWEngineDocument& document, PWPrintContextImp& context) {
    return PWPrintEngineObject(*document.GetText(), document.GetPrintSpec()->GetPageRange())
        .PrintDocument(context, document.GetDisplayTitle());
}
