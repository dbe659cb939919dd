#pragma once

#include "script/tags/PWTagsNavigatorHook.h"

/// Tagging as it reaches the Navigator's window from below.
class PWNavigatorTagsHook final : public PWTagsNavigatorHook {
public:
    /// Opens the window, when there is one, at its scenes panel.
    void ShowScenesPanel() override;
};
