#include "text/undo/PWUndoable.h"

#include "text/undo/PWUndoMgr.h"

#include <stdexcept>

std::unique_ptr<PWUndoObject> PWUndoable::CreateUndoObject(UndoKind kind) {
    if (kind != UndoKind::Plain)
        throw std::runtime_error("Undo object could not be created.");
    return std::make_unique<PWUndoObject>();
}

void PWUndoable::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    if (PWUndoMgr* manager = GetUndoMgr())
        manager->PrepareUndo(kind, data);
}

void PWUndoable::PrepareInsertionUndo(int offset, int length) {
    PrepareUndo(PrepareKind::InsertionOffset, offset);
    PrepareUndo(PrepareKind::InsertionLength, length);
    PrepareUndo(PrepareKind::Insertion);
}

void PWUndoable::PrepareRemovalUndo(int begin, int end) {
    PrepareUndo(PrepareKind::RemovalStart, begin);
    PrepareUndo(PrepareKind::RemovalEnd, end);
    PrepareUndo(PrepareKind::Removal);
}

void PWUndoable::PrepareFormatUndo(int begin, int end) {
    PrepareUndo(PrepareKind::FormatStart, begin);
    PrepareUndo(PrepareKind::FormatEnd, end);
    PrepareUndo(PrepareKind::FormatChange);
}

void PWUndoable::SetUndoAction(PWUndoObject::Action action) {
    if (PWUndoMgr* manager = GetUndoMgr())
        manager->SetOpenUndoAction(std::move(action));
}
