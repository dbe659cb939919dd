#pragma once

// The commands that rearrange a window's panels. Each posts "Split View Changed", and is disabled when locked.

#include "panes/windows/PWSplitView.h"

class PWSPText;

class PWPanelCommand : public PWCommandImp {
public:
    PWPanelCommand(PWSplitView& view, bool locked) : mView(view), mLocked(locked) {}

    bool Enabled() override { return !mLocked; }
    bool Update(PWCommandUIObject& ui) override;

protected:
    [[nodiscard]] virtual bool IsChecked() const { return false; }

    PWSplitView& mView;

private:
    bool mLocked;
};

/// Makes the active panel show something else.
class PWChangePanelTypeCommand : public PWPanelCommand {
public:
    PWChangePanelTypeCommand(PWSplitView& view, PWSplitViewState::Panel panel, bool locked)
        : PWPanelCommand(view, locked), mPanel(panel) {}

    /// False when the panel shows that already, or no script is active.
    static bool ChangePanelType(PWSplitView& view, PWSplitViewState::Panel panel);
    /// The same for the window of that script's text, which is asked first. Another kind of view is a step "Change
    /// View" of the script's history, unless the script is shared.
    static bool ChangePanelType(PWSplitView& view, PWSplitViewState::Panel panel, PWSPText& text);
    bool Execute() override { return ChangePanelType(mView, mPanel); }

private:
    [[nodiscard]] bool IsChecked() const override;

    PWSplitViewState::Panel mPanel;
};

/// Undo steps may name a panel, so another split clears the active script's history.
class PWSplitViewCommand : public PWPanelCommand {
public:
    PWSplitViewCommand(PWSplitView& view, SplitMode mode, bool locked) : PWPanelCommand(view, locked), mMode(mode) {}

    bool Execute() override;

private:
    [[nodiscard]] bool IsChecked() const override { return mView.GetSplitMode() == mMode; }

    SplitMode mMode;
};

class PWSwapPanelsCommand : public PWPanelCommand {
public:
    using PWPanelCommand::PWPanelCommand;

    bool Enabled() override { return PWPanelCommand::Enabled() && mView.IsSplit(); }
    bool Execute() override;
};
