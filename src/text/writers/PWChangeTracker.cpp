#include "text/writers/PWChangeTracker.h"

#include "text/writers/PWWriterManager.h"

void PWChangeTracker::SetTrackingState(TrackingState state) {
    mState = state;
    if (state == TrackingState::On && !IsInCollaborationSession())
        GetWriterManager().AddWriter(PWWriter::GetCurrentWriter());
}

void PWChangeTracker::SuspendTracking(bool suspend) {
    if (suspend) {
        if (mSuspensions++ == 0 || mState != TrackingState::Paused)
            mSavedState = mState;
        mState = TrackingState::Paused;
    } else if (mSuspensions > 0 && --mSuspensions == 0) {
        mState = mSavedState;
    }
}
