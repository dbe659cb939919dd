#pragma once

#include "core/values/PWDateTime.h"
#include "script/notes/ScriptNoteTypes.h"
#include "text/undo/PWUndoObject.h"

#include <memory>

class PWScript;
class PWScriptNote;
class PWScriptNoteMgr;

/// The base of the undo records of notes. Each concerns one note, which it knows by its id.
class PWScriptNotePropertiesUndoObject : public PWScriptUndo {
public:
    /// Null for a kind that is not one of notes.
    [[nodiscard]] static std::unique_ptr<PWUndoObject> Create(UndoKind kind, PWScript& script);

    PWScriptNotePropertiesUndoObject(UndoKind kind, PWScript& script);

    [[nodiscard]] std::string GetName() const override;
    [[nodiscard]] bool IsEmpty() const override { return false; }

protected:
    [[nodiscard]] PWScript& GetScript() const { return mScript; }
    [[nodiscard]] PWScriptNoteMgr& GetNoteMgr() const;
    [[nodiscard]] int GetNoteId() const { return mNoteId; }
    void SetNoteId(int id) { mNoteId = id; }
    /// Null, and no range, when the note is gone.
    [[nodiscard]] std::shared_ptr<PWScriptNote> GetNote() const;
    [[nodiscard]] PWGenericRange<int> GetRunRange() const;

private:
    PWScript& mScript;
    int mNoteId = kNoNoteId;
};
