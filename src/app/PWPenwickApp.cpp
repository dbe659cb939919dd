#include "app/PWPenwickApp.h"

#include "boards/factory/PWDisplayBoardFactory.h"
#include "core/fonts/FontNames.h"
#include "formats/Formats.h"
#include "online/depot/PWDepotFolderMgr.h"
#include "printing/pdf/PWPDFExportObject.h"
#include "printing/qt/PXPrintToPDFContext.h"
#include "tables/keys/CoreStrings.h"
#include "xml/XMLFormat.h"
#include "xml/saving/PWExportFormats.h"

#include <clocale>

void PWPenwickApp::Start() {
    Startup();
    // The interface's own locale, not the desktop's, groups the digits of the figures in reports.
    std::setlocale(LC_ALL, strings::kLocaleName.GetString().c_str());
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
