#pragma once

#include "script/tags/TagTypes.h"
#include "text/undo/PWUndoObject.h"

#include <vector>

class PWScript;

/// One undo step of a script's tags: the changes that its tag manager announced, undone from the last to the first.
class PWTagsUndo : public PWScriptUndo {
public:
    PWTagsUndo(UndoKind kind, PWScript& script);

    /// Whether a step of that kind is one of these.
    [[nodiscard]] static bool IsTagUndoKind(UndoKind kind);
    /// Whether the change is to the manager's tables or an alternate line's marks, which the record of a text's edit
    /// passes on to one of these.
    [[nodiscard]] static bool IsTableChange(PrepareKind kind);

    std::unique_ptr<PWUndoObject> Undo() override;
    [[nodiscard]] std::string GetName() const override;
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    [[nodiscard]] bool IsEmpty() const override { return false; }

    /// One change, as it was announced.
    struct Atom {
        PrepareKind kind;
        PWUndoData data;
    };

private:
    PWScript& mScript;
    std::vector<Atom> mAtoms;
};
