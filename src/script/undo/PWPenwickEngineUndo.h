#pragma once

#include "script/dual/PWDualDialogueEditState.h"
#include "text/undo/PWEngineUndo.h"

#include <memory>

class PWScriptSideData;
class PWSPText;

/// One undo step of a script's text. It also puts back what the script keeps beside the text: paragraph data, locked
/// pages, deletion marks, notes and the open block of dual dialogue. A step that changed only those counts too.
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
    [[nodiscard]] bool WantsUndoHooks() const override { return true; }

protected:
    void DidCreateInverse(PWUndoObject& inverse) override;
    void DidPerformUndo() override;

private:
    void WidenSideData(PrepareKind kind, const PWUndoData& data);
    void RestoreDualDialogueEdit();

    PWSPText& mScriptText;
    std::unique_ptr<PWScriptSideData> mSideData;
    PWDualDialogueEditState mEditBefore;
    PWDualDialogueEditState mEditAfter;
    bool mGroupOpen = true;
    /// What joined the step after a block had been folded or unfolded, and so counts its offsets differently.
    std::unique_ptr<PWPenwickEngineUndo> mSequel;
};
