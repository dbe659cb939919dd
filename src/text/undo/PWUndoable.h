#pragma once

#include "text/undo/PWUndoObject.h"

#include <memory>

class PWUndoMgr;

/// Anything whose edits are recorded in an undo history. Without a manager every operation does nothing.
class PWUndoable {
public:
    virtual ~PWUndoable() = default;

    /// The history that records this object's edits; null when it keeps none.
    [[nodiscard]] virtual PWUndoMgr* GetUndoMgr() = 0;
    /// A new record for a step of the kind. Throws `std::runtime_error` for a kind that it does not know.
    [[nodiscard]] virtual std::unique_ptr<PWUndoObject> CreateUndoObject(UndoKind kind);

    /// Tells the open record of a change that is about to be made.
    void PrepareUndo(PrepareKind kind, const PWUndoData& data = {});
    void PrepareInsertionUndo(int offset, int length);
    void PrepareRemovalUndo(int begin, int end);
    /// For character and paragraph formats alike.
    void PrepareFormatUndo(int begin, int end);
    /// Gives the open record its action.
    void SetUndoAction(PWUndoObject::Action action);
};
