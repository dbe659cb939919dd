#pragma once

/// Long work that is done one step at a time, driven by a PWIncrementalActionRunner.
/// Work that is cancelled or throws is left where it stands, without End: its destructor must tidy up.
class PWIncrementalActionTaker {
public:
    virtual ~PWIncrementalActionTaker() = default;

    virtual void Begin() {}
    [[nodiscard]] virtual int GetStepCount() = 0;
    virtual void End() = 0;

    /// Takes a step unless the work is done; true while steps remain. From within a step it does nothing.
    bool Step(int& progress);
    [[nodiscard]] bool IsDone() const { return mDone; }
    /// Marking the work as done ends it.
    void SetDone(bool done);

protected:
    /// Does one unit of work and advances `progress` to the number of steps done; false once finished.
    virtual bool DoStep(int& progress) = 0;

private:
    bool mDone = false;
    bool mStepping = false;
};
