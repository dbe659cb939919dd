#pragma once

#include "core/PWAbstractSingleton.h"

/// What tagging asks of the Navigator, which stands above the script. The Navigator installs one; without it,
/// nothing is shown.
class PWTagsNavigatorHook : public PWAbstractSingleton<PWTagsNavigatorHook> {
public:
    virtual ~PWTagsNavigatorHook() = default;

    /// The first tag since tagging mode went on has been made: the Navigator shows its scenes.
    virtual void ShowScenesPanel() = 0;
};
