#pragma once

#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/WorkspaceFiles.h"

/// Answers from the main window's tabs.
class PXDisplayMgr final : public PWDisplayMgr {
public:
    [[nodiscard]] PWDisplayPane* GetActiveDisplayPane() const override;
    [[nodiscard]] PWDocument* GetActiveDocument() const override;
    [[nodiscard]] PWSplitView* GetActiveSplitView() const override;
    [[nodiscard]] PWTextDisplay* GetTextDisplayOf(const PWDocument& document) const override;
    [[nodiscard]] PWSplitView* GetSplitViewOf(const PWDocument& document) const override;
};

/// The active tab is in front, and the others keep their order.
class PXWorkspaceHelper final : public PWWorkspaceHelper {
public:
    [[nodiscard]] int GetStackingNumber(const PWDocument& document) const override;
};
