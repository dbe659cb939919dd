#include "text/undo/PWUndoRecorder.h"

#include "text/undo/PWUndoMgr.h"

PWUndoRecorder::PWUndoRecorder(PWUndoable& undoable, UndoKind kind, bool append) : mUndoable(undoable) {
    if (PWUndoMgr* manager = undoable.GetUndoMgr())
        manager->BeginUndo(kind, append, &undoable);
}

PWUndoRecorder::PWUndoRecorder(PWUndoable& undoable, const std::string& name, bool append) : mUndoable(undoable) {
    if (PWUndoMgr* manager = undoable.GetUndoMgr())
        manager->OpenNamedUndoObject(name, append, &undoable);
}

PWUndoRecorder::PWUndoRecorder(PWUndoable& undoable, std::unique_ptr<PWUndoObject> record, bool append)
    : mUndoable(undoable) {
    if (PWUndoMgr* manager = undoable.GetUndoMgr())
        manager->OpenGivenUndoObject(std::move(record), append, &undoable);
}

PWUndoRecorder::~PWUndoRecorder() {
    if (PWUndoMgr* manager = mUndoable.GetUndoMgr())
        manager->EndUndo(&mUndoable);
}

PWUndoSuspender::PWUndoSuspender(PWUndoMgr* manager) : mManager(manager) {
    if (!mManager)
        return;
    mManager->PushDelegate(&mDelegate);
    mSetAside = mManager->SetOpenUndoObject(nullptr);
}

PWUndoSuspender::~PWUndoSuspender() {
    if (!mManager)
        return;
    mManager->SetOpenUndoObject(std::move(mSetAside));
    mManager->PopDelegate();
}
