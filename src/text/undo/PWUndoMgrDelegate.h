#pragma once

#include "text/undo/UndoKind.h"

#include <vector>

class PWUndoable;
class PWUndoMgr;

/// Stacked on an undo manager to veto recording and undoing, and to hear of both. The base allows everything.
class PWUndoMgrDelegate {
public:
    virtual ~PWUndoMgrDelegate() = default;

    virtual bool ShouldBeginUndo(PWUndoMgr&, PWUndoable* /*owner*/) { return true; }
    /// The step that `ShouldBeginUndo` refused: what it would have been. Its close still asks `ShouldEndUndo`.
    virtual void DidRefuseUndo(PWUndoMgr&, UndoKind, bool /*append*/, PWUndoable* /*owner*/) {}
    virtual void WillBeginUndo(PWUndoMgr&, UndoKind, bool /*append*/, PWUndoable* /*owner*/) {}
    /// False drops the step that is being closed.
    virtual bool ShouldEndUndo(PWUndoMgr&, PWUndoable* /*owner*/) { return true; }
    virtual void DidAddUndoObject(PWUndoMgr&) {}
    virtual void DidUndo(PWUndoMgr&) {}
    virtual void DidRedo(PWUndoMgr&) {}
    virtual bool ShouldRedo(PWUndoMgr&) { return true; }
    virtual bool ShouldUndo(PWUndoMgr&) { return true; }

    /// The contexts are the objects whose edits are being recorded, innermost on top.
    virtual void PushContext(PWUndoable* context) { mContexts.push_back(context); }
    virtual void PopContext() {
        if (!mContexts.empty())
            mContexts.pop_back();
    }
    [[nodiscard]] virtual PWUndoable* GetTopContext() const { return mContexts.empty() ? nullptr : mContexts.back(); }
    /// Whether the object may become the context without the history being cleared.
    virtual bool AcceptsContext(PWUndoMgr&, PWUndoable* /*context*/) { return true; }

private:
    std::vector<PWUndoable*> mContexts;
};

/// While this delegate is on top, no new group opens.
class PWDisabledUndoMgrDelegate : public PWUndoMgrDelegate {
public:
    bool ShouldBeginUndo(PWUndoMgr&, PWUndoable*) override { return false; }
};
