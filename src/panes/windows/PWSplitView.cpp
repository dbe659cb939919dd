#include "panes/windows/PWSplitView.h"

#include <algorithm>
#include <cstdint>

PWView* PWSplitView::GetOtherPane() const {
    return GetActivePane() == GetFirstPane() ? GetSecondPane() : GetFirstPane();
}

int PWSplitView::GetActivePaneIndex() const {
    return IsSplit() && GetSecondPane() && GetActivePane() == GetSecondPane() ? kSecondPanel : kFirstPanel;
}

PWSplitViewState PWSplitView::GetState() const {
    PWSplitViewState state;
    if (!GetFirstPane())
        return state;
    state.first = GetFirstPane()->GetPanel();
    if (IsSplit() && GetSecondPane()) {
        state.second = GetSecondPane()->GetPanel();
        state.split = GetSplitMode();
    }
    state.activePanel = GetActivePaneIndex();
    state.splitterPosition = static_cast<std::int16_t>(std::clamp<int>(GetFirstPaneSize(), 0, INT16_MAX));
    return state;
}

bool PWSplitView::ApplyState(const PWSplitViewState& state) {
    if (!state.IsValid())
        return false;
    SetSplitMode(state.split);
    SetPanelType(kFirstPanel, state.first.type, state.first.displayMode);
    if (IsSplit()) {
        SetPanelType(kSecondPanel, state.second.type, state.second.displayMode);
        SetFirstPaneSize(state.splitterPosition);
    }
    ActivatePane(IsSplit() && state.activePanel == kSecondPanel ? GetSecondPane() : GetFirstPane());
    SetCommandsLocked(state.commandsLocked);
    return true;
}
