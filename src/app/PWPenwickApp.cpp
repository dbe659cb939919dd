#include "app/PWPenwickApp.h"

#include "core/fonts/FontNames.h"
#include "formats/Formats.h"
#include "xml/XMLFormat.h"

void PWPenwickApp::Start() {
    Startup();
    InstallXMLFormat();
    InstallFormats();
}

std::string PWPenwickApp::GetDefaultFontName() const {
    return fontnames::kCourier;
}
