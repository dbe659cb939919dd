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
    center.RemoveObserver(this, notifications::kSelectionChanged);
    mScript = script;
    const PWSPText* text = script ? script->GetText() : nullptr;
    center.AddObserver(this, notifications::kTextChanged, text);
    // A caret moved without an edit, as a send from the board leaves it at the first card, is where the script
    // comes back.
    if (text)
        center.AddObserver(this, notifications::kSelectionChanged, text);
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
    const std::string_view name = notification.GetMessageName();
    if (!text || (name != notifications::kTextChanged && name != notifications::kSelectionChanged))
        return;
    SetSelectedRanges({text->GetSelectionOffsets()});
}
