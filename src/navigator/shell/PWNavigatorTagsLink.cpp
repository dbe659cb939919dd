#include "navigator/shell/PWNavigatorTagsLink.h"

#include "navigator/controllers/PWNavTagsController.h"
#include "navigator/shell/PWNavigator.h"
#include "navigator/shell/PWNavigatorWindow.h"

namespace {

PWNavigatorWindow* Window() {
    const PWNavigator* navigator = PWNavigator::GetInstance();
    return navigator ? navigator->GetNavigatorWindow() : nullptr;
}

} // namespace

PWTagsPaneLink* PWNavigatorTagsLink::GetTagsPane() {
    PWNavigatorWindow* window = Window();
    return window ? dynamic_cast<PWNavTagsController*>(window->GetCurrentController()) : nullptr;
}

bool PWNavigatorTagsLink::IsTagsPanelVisible() {
    const PWNavigatorWindow* window = Window();
    return window && window->IsVisible() && window->GetCurrentPanelName() == "Tags";
}

void PWNavigatorTagsLink::OnTagsCleared(PWScript& script) {
    if (auto* custom = dynamic_cast<PWCustomNavWindowInterface*>(Window()))
        custom->OnTagsCleared(script);
}

void PWNavigatorTagsLink::ReloadCurrentPanel() {
    PWNavigatorWindow* window = Window();
    if (window && dynamic_cast<PWCustomNavWindowInterface*>(window) && window->IsVisible())
        window->ReloadPanel();
}
