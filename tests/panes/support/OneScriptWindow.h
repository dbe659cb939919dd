#pragma once

#include "tests/panes/support/DocumentInFront.h"
#include "tests/panes/support/PaneTest.h"

/// One script window, showing a document in a pane that no screen shows; the pane is in front.
class OneScriptWindow : public DocumentInFront {
public:
    PWDisplayPane* GetActiveDisplayPane() const override { return pane; }
    PWTextDisplay* GetTextDisplayOf(const PWDocument&) const override { return pane; }

    TestPane* pane = nullptr;
};
