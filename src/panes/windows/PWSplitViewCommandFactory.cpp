#include "panes/windows/PWSplitViewCommandFactory.h"

#include "panes/script/PWChangeDisplayModeCommand.h"
#include "panes/windows/PWThemeCommand.h"
#include "panes/windows/SplitViewCommands.h"

namespace {

/// The commands that put another kind of view in the active panel.
std::optional<PWSplitViewState::Panel> GetPanelOf(CommandId id) {
    switch (id) {
    case CommandId::SceneView:
        return PWSplitViewState::Panel{PanelType::Scene, 0};
    case CommandId::IndexCardsSummary:
        return PWSplitViewState::Panel{PanelType::IndexCard, 0};
    case CommandId::IndexCardsScript:
        return PWSplitViewState::Panel{PanelType::IndexCard, 1};
    case CommandId::BeatBoardView:
        return PWSplitViewState::Panel{PanelType::BeatBoard, 0};
    default:
        return std::nullopt;
    }
}

} // namespace

PWCommand PWSplitViewCommandFactory::CreateCommand(CommandId id, PWSplitView& view) const {
    if (const std::optional<int> mode = PWChangeDisplayModeCommand::GetModeOf(id))
        return PWCommand::Make<PWChangePanelTypeCommand>(view, PWSplitViewState::Panel{PanelType::Script, *mode},
                                                         mLocked);
    if (const std::optional<PWSplitViewState::Panel> panel = GetPanelOf(id))
        return PWCommand::Make<PWChangePanelTypeCommand>(view, *panel, mLocked);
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
