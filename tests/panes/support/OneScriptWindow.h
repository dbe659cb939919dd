#pragma once

#include "panes/windows/PWDisplayMgr.h"
#include "tests/panes/support/PaneTest.h"

/// One script window, showing a document in a pane that no screen shows; the pane is in front.
class OneScriptWindow : public PWDisplayMgr {
public:
    PWDisplayPane* GetActiveDisplayPane() const override { return pane; }
    PWDocument* GetActiveDocument() const override { return document; }
    PWSplitView* GetActiveSplitView() const override { return nullptr; }
    PWTextDisplay* GetTextDisplayOf(const PWDocument&) const override { return pane; }
    PWSplitView* GetSplitViewOf(const PWDocument&) const override { return nullptr; }

    PWDocument* document = nullptr;
    TestPane* pane = nullptr;
};
