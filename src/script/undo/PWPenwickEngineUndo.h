#pragma once

#include "core/PWScopedHandler.h"
#include "script/dual/PWDualDialogueEditState.h"
#include "text/undo/PWEngineUndo.h"

#include <memory>

class PWScriptSideData;
class PWSPText;

/// One undo step of a script's text. It also puts back what the script keeps beside the text: paragraph data, locked
/// pages, deletion marks, notes, the texts of alternate lines and the open block of dual dialogue. A step that changed
/// only those counts too.
class PWPenwickEngineUndo : public PWEngineUndo {
public:
    PWPenwickEngineUndo(UndoKind kind, PWSPText& text);
    ~PWPenwickEngineUndo() override;

    [[nodiscard]] PWSPText& GetScriptText() const { return mScriptText; }

    std::unique_ptr<PWUndoObject> Undo() override;
    [[nodiscard]] std::string GetName() const override;
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    [[nodiscard]] bool IsEmpty() const override;
    bool Accepts(UndoKind kind, const PWUndoable* owner) override;
    void DidCloseGroup() override;

    /// Keeps the folding or unfolding of the open block, which is no edit, out of the history for the length of a
    /// scope. A step that is being recorded goes on afterwards.
    static PWScopedHandler Interrupt(PWSPText& text);

protected:
    void DidCreateInverse(PWUndoObject& inverse) override;

private:
    void Begin();
    void Pause();
    /// Returns the record that takes what comes next.
    PWPenwickEngineUndo& Resume();
    [[nodiscard]] PWPenwickEngineUndo& GetLast();
    /// For a change to the tags or to a note, which has a record of its own among the atoms.
    void PrepareScriptChange(PrepareKind kind, const PWUndoData& data);
    void CoverChange(PrepareKind kind, const PWUndoData& data);
    std::unique_ptr<PWUndoObject> UndoOwnChanges();

    PWSPText& mScriptText;
    /// For a keystroke, null until something is announced.
    std::unique_ptr<PWScriptSideData> mSideData;
    PWDualDialogueEditState mEditBefore;
    PWDualDialogueEditState mEditAfter;
    /// Where that block stands while it is folded.
    int mFoldedAfter = -1;
    bool mRecording = true;
    bool mEndsParagraph = false;
    /// What joined the step after a block had been folded or unfolded, and so counts its offsets differently.
    std::unique_ptr<PWPenwickEngineUndo> mSequel;
};
