#pragma once

#include "core/commands/PWCommandUIObject.h"
#include "platform/prefs/PWAppPrefs.h"

#include <string>
#include <string_view>

/// Names a toggle for what it will do, as in "Hide Invisi&bles". The ribbon shows no mnemonics.
inline void SetShowHideText(PWCommandUIObject& ui, bool shown, std::string_view subject) {
    std::string text = (shown ? "Hide " : "Show ") + std::string(subject);
    if (PWAppPrefs::GetAppPrefs().GetRibbonShown())
        std::erase(text, '&');
    ui.SetText(text);
}
