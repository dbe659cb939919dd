#include "script/undo/PWTrackChangesUndoObject.h"

#include "script/text/PWSPText.h"

PWTrackChangesUndoObject::PWTrackChangesUndoObject(UndoKind kind, PWSPText& text) : PWPenwickEngineUndo(kind, text) {}

TrackingState PWTrackChangesUndoObject::GetPresentState() const {
    const PWChangeTracker* tracker = GetText().GetChangeTracker();
    return tracker ? tracker->GetTrackingState() : TrackingState::Off;
}

bool PWTrackChangesUndoObject::IsEmpty() const {
    return mState == GetPresentState() && PWPenwickEngineUndo::IsEmpty();
}

std::unique_ptr<PWUndoObject> PWTrackChangesUndoObject::Undo() {
    std::unique_ptr<PWUndoObject> inverse = PWPenwickEngineUndo::Undo();
    if (PWChangeTracker* tracker = GetText().GetChangeTracker())
        tracker->SetTrackingState(mState);
    return inverse;
}
