#include "text/undo/PWUndoObject.h"

PWUndoObject::PWUndoObject(std::string name) : mName(std::move(name)) {}

void PWUndoObject::Perform(PWUndoObject& inverse) {
    if (mAction)
        mAction(*this, inverse);
}

std::unique_ptr<PWUndoObject> PWUndoObject::Undo() {
    auto inverse = std::make_unique<PWUndoObject>(GetName());
    Perform(*inverse);
    return inverse;
}

std::string PWUndoObject::GetName() const {
    return mName;
}

void PWUndoObject::SetAction(Action action) {
    mAction = std::move(action);
}

void PWUndoObject::PrepareUndo(PrepareKind, const PWUndoData&) {}

bool PWUndoObject::IsEmpty() const {
    return !mAction;
}

bool PWUndoObject::Accepts(UndoKind, const PWUndoable*) {
    return false;
}

void PWUndoObject::DoUndo(PWUndoObject& inverse) {
    Perform(inverse);
}

std::unique_ptr<PWUndoObject> PWNullUndoObject::Undo() {
    return std::make_unique<PWNullUndoObject>();
}
