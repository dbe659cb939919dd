#include "panes/PWPaneNavigator.h"

#include "panes/scenes/PWScenePane.h"
#include "panes/scenes/PWScenePaneNavigator.h"
#include "panes/script/PWScriptTextPaneNavigator.h"
#include "panes/text/PWTextDisplay.h"

std::unique_ptr<PWPaneNavigator> PWPaneNavigator::Create(PWDisplayPane* pane) {
    if (auto* scenes = dynamic_cast<PWScenePane*>(pane))
        return std::make_unique<PWScenePaneNavigator>(*scenes);
    auto* display = dynamic_cast<PWTextDisplay*>(pane);
    return display ? std::make_unique<PWScriptTextPaneNavigator>(*display) : nullptr;
}
