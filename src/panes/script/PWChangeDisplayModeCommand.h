#pragma once

#include "core/commands/PWCommandImp.h"

#include <optional>

class PWTextDisplay;

/// Switches a script between page, speed and normal view. The caret stays at its height in the window.
class PWChangeDisplayModeCommand : public PWCommandImp {
public:
    /// The mode is one of `ScriptLayoutMode`.
    PWChangeDisplayModeCommand(PWTextDisplay& display, int mode) : mDisplay(display), mMode(mode) {}

    /// The mode that a command of the View menu stands for.
    [[nodiscard]] static std::optional<int> GetModeOf(CommandId id);

    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

private:
    PWTextDisplay& mDisplay;
    int mMode;
};

/// Shows which view is in use, and changes nothing.
class PWDisabledChangeDisplayModeCommand : public PWChangeDisplayModeCommand {
public:
    using PWChangeDisplayModeCommand::PWChangeDisplayModeCommand;

    bool Enabled() override { return false; }
    bool Execute() override { return true; }
};
