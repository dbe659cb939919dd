#include "platform/progress/PWIncrementalActionTaker.h"

#include "core/PWScopedHandler.h"

bool PWIncrementalActionTaker::Step(int& progress) {
    if (mDone)
        return false;
    if (mStepping)
        return true;
    mStepping = true;
    const PWScopedHandler leave([this] { mStepping = false; });
    return DoStep(progress);
}

void PWIncrementalActionTaker::SetDone(bool done) {
    mDone = done;
    if (done)
        End();
}
