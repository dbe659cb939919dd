#pragma once

#include "document/PWSPDocument.h"
#include "panes/PWDisplayPane.h"
#include "panes/windows/PWSPWindow.h"
#include "panes/windows/PWSplitView.h"
#include "panes/windows/PWView.h"

#include <memory>

/// A script's window of two panels, the second of which counts only while the window is split; the first is active
/// to begin with. The window that derives from it says what the panels are and how they are sized.
template <typename Panel>
class TwoPanelWindow : public PWSPWindow, public PWSplitView {
public:
    PWSPDocument* GetDocument() const override { return mDocument.get(); }
    PWView* GetFirstPane() const override { return &mPanels[0]; }
    PWView* GetSecondPane() const override { return IsSplit() ? &mPanels[1] : nullptr; }
    PWView* GetActivePane() const override { return mActive; }
    void ActivatePane(PWView* view) override { mActive = view; }
    SplitMode GetSplitMode() const override { return mMode; }
    void SetSplitMode(SplitMode mode) override { mMode = mode; }

protected:
    TwoPanelWindow(Panel first, Panel second, SplitMode mode) : mPanels{first, second}, mMode(mode) {}

    mutable Panel mPanels[2];

private:
    std::shared_ptr<PWSPDocument> mDocument = std::make_shared<PWSPDocument>();
    PWView* mActive = &mPanels[0];
    SplitMode mMode;
};

/// A panel of the type given that shows the display pane given.
struct ShownPanel : PWView {
    ShownPanel(PanelType shown, PWDisplayPane& display) : type(shown), pane(display) {}
    PanelType GetPanelType() const override { return type; }
    PWDisplayPane* GetDisplayPane() const override { return &pane; }
    void Refresh() override {}
    PanelType type;
    PWDisplayPane& pane;
};
