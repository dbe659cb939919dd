#pragma once

#include "core/values/PWUUID.h"
#include "document/PWSplitViewState.h"
#include "text/undo/PWUndoObject.h"

#include <memory>
#include <string>

class PWDisplayBoard;
class PWUndoable;

/// Ties a step of text typed into a card to the card, so that undoing it later first brings back the board's
/// context: the pane it was typed in, and the views told of the text before and after it changes. The board is held
/// weakly: a closed board is never kept alive by its history.
struct PWItemTextUndoRecord {
    PWSplitViewState viewState;
    std::weak_ptr<PWDisplayBoard> board;
    PWUUID itemId;
    /// "Title", "Content": what the views are told changed.
    std::string attributeName;
};

/// Gives the step that the undoable is recording an action that holds the record.
void RecordItemTextUndo(PWItemTextUndoRecord record, PWUndoable& undoable);
[[nodiscard]] PWUndoObject::Action MakeItemTextUndoAction(PWItemTextUndoRecord record);
/// Throws `std::runtime_error` when the board or the card has gone, before any text changes. A window that is no
/// longer split brings back its first pane.
void UndoItemText(const PWItemTextUndoRecord& record, PWUndoObject& undoObject, PWUndoObject& inverse);
