#include "navigator/qt/PXNavScriptNoteController.h"

PXNavScriptNoteController::PXNavScriptNoteController(ButtonState insertState, ButtonState deleteState)
    : mInsertState(std::move(insertState)), mDeleteState(std::move(deleteState)) {
    StartObserving();
}

PXNavScriptNoteController::~PXNavScriptNoteController() {
    StopObserving();
}

void PXNavScriptNoteController::SetInsertScriptNoteButtonState(bool enabled) {
    if (mInsertState)
        mInsertState(enabled);
}

void PXNavScriptNoteController::SetDeleteScriptNoteButtonState(bool enabled) {
    if (mDeleteState)
        mDeleteState(enabled);
}
