#pragma once

#include "core/async/MainLoop.h"
#include "core/scheduling/PWClock.h"

#include <semaphore>

/// Stands in for the event loop for as long as it lives: the clock stops, an idle period begins, and timers,
/// idle work and items posted to the UI thread run only inside Advance(). Their exceptions reach the test.
class DrivenScheduler final : public pw::async::MainLoop {
public:
    DrivenScheduler();
    ~DrivenScheduler() override;

    /// Lets that many idle milliseconds pass, running everything at the moment when it falls due.
    void Advance(PWTicks ticks = 0);
    /// The user does something: a new idle period begins.
    void NoteInput();
    /// Whether a real loop could now sleep until the next input.
    [[nodiscard]] bool IsAsleep() const;

    void PumpMessage() override;
    void RunIdleWork() override;

private:
    void Wake() override { mPosted.release(); }

    std::counting_semaphore<> mPosted{0};
};
