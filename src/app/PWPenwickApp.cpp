#include "app/PWPenwickApp.h"

#include "core/fonts/FontNames.h"
#include "xml/XMLFormat.h"

void PWPenwickApp::Start() {
    Startup();
    InstallXMLFormat();
}

std::string PWPenwickApp::GetDefaultFontName() const {
    return fontnames::kCourier;
}
