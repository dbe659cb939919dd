#include "dialogs/templates/SettingsSource.h"

#include "core/PWScopedHandler.h"
#include "document/PWSPDocument.h"
#include "platform/files/PWFile.h"
#include "platform/print/PWPrintAreaInfo.h"

std::shared_ptr<PWSPDocument> ReadSettingsSource(const PWFileSpec& file) {
    // A document makes its paper the process's as it is laid out.
    const PWPrintAreaInfo area;
    const PWScopedHandler restorePaper([&area, paper = area.GetPrintableRect()] { area.SetPaperRect(paper); });

    auto source = std::make_shared<PWSPDocument>();
    source->RemoveFromDocumentList();
    return source->ReadXMLFile(PWFile(file)) ? source : nullptr;
}
