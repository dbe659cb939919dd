#include "navigator/shell/PWNavigatorTagsHook.h"

#include "navigator/shell/PWNavigatorPalette.h"
#include "navigator/shell/PWNavigatorWindow.h"

void PWNavigatorTagsHook::ShowScenesPanel() {
    if (auto* window = dynamic_cast<PWCustomNavWindowInterface*>(PWNavigatorPalette::GetInstance()))
        window->OpenPanel("NavDynScenes", true, false);
}
