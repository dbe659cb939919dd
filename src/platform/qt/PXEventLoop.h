#pragma once

#include "core/async/MainLoop.h"
#include "core/scheduling/PWClock.h"

#include <QObject>
#include <QTimer>

/// Ties the scheduler and pw::async to Qt's event loop for as long as it lives. It is made on the UI thread, after
/// the application object. One timer wakes the loop for whatever is due next; with nothing due it sleeps.
///
/// Timers and posted items run in any loop. Idle work runs only when the outermost loop is about to wait: never under
/// a modal dialog or a progress display, where an operation on a document may be half done.
/// Exceptions from all three go to pw::ReportUnhandledException().
class PXEventLoop final : public QObject, public pw::async::MainLoop {
public:
    PXEventLoop();
    ~PXEventLoop() override;

    void PumpMessage() override;
    void RunIdleWork() override;

private:
    void Wake() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    [[nodiscard]] bool MayIdle() const;
    void WakeAt(PWDeadline deadline);

    QTimer mTimer;
    PWDeadline mTimerDeadline;
    bool mIdleHeld = false;
};
