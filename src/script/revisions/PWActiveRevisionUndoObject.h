#pragma once

#include "script/undo/PWPenwickEngineUndo.h"

/// The step of making another revision set the active one. It remembers the set that is active when it is made, or
/// the index that is announced under `ToPrepareKind(UndoKind::ActiveRevision)`.
class PWActiveRevisionUndoObject : public PWPenwickEngineUndo {
public:
    explicit PWActiveRevisionUndoObject(PWSPText& text);

    std::unique_ptr<PWUndoObject> Undo() override;
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    [[nodiscard]] bool IsEmpty() const override { return false; }

private:
    int mActiveIndex;
};
