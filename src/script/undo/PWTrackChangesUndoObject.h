#pragma once

#include "script/undo/PWPenwickEngineUndo.h"
#include "text/writers/PWChangeTracker.h"

/// A step that switches change tracking on or off, with whatever that did to the text.
class PWTrackChangesUndoObject : public PWPenwickEngineUndo {
public:
    PWTrackChangesUndoObject(UndoKind kind, PWSPText& text);

    std::unique_ptr<PWUndoObject> Undo() override;
    [[nodiscard]] bool IsEmpty() const override;

private:
    [[nodiscard]] TrackingState GetPresentState() const;

    TrackingState mState = GetPresentState();
};
