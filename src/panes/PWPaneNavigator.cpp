#include "panes/PWPaneNavigator.h"

#include "panes/script/PWScriptTextPaneNavigator.h"
#include "panes/text/PWTextDisplay.h"

std::unique_ptr<PWPaneNavigator> PWPaneNavigator::Create(PWDisplayPane* pane) {
    auto* display = dynamic_cast<PWTextDisplay*>(pane);
    return display ? std::make_unique<PWScriptTextPaneNavigator>(*display) : nullptr;
}
