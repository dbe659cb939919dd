#pragma once

#include "panes/windows/PWDisplayMgr.h"

/// A document in front, in no window and no pane: what work that asks only for the writer's document meets.
class DocumentInFront : public PWDisplayMgr {
public:
    explicit DocumentInFront(PWDocument* shown = nullptr) : document(shown) {}

    PWDisplayPane* GetActiveDisplayPane() const override { return nullptr; }
    PWDocument* GetActiveDocument() const override { return document; }
    PWSplitView* GetActiveSplitView() const override { return nullptr; }
    PWTextDisplay* GetTextDisplayOf(const PWDocument&) const override { return nullptr; }
    PWSplitView* GetSplitViewOf(const PWDocument&) const override { return nullptr; }

    PWDocument* document;
};
