#pragma once

#include "script/boards/PWScriptBoardFactory.h"

/// Gives a script its Story Map and its Beat Board, and makes the records of the boards' undo steps.
class PWDisplayBoardFactory : public PWScriptBoardFactory {
public:
    void MakeBoards(PWScript& script) override;
    [[nodiscard]] std::unique_ptr<PWUndoObject> CreateUndoObject(UndoKind kind, PWScript& script) override;
};
