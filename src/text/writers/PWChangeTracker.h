#pragma once

#include <cstdint>

class PWWriterManager;

enum class TrackingState : std::uint8_t { Off = 0, On = 1, Paused = 2 };

/// Whether a document marks its changes, and by whom. A document is its texts' change tracker.
class PWChangeTracker {
public:
    virtual ~PWChangeTracker() = default;

    [[nodiscard]] virtual TrackingState GetTrackingState() const { return mState; }
    /// Switching tracking on lists the current writer, unless a session numbers the writers.
    virtual void SetTrackingState(TrackingState state);
    /// A text marks its changes only while tracking is on and its document can store who made them.
    [[nodiscard]] bool IsTracking() const { return KeepsWriterMarkup() && GetTrackingState() == TrackingState::On; }
    /// True pauses tracking; false ends one pause, and the last one restores the state. Pauses nest.
    void SuspendTracking(bool suspend);

    virtual void AcceptOrRejectAll(bool /*accept*/) {}
    [[nodiscard]] virtual PWWriterManager& GetWriterManager() = 0;
    [[nodiscard]] virtual const PWWriterManager& GetWriterManager() const = 0;

protected:
    [[nodiscard]] virtual bool IsInCollaborationSession() const { return false; }
    /// False for a document whose file has no place for a change's writer: its state is kept, but nothing is marked.
    [[nodiscard]] virtual bool KeepsWriterMarkup() const { return true; }

private:
    TrackingState mState = TrackingState::Off;
    TrackingState mSavedState = TrackingState::Off;
    int mSuspensions = 0;
};
