#pragma once

#include "text/undo/PWUndoData.h"
#include "text/undo/UndoKind.h"

#include <functional>
#include <memory>
#include <string>

class PWUndoable;

/// One step of an undo history. Undoing a record yields the record that reverses it, so one operation serves
/// for undo and for redo. A plain record runs an action; subclasses remember what was announced to them.
class PWUndoObject {
public:
    /// Performs a step, and gives `inverse` the action that reverses it.
    using Action = std::function<void(PWUndoObject& self, PWUndoObject& inverse)>;

    explicit PWUndoObject(std::string name = {});
    PWUndoObject(const PWUndoObject&) = default;
    PWUndoObject& operator=(const PWUndoObject&) = default;
    virtual ~PWUndoObject() = default;

    /// Runs the action, if there is one.
    virtual void Perform(PWUndoObject& inverse);
    /// Performs the step. Returns the record that reverses it, or null when it cannot be reversed.
    virtual std::unique_ptr<PWUndoObject> Undo();
    /// The step's name in the Undo and Redo menu items.
    [[nodiscard]] virtual std::string GetName() const;
    virtual void SetAction(Action action);
    /// Hears of a change just before it is made, while this is the open record.
    virtual void PrepareUndo(PrepareKind kind, const PWUndoData& data);
    /// Whether there is nothing to undo. An empty record is dropped when its group closes.
    [[nodiscard]] virtual bool IsEmpty() const;
    /// Whether a new group may continue this step. A true answer means that it will.
    virtual bool Accepts(UndoKind kind, const PWUndoable* owner);
    /// The group that this record was open for has closed.
    virtual void DidCloseGroup() {}
    /// The record's own work, for subclasses that run it when no action is set.
    virtual void DoUndo(PWUndoObject& inverse);

protected:
    [[nodiscard]] bool HasAction() const { return static_cast<bool>(mAction); }

private:
    std::string mName;
    Action mAction;
};

/// A record that does nothing, as often as it is undone and redone.
class PWNullUndoObject : public PWUndoObject {
public:
    std::unique_ptr<PWUndoObject> Undo() override;
};

/// The base of the records of script-level objects: it knows its kind and who made it.
class PWScriptUndo : public PWUndoObject {
public:
    PWScriptUndo(UndoKind kind, PWUndoable* target) : mKind(kind), mTarget(target) {}

    [[nodiscard]] UndoKind GetKind() const { return mKind; }
    [[nodiscard]] PWUndoable* GetTarget() const { return mTarget; }

private:
    UndoKind mKind;
    PWUndoable* mTarget;
};
