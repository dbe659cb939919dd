#pragma once

#include "core/PWAbstractSingleton.h"
#include "text/undo/UndoKind.h"

#include <memory>

class PWScript;
class PWUndoObject;

/// Makes what a script has of the boards, which live in a layer above it: its own Story Map and Beat Board, and
/// the records of the boards' undo steps. Start-up installs one; without it a script has no boards.
class PWScriptBoardFactory : public PWAbstractSingleton<PWScriptBoardFactory> {
public:
    virtual ~PWScriptBoardFactory() = default;

    /// Registers the script's two boards with it.
    virtual void MakeBoards(PWScript& script) = 0;
    /// Null for a kind that is not the boards'.
    [[nodiscard]] virtual std::unique_ptr<PWUndoObject> CreateUndoObject(UndoKind kind, PWScript& script) = 0;
};
