#pragma once

#include "text/undo/PWUndoMgrDelegate.h"
#include "text/undo/PWUndoObject.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PWUndoable;

namespace notifications {
inline constexpr std::string_view kUndoRedoChanged = "Undo Redo Changed";
} // namespace notifications

enum class UndoState : std::uint8_t { Idle = 0, Undoing = 1, Redoing = 2 };

/// One undo history. An edit opens a group (see `PWUndoRecorder`), announces its changes to the open record, and
/// closes the group, which pushes the record. Groups nest, and only the outermost makes a step.
/// No group opens while a step is being undone or redone.
class PWUndoMgr {
public:
    PWUndoMgr() = default;
    PWUndoMgr(const PWUndoMgr&) = delete;
    PWUndoMgr& operator=(const PWUndoMgr&) = delete;
    virtual ~PWUndoMgr() = default;

    // Recording. Every open is matched by one `EndUndo`, whether or not it opened anything.
    // With `append` the group joins the newest step, and records nothing when there is none.

    /// Opens a group on the given record, else on a plain one with the name, else on one that the owner makes.
    void OpenUndoObject(std::unique_ptr<PWUndoObject> given, UndoKind kind, const std::string& name, bool append,
                        PWUndoable* owner);
    void BeginUndo(UndoKind kind, bool append, PWUndoable* owner);
    void OpenNamedUndoObject(const std::string& name, bool append, PWUndoable* owner);
    void OpenGivenUndoObject(std::unique_ptr<PWUndoObject> given, bool append, PWUndoable* owner);
    void EndUndo(PWUndoable* owner);
    /// Makes what the open group has recorded so far a step of its own, as its close would. The group's brackets stay
    /// open and close as before, but what is recorded inside them from now on goes into steps of its own, so that an
    /// edit made on behalf of a key (a macro, say) is not taken back together with the typing around it.
    void CloseOpenStep(PWUndoable* owner);

    void PrepareUndo(PrepareKind kind, const PWUndoData& data = {});
    void SetOpenUndoAction(PWUndoObject::Action action);
    [[nodiscard]] PWUndoObject* GetOpenUndoObject() const { return mOpen.get(); }
    [[nodiscard]] bool HasOpenUndoObject() const { return mOpen != nullptr; }
    /// Replaces the open record and returns the former one, which is how recording is set aside for a while.
    std::shared_ptr<PWUndoObject> SetOpenUndoObject(std::shared_ptr<PWUndoObject> record);
    /// Pushes a finished record as the newest step.
    void AddUndoObject(std::shared_ptr<PWUndoObject> record);

    // Undoing. A step that fails leaves the rest of the history meaningless: it is cleared and the user is told.

    void Undo();
    void Redo();
    [[nodiscard]] bool CanUndo() const { return !mUndoStack.empty(); }
    [[nodiscard]] bool CanRedo() const { return !mRedoStack.empty(); }
    [[nodiscard]] int GetUndoCount() const { return static_cast<int>(mUndoStack.size()); }
    [[nodiscard]] int GetRedoCount() const { return static_cast<int>(mRedoStack.size()); }
    [[nodiscard]] PWUndoObject* GetTopUndoObject() const;
    [[nodiscard]] PWUndoObject* GetTopRedoObject() const;
    /// The record that is being undone or redone; null while idle.
    [[nodiscard]] PWUndoObject* GetRunningUndoObject() const { return mRunning.get(); }
    /// Empty when there is no step.
    [[nodiscard]] std::string GetUndoMenuText() const;
    [[nodiscard]] std::string GetRedoMenuText() const;
    [[nodiscard]] UndoState GetState() const { return mState; }

    /// Empties both stacks; an open group stays open.
    void Clear();
    void ClearUndoStack() { mUndoStack.clear(); }
    void ClearRedoStack() { mRedoStack.clear(); }
    void PopUndoObject();
    void PopRedoObject();
    /// The most steps that a stack keeps; 0 for no limit.
    void SetLimit(int limit);

    /// The caller keeps the delegate alive until it is popped. Null is ignored.
    void PushDelegate(PWUndoMgrDelegate* delegate);
    /// Never removes the default delegate.
    void PopDelegate();
    [[nodiscard]] PWUndoMgrDelegate* GetDelegate();

private:
    using Stack = std::deque<std::shared_ptr<PWUndoObject>>;

    /// What an open achieved, and so what its close has to do.
    enum class Bracket : std::uint8_t { Refused, Nested, Outermost };

    Bracket Open(std::unique_ptr<PWUndoObject> given, UndoKind kind, const std::string& name, bool append,
                 PWUndoable* owner);
    void FinishStep(std::shared_ptr<PWUndoObject> record, bool consent, PWUndoable* owner);
    void PushUndoObject(Stack& stack, std::shared_ptr<PWUndoObject> record) const;
    void Trim(Stack& stack) const;
    void RunNewestStep(Stack& from, Stack& to, UndoState state, PWUndoMgrDelegate& delegate);
    void ReportFailure(const std::string& reason);

    Stack mUndoStack;
    Stack mRedoStack;
    std::size_t mLimit = 0;
    UndoState mState = UndoState::Idle;
    std::shared_ptr<PWUndoObject> mOpen;
    std::shared_ptr<PWUndoObject> mRunning;
    std::vector<Bracket> mBrackets;
    PWUndoMgrDelegate mDefaultDelegate;
    std::vector<PWUndoMgrDelegate*> mDelegates;
};
