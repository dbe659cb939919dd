#include "text/undo/PWEngineUndoAtom.h"

#include "text/PWStyledText.h"
#include "textengine/edit/Undo.h"

bool PWEngineUndoAtom::IsAtCaret(int offset) const {
    return textengine::GetUndoVerb(mRecord) == textengine::UndoVerb::Insert && !textengine::IsRedo(*mRecord) &&
           textengine::GetUndoRange(*mRecord).end == offset;
}

void PWEngineUndoAtom::ShiftCaret(int count) {
    textengine::ExtendUndo(*mRecord, count);
}

std::unique_ptr<PWUndoObject> PWEngineUndoAtom::Undo() {
    textengine::UndoRef reverse = textengine::PerformUndo(mText.EngineRef(), *mRecord, true);
    return reverse ? std::make_unique<PWEngineUndoAtom>(std::move(reverse), mText) : nullptr;
}
