#include "app/PWPenwickApp.h"

#include "boards/factory/PWDisplayBoardFactory.h"
#include "core/fonts/FontNames.h"
#include "formats/Formats.h"
#include "online/depot/PWDepotFolderMgr.h"
#include "xml/XMLFormat.h"
#include "printing/pdf/PWPDFExportObject.h"
#include "printing/qt/PXPrintToPDFContext.h"
#include "xml/saving/PWExportFormats.h"

void PWPenwickApp::Start() {
    Startup();
    InstallXMLFormat();
    InstallFormats();
    PWScriptBoardFactory::SetInstance(std::make_unique<PWDisplayBoardFactory>());
    PWPDFFactory::SetInstance(std::make_unique<PXPDFFactory>());
    PWExportFormats::GetInstance()->Add<PWPDFExportObject>(ExportFormat::PDF);
    PWDepotFolderMgr::GetInstance()->UpdateFolderIcon();
}

std::string PWPenwickApp::GetDefaultFontName() const {
    return fontnames::kCourier;
}
