#pragma once

class PWCommandUIObject;
class PWTextInterface;
class PWUndoMgr;

/// Answers the Undo and Redo commands for one history, and keeps their menu items up to date.
class PWUndoCmdHandler {
public:
    virtual ~PWUndoCmdHandler() = default;

    /// The text that has the input, if any does.
    [[nodiscard]] virtual PWTextInterface* GetActiveTextInterface() = 0;
    [[nodiscard]] virtual PWUndoMgr* GetUndoMgr() = 0;

    void Undo();
    void Redo();
    /// False when the item is neither Undo nor Redo.
    bool UpdateUndoRedoUI(PWCommandUIObject& ui);
    void UpdateUndoUI(PWCommandUIObject& ui);
    void UpdateRedoUI(PWCommandUIObject& ui);
    void EnableUndo() { mEnabled = true; }
    void DisableUndo() { mEnabled = false; }

private:
    bool mEnabled = true;
};
