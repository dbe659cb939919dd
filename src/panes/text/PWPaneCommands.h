#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/commands/CommandId.h"
#include "core/commands/PWCommand.h"

#include <functional>
#include <map>

class PWTextDisplay;

/// The commands that other features bring to every text's display: Find, Go To, the steps between revisions, the
/// dialogs of bookmarks and of mores and continueds. Each feature adds its own at start-up.
class PWPaneCommands : public PWAbstractSingleton<PWPaneCommands> {
public:
    /// Answers an empty command for a display that it does not apply to.
    using Factory = std::function<PWCommand(PWTextDisplay&)>;

    void Add(CommandId id, Factory factory) { mFactories[id] = std::move(factory); }
    [[nodiscard]] static PWCommand Create(CommandId id, PWTextDisplay& display);

private:
    std::map<CommandId, Factory> mFactories;
};
