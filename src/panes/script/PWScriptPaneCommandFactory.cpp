#include "panes/script/PWScriptPaneCommandFactory.h"

#include "editing/clipboard/PWPasteCommand.h"
#include "editing/script/DualDialogueCommands.h"
#include "editing/script/PWChangeCurrentElementCommand.h"
#include "editing/script/PWInsertNonSpeakingCharacterCommand.h"
#include "panes/script/PWChangeDisplayModeCommand.h"
#include "panes/text/PWTextDisplay.h"
#include "script/text/PWSPText.h"

namespace {

/// Empty unless the id is that of a view.
template <typename Command>
PWCommand CreateViewCommand(CommandId id, PWTextPane& pane) {
    const std::optional<int> mode = PWChangeDisplayModeCommand::GetModeOf(id);
    auto* display = dynamic_cast<PWTextDisplay*>(&pane);
    return mode && display ? PWCommand::Make<Command>(*display, *mode) : PWCommand();
}

} // namespace

PWCommand PWScriptPaneCommandFactory::CreateCommand(CommandId id, PWTextPane& pane) const {
    auto* text = dynamic_cast<PWSPText*>(pane.GetStyledText());
    PWScript* script = text ? text->GetScript() : nullptr;
    switch (id) {
    case CommandId::Paste:
        return PWCommand::Make<PWScriptPasteCommand>(pane.GetTextInterface());
    case CommandId::DualDialogue:
        return PWCommand::Make<PWToggleDualDialogueCommand>(text);
    case CommandId::NonSpeakingCharacter:
        return PWCommand::Make<PWInsertNonSpeakingCharacterCommand>(script);
    default:
        break;
    }
    if (PWCommand view = CreateViewCommand<PWChangeDisplayModeCommand>(id, pane))
        return view;
    if (PWCommand element = script ? PWChangeCurrentElementCommand::Create(*script, id) : PWCommand())
        return element;
    return PWTextPaneCommandFactory::CreateCommand(id, pane);
}

PWCommand PWSecureScriptPaneCommandFactory::CreateCommand(CommandId id, PWTextPane& pane) const {
    switch (id) {
    case CommandId::Cut:
    case CommandId::Copy:
    case CommandId::Paste:
    case CommandId::Clear:
    case CommandId::DualDialogue:
    case CommandId::NonSpeakingCharacter:
        return PWCommand::Make<PWDisabledCommand>();
    default:
        break;
    }
    if (PWCommand view = CreateViewCommand<PWDisabledChangeDisplayModeCommand>(id, pane))
        return view;
    return PWScriptPaneCommandFactory::CreateCommand(id, pane);
}
