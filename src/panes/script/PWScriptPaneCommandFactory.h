#pragma once

#include "panes/text/PWTextPaneCommandFactory.h"

/// Adds a script's commands: its three views, pasting scenes, the elements, dual dialogue, non-speaking characters.
class PWScriptPaneCommandFactory : public PWTextPaneCommandFactory {
public:
    [[nodiscard]] PWCommand CreateCommand(CommandId id, PWTextPane& pane) const override;
};

/// For a secured script, whose view stays as it is and whose text can neither be changed nor copied.
class PWSecureScriptPaneCommandFactory : public PWScriptPaneCommandFactory {
public:
    [[nodiscard]] PWCommand CreateCommand(CommandId id, PWTextPane& pane) const override;
};
