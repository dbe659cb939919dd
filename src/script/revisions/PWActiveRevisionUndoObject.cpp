#include "script/revisions/PWActiveRevisionUndoObject.h"

#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPText.h"

PWActiveRevisionUndoObject::PWActiveRevisionUndoObject(PWSPText& text)
    : PWPenwickEngineUndo(UndoKind::ActiveRevision, text),
      mActiveIndex(text.GetRevisionMgr().GetActiveRevisionIndex()) {}

std::unique_ptr<PWUndoObject> PWActiveRevisionUndoObject::Undo() {
    std::unique_ptr<PWUndoObject> inverse = PWPenwickEngineUndo::Undo();
    GetScriptText().GetRevisionMgr().SetActiveRevision(mActiveIndex);
    GetScriptText().ReapplyCaret();
    return inverse;
}

void PWActiveRevisionUndoObject::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    if (kind == ToPrepareKind(UndoKind::ActiveRevision))
        mActiveIndex = data.AsInt();
    else
        PWPenwickEngineUndo::PrepareUndo(kind, data);
}
