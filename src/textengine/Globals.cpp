#include "textengine/Globals.h"

namespace textengine {

Globals::Globals() {
    defaultFont.name = u"Courier Penwick";
    InstallDefaultProcs(*this);
    InstallFileKeyHandlers(*this);
}

void InstallDefaultProcs(Globals& globals) {
    globals.defaultStyle.procs = DefaultStyleProcs();
    globals.defaultParagraph.procs = DefaultParProcs();
    globals.defaultHooks = DefaultHooks();
}

} // namespace textengine
