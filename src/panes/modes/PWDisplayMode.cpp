#include "panes/modes/PWDisplayMode.h"

#include "core/PWScopedHandler.h"
#include "platform/prefs/PWPreference.h"

#include <utility>

PWDisplayMode::PWDisplayMode(const std::vector<Action>& enterActions, RestoreActions restoreActions)
    : mRestoreActions(std::move(restoreActions)) {
    for (const Action& enter : enterActions)
        enter();
}

PWDisplayMode::~PWDisplayMode() {
    for (const auto& [control, restore] : std::exchange(mRestoreActions, {})) {
        // A handler reports a failure, and lets it go no further.
        const PWScopedHandler guarded(restore);
    }
}

void ClearSavedDisplayMode() {
    PWPreference().Remove(kDisplayModePreference);
}
