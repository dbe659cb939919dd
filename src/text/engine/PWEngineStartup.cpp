#include "text/engine/PWEngineStartup.h"

#include "core/PWImmortal.h"
#include "text/embeds/PWEmbedCallback.h"
#include "text/engine/PWEngineHooks.h"
#include "text/engine/PWStoredTextRepair.h"
#include "textengine/Globals.h"

#include <optional>

namespace {

std::optional<textengine::Globals>& Engine() {
    return pw::Immortal<std::optional<textengine::Globals>>();
}

} // namespace

void PWStartEngine() {
    if (Engine())
        return;
    textengine::Globals& globals = Engine().emplace();
    textengine::InstallEmbedHandler(globals, PWEmbedCallback);
    PWEngineHooks::InstallProcedures(globals);
    PWInstallStoredTextRepair(globals);
}

void PWStopEngine() {
    Engine().reset();
}

textengine::Globals& PWGetEngineGlobals() {
    PWStartEngine();
    return *Engine();
}
