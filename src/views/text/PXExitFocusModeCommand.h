#pragma once

#include "core/commands/PWCommandImp.h"
#include "core/input/KeyCode.h"

/// Escape leaves focus mode. Executed with every key that goes down in a window that offers it.
class PXExitFocusModeCommand final : public PWCommandImp {
public:
    explicit PXExitFocusModeCommand(KeyCode key) : mKey(key) {}

    /// True when the key left focus mode; any other key, or Escape outside focus mode, is not used.
    bool Execute() override;

private:
    KeyCode mKey;
};
