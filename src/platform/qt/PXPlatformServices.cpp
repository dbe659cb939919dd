#include "platform/qt/PXPlatformServices.h"

#include "core/PWAbstractSingleton.h"
#include "platform/CoreServices.h"
#include "platform/linux/prefs/PXPrefsDataStore.h"
#include "platform/linux/prefs/PXSettingsFile.h"
#include "platform/linux/spelling/PXSpellCheckEngineImp.h"
#include "platform/qt/PXApplicationLauncher.h"
#include "platform/qt/PXEventLoop.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "platform/qt/print/PXPrintFactory.h"
#include "platform/qt/ui/PXWindowServices.h"

PXPlatformServices::PXPlatformServices(Mode mode) : mEventLoop(std::make_unique<PXEventLoop>()) {
    using enum PXSettingsFile::Access;
    PXSettingsFile::Get().Open(PXSettingsFile::GetDefaultPath(), mode == Mode::Headless ? ReadOnly : ReadWrite);
    // First in, so last out: other services save their settings as they shut down.
    PWPrefsDataStore::SetInstance(std::make_unique<PXPrefsDataStore>());

    PWIORequestFactory::SetInstance(std::make_unique<PXHttpRequestFactory>());
    InstallGraphicsServices();
    if (mode == Mode::Interactive) {
        InstallWindowServices();
        PWPrintFactory::SetInstance(std::make_unique<PXPrintFactory>());
        PWApplicationLauncher::SetInstance(std::make_unique<PXApplicationLauncher>());
        // Only finds the dictionaries; one is read at the first check.
        PWSpellCheckEngineImp::SetInstance(std::make_unique<PXSpellCheckEngineImp>());
    }
    pw::ConnectCoreToPlatform();
}

PXPlatformServices::~PXPlatformServices() {
    // No timer or posted item may run among half-destroyed services.
    mEventLoop.reset();
    pw::ShutDownSingletons();
}
