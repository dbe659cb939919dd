#pragma once

#include "core/commands/PWCommand.h"

#include <span>

class PWScenePane;
enum class CommandId : int;

/// Makes the commands that a scene pane runs: whole scenes cut, copied, cleared and pasted, a new scene, all scenes
/// selected, scene colours, a non-speaking character. The text-only commands are disabled, so that they do not reach
/// the document, and so is everything while the script is suspended.
class PWScenePaneCommandFactory {
public:
    virtual ~PWScenePaneCommandFactory() = default;

    /// Empty for a command that no scene pane knows.
    [[nodiscard]] virtual PWCommand MakeCommand(CommandId id, PWScenePane& pane) const;

    /// Those that make no sense in a scene pane.
    [[nodiscard]] static bool IsDisabledInScenePanes(CommandId id);
    [[nodiscard]] static std::span<const CommandId> GetDisabledCommands();
};
