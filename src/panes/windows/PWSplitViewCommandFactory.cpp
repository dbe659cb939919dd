#include "panes/windows/PWSplitViewCommandFactory.h"

#include "panes/script/PWChangeDisplayModeCommand.h"
#include "panes/windows/PWThemeCommand.h"
#include "panes/windows/SplitViewCommands.h"

PWCommand PWSplitViewCommandFactory::CreateCommand(CommandId id, PWSplitView& view) const {
    if (const std::optional<int> mode = PWChangeDisplayModeCommand::GetModeOf(id))
        return PWCommand::Make<PWChangePanelTypeCommand>(view, PWSplitViewState::Panel{PanelType::Script, *mode},
                                                         mLocked);
    switch (id) {
    case CommandId::SplitVertically:
        return PWCommand::Make<PWSplitViewCommand>(view, SplitMode::Vertical, mLocked);
    case CommandId::SplitHorizontally:
        return PWCommand::Make<PWSplitViewCommand>(view, SplitMode::Horizontal, mLocked);
    case CommandId::Unsplit:
        return PWCommand::Make<PWSplitViewCommand>(view, SplitMode::None, mLocked);
    case CommandId::SwapPanels:
        return PWCommand::Make<PWSwapPanelsCommand>(view, mLocked);
    default:
        return PWThemeCommand::Create(id);
    }
}
