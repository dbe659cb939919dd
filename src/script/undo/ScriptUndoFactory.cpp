#include "script/undo/ScriptUndoFactory.h"

#include "script/notes/PWScriptNotePropertiesUndoObject.h"
#include "script/tags/PWTagsUndo.h"

std::unique_ptr<PWUndoObject> CreateScriptUndoObject(UndoKind kind, PWScript& script) {
    if (PWTagsUndo::IsTagUndoKind(kind))
        return std::make_unique<PWTagsUndo>(kind, script);
    return PWScriptNotePropertiesUndoObject::Create(kind, script);
}
