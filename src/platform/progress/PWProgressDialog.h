#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/messaging/PWProgressInterface.h"

#include <string>

/// A window that follows long work on the UI thread, and the progress notifications, until it is destroyed.
/// The work lets it breathe whenever it reports progress or asks about cancelling.
class PWBaseProgressDialog : public PWProgressInterface {
public:
    /// The line above the bar.
    virtual void SetText(const std::string& text) = 0;
    /// Whether the user has pressed Cancel, now or earlier. It is for the work to stop and destroy the dialog.
    [[nodiscard]] bool CheckCancel();

    void SetProgressText(const std::string& text) override { SetText(text); }

protected:
    /// Handles the events that are waiting, and waits for none.
    virtual void Pump() = 0;
    void MarkCancelled() { mCancelled = true; }

private:
    bool mCancelled = false;
};

/// Progress through a known number of steps.
class PWProgressDialog : public PWBaseProgressDialog {
public:
    /// Starts again at the minimum. The bar of an empty range stays at 0.
    void SetRange(int minimum, int maximum);
    void SetPosition(int position);
    void Increment(int delta) { SetPosition(mPosition + delta); }
    /// Sets the bar directly, from 0 to 100.
    virtual void SetPercent(int percent) = 0;

    void StartProgress(const PWGenericRange<int>& range) override { SetRange(range.GetStart(), range.GetEnd()); }
    void IncrementProgress(int step) override { Increment(step); }
    void SetProgressPosition(int percent) override { SetPercent(percent); }

private:
    int mMinimum = 0;
    int mMaximum = 0;
    int mPosition = 0;
};

/// Progress of work that cannot count its steps.
class PWIndeterminateProgressDlg : public PWBaseProgressDialog {
public:
    /// Blocks the other windows and handles events until EndModal or Cancel, if the dialog was made able to.
    virtual void RunModal() = 0;
    virtual void EndModal() = 0;

    void StartProgress(const PWGenericRange<int>&) override {}
    void IncrementProgress(int) override { Pump(); }
    void SetProgressPosition(int) override {}
};
