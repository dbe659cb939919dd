#pragma once

#include "core/commands/CommandId.h"
#include "core/commands/PWCommand.h"

class PWSplitView;

/// Makes the commands that change a window's panels, their split and their order, and those of the themes.
class PWSplitViewCommandFactory {
public:
    /// Empty for an id that it does not know.
    [[nodiscard]] PWCommand CreateCommand(CommandId id, PWSplitView& view) const;
    /// Locked, all but the themes are disabled.
    void SetLocked(bool locked) { mLocked = locked; }

private:
    bool mLocked = false;
};
