#pragma once

#include "core/messaging/PWSubject.h"
#include "panes/windows/PWSplitViewCommandFactory.h"
#include "panes/windows/PWView.h"

using SplitMode = PWSplitViewState::Split;

/// The one or two panels of a script's window. Panel 1 is the top or left one.
class PWSplitView : public PWSubject {
public:
    static constexpr int kFirstPanel = 1;
    static constexpr int kSecondPanel = 2;

    /// Each is null when there is no such panel.
    [[nodiscard]] virtual PWView* GetFirstPane() const = 0;
    [[nodiscard]] virtual PWView* GetSecondPane() const = 0;
    [[nodiscard]] virtual PWView* GetActivePane() const = 0;
    [[nodiscard]] PWView* GetOtherPane() const;
    [[nodiscard]] int GetActivePaneIndex() const;
    /// It gets the keyboard's focus too.
    virtual void ActivatePane(PWView* view) = 0;
    /// False when the panel cannot show that.
    virtual bool SetPanelType(int panel, PanelType type, int mode) = 0;

    [[nodiscard]] virtual SplitMode GetSplitMode() const = 0;
    virtual void SetSplitMode(SplitMode mode) = 0;
    [[nodiscard]] bool IsSplit() const { return GetSplitMode() != SplitMode::None; }
    virtual void SwapPanes() = 0;

    /// In pixels, across the splitter.
    [[nodiscard]] virtual int GetFirstPaneSize() const = 0;
    [[nodiscard]] virtual int GetTotalSize() const = 0;
    virtual void SetFirstPaneSize(int size) = 0;

    [[nodiscard]] PWSplitViewState GetState() const;
    /// False, and no change, for a state that is not valid.
    bool ApplyState(const PWSplitViewState& state);

    [[nodiscard]] const PWSplitViewCommandFactory& GetCommandFactory() const { return mCommands; }
    void SetCommandsLocked(bool locked) { mCommands.SetLocked(locked); }

private:
    PWSplitViewCommandFactory mCommands;
};
