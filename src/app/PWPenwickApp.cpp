#include "app/PWPenwickApp.h"

#include "core/fonts/FontNames.h"

void PWPenwickApp::Start() {
    Startup();
}

std::string PWPenwickApp::GetDefaultFontName() const {
    return fontnames::kCourier;
}
