#pragma once

#include "core/commands/CommandId.h"
#include "core/commands/PWCommand.h"

class PWTextPane;

/// Makes the commands of a pane: the clipboard's, Select All, the themes, and those of `PWPaneCommands`.
class PWTextPaneCommandFactory {
public:
    virtual ~PWTextPaneCommandFactory() = default;

    /// Empty for an id that it does not know.
    [[nodiscard]] virtual PWCommand CreateCommand(CommandId id, PWTextPane& pane) const;
};
