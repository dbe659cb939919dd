#include "panes/text/PWPaneCommands.h"

PWCommand PWPaneCommands::Create(CommandId id, PWTextDisplay& display) {
    const PWPaneCommands* commands = GetInstance();
    if (!commands || !commands->mFactories.contains(id))
        return {};
    return commands->mFactories.at(id)(display);
}
