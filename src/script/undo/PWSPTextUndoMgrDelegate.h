#pragma once

#include "text/undo/PWUndoMgrDelegate.h"

class PWSPText;

/// Marks a script's document as modified whenever its history moves.
class PWSPTextUndoMgrDelegate : public PWUndoMgrDelegate {
public:
    explicit PWSPTextUndoMgrDelegate(PWSPText& text) : mText(text) {}

    void DidAddUndoObject(PWUndoMgr&) override { PostModified(); }
    void DidUndo(PWUndoMgr&) override { PostModified(); }
    void DidRedo(PWUndoMgr&) override { PostModified(); }

private:
    void PostModified() const;

    PWSPText& mText;
};
