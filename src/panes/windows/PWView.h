#pragma once

#include "document/PWSplitViewState.h"
#include "panes/PWDisplayPane.h"

using PanelType = PWSplitViewState::PaneType;

/// What fills one panel of a document's window.
class PWView {
public:
    static constexpr int kNoLayoutMode = -1;

    virtual ~PWView() = default;

    [[nodiscard]] virtual PanelType GetPanelType() const = 0;
    /// May be null.
    [[nodiscard]] virtual PWDisplayPane* GetDisplayPane() const = 0;
    virtual void Refresh() = 0;
    [[nodiscard]] virtual PWPoint GetScrollPosition() const { return {}; }
    virtual void SetScrollPosition(const PWPoint& /*position*/) {}

    /// Its display pane's.
    [[nodiscard]] int GetLayoutMode() const {
        const PWDisplayPane* pane = GetDisplayPane();
        return pane ? pane->GetLayoutMode() : kNoLayoutMode;
    }
    void SetLayoutMode(int mode) {
        if (PWDisplayPane* pane = GetDisplayPane())
            pane->SetLayoutMode(mode);
    }
    [[nodiscard]] PWSplitViewState::Panel GetPanel() const { return {GetPanelType(), GetLayoutMode()}; }
};
