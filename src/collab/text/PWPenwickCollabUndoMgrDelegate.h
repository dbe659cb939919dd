#pragma once

#include "text/undo/PWUndoMgrDelegate.h"

#include <cstdint>

class PWSPText;

/// Keeps the undo history of a shared script the same on every writer: the start and end of each step, each undo
/// and redo and the selection after them travel as operations of the script text, which the collaborative text
/// delegate sends and replays. Boards record no steps while a session runs.
class PWPenwickCollabUndoMgrDelegate : public PWUndoMgrDelegate {
public:
    enum class ContextKind : std::uint8_t { Other = 0, ScriptText = 1, Board = 2 };

    bool ShouldBeginUndo(PWUndoMgr& manager, PWUndoable* owner) override;
    void WillBeginUndo(PWUndoMgr& manager, UndoKind kind, bool append, PWUndoable* owner) override;
    void DidRefuseUndo(PWUndoMgr& manager, UndoKind kind, bool append, PWUndoable* owner) override;
    bool ShouldEndUndo(PWUndoMgr& manager, PWUndoable* owner) override;
    void DidUndo(PWUndoMgr& manager) override;
    void DidRedo(PWUndoMgr& manager) override;
    bool ShouldUndo(PWUndoMgr& manager) override;
    bool ShouldRedo(PWUndoMgr& manager) override;
    void PushContext(PWUndoable* context) override;
    void PopContext() override;

private:
    [[nodiscard]] static ContextKind KindOf(PWUndoable* context);
    [[nodiscard]] PWSPText* GetContextText() const;
    /// Whether the board's steps are recorded in a session, which its built-in setting rules out.
    [[nodiscard]] static bool IsBoardUndoEnabled();

    ContextKind mContextKind = ContextKind::Other;
};
