#include "panes/text/PWTextPaneCommandFactory.h"

#include "editing/clipboard/PWPasteCommand.h"
#include "panes/text/PWPaneCommands.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWThemeCommand.h"

PWCommand PWTextPaneCommandFactory::CreateCommand(CommandId id, PWTextPane& pane) const {
    PWTextInterface* text = pane.GetTextInterface();
    switch (id) {
    case CommandId::Cut:
        return PWCommand::Make<PWCutCommand>(text);
    case CommandId::Copy:
        return PWCommand::Make<PWCopyCommand>(text);
    case CommandId::Paste:
        return PWCommand::Make<PWPasteCommand>(text);
    case CommandId::Clear:
        return PWCommand::Make<PWClearCommand>(text);
    case CommandId::SelectAll:
        return PWCommand::Make<PWSelectAllCommand>(text);
    default:
        break;
    }
    if (PWCommand theme = PWThemeCommand::Create(id))
        return theme;
    auto* display = dynamic_cast<PWTextDisplay*>(&pane);
    return display ? PWPaneCommands::Create(id, *display) : PWCommand();
}
