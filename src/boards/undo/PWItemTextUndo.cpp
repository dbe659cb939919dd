#include "boards/undo/PWItemTextUndo.h"

#include "boards/board/PWDisplayBoard.h"
#include "panes/windows/PWDisplayMgr.h"
#include "panes/windows/PWSplitView.h"
#include "text/undo/PWUndoRecorder.h"

#include <stdexcept>

namespace {

constexpr int kFirstPanel = 1;

/// The pane that the text was typed in, made active again.
void BringBackPane(const PWSplitViewState& state) {
    PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    PWSplitView* split = displays ? displays->GetActiveSplitView() : nullptr;
    if (!split)
        return;
    PWView* pane = state.activePanel == kFirstPanel ? split->GetFirstPane() : split->GetOtherPane();
    // A window that has been joined since shows the text in its first pane: undoing there loses nothing.
    if (!pane)
        pane = split->GetFirstPane();
    if (!pane)
        throw std::runtime_error("Unexpected split state.");
    split->ActivatePane(pane);
}

} // namespace

void RecordItemTextUndo(PWItemTextUndoRecord record, PWUndoable& undoable) {
    const PWUndoRecorder step(undoable, UndoKind::Any);
    undoable.SetUndoAction(MakeItemTextUndoAction(std::move(record)));
}

PWUndoObject::Action MakeItemTextUndoAction(PWItemTextUndoRecord record) {
    return [record = std::move(record)](PWUndoObject& self, PWUndoObject& inverse) { UndoItemText(record, self, inverse); };
}

void UndoItemText(const PWItemTextUndoRecord& record, PWUndoObject& undoObject, PWUndoObject& inverse) {
    const auto board = record.board.lock();
    if (!board)
        throw std::runtime_error("Attempting undo on a board that does not exist.");
    if (!board->GetItem(record.itemId))
        throw std::runtime_error("Attempting undo on a item that does not exist.");
    BringBackPane(record.viewState);
    // The step that reverses this one is tied to the card in the same way.
    inverse.SetAction(MakeItemTextUndoAction(record));
    board->NotifyItemTextWillChange(record.itemId, record.attributeName);
    undoObject.DoUndo(inverse);
    board->NotifyItemTextChanged(record.itemId, record.attributeName);
}
