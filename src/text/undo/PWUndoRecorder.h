#pragma once

#include "text/undo/PWUndoMgrDelegate.h"
#include "text/undo/PWUndoable.h"

#include <memory>
#include <string>

/// Groups the changes made during its life into one undo step. With `append` they join the newest step.
class PWUndoRecorder {
public:
    PWUndoRecorder(PWUndoable& undoable, UndoKind kind, bool append = false);
    /// Opens a plain record with the name.
    PWUndoRecorder(PWUndoable& undoable, const std::string& name, bool append = false);
    /// Opens the given record, unless another is open or takes the group.
    PWUndoRecorder(PWUndoable& undoable, std::unique_ptr<PWUndoObject> record, bool append = false);
    PWUndoRecorder(const PWUndoRecorder&) = delete;
    PWUndoRecorder& operator=(const PWUndoRecorder&) = delete;
    ~PWUndoRecorder();

private:
    PWUndoable& mUndoable;
};

/// Nothing is recorded in a history during its life, not even into a group that is already open.
class PWUndoSuspender {
public:
    /// The manager may be null.
    explicit PWUndoSuspender(PWUndoMgr* manager);
    PWUndoSuspender(const PWUndoSuspender&) = delete;
    PWUndoSuspender& operator=(const PWUndoSuspender&) = delete;
    ~PWUndoSuspender();

private:
    PWUndoMgr* mManager;
    PWDisabledUndoMgrDelegate mDelegate;
    std::shared_ptr<PWUndoObject> mSetAside;
};
