#include "boards/beatboard/PWBeatBoardPane.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "script/PWScript.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"

PWBeatBoardPane::~PWBeatBoardPane() {
    pw::Notifications().RemoveObserver(this);
}

void PWBeatBoardPane::SetScript(PWScript* script) {
    auto& center = pw::Notifications();
    center.RemoveObserver(this, notifications::kTextChanged);
    mScript = script;
    const PWSPText* text = script ? script->GetText() : nullptr;
    center.AddObserver(this, notifications::kTextChanged, text);
}

// Defined here, where a scene is a complete type.
std::vector<PWScene> PWBeatBoardPane::GetSelectedScenes() const {
    return {};
}

PWScene PWBeatBoardPane::GetCurrentScene() const {
    return {};
}

void PWBeatBoardPane::Notify(const PWNotification& notification) {
    const PWSPText* text = mScript ? mScript->GetText() : nullptr;
    if (!text || notification.GetMessageName() != notifications::kTextChanged)
        return;
    SetSelectedRanges({text->GetSelectionOffsets()});
}
