#include "tests/core/support/DrivenScheduler.h"

#include "core/input/PWEvent.h"
#include "core/scheduling/PWScheduler.h"

#include <algorithm>

namespace {

PWDeadline NextDeadline() {
    return Earliest(PWScheduler::Get().GetTimerDeadline(), PWScheduler::Get().GetIdleDeadline());
}

} // namespace

DrivenScheduler::DrivenScheduler() {
    PWClock::SetDriven(true);
    NoteInput();
    Open();
}

DrivenScheduler::~DrivenScheduler() {
    Close();
    PWClock::SetDriven(false);
}

void DrivenScheduler::Advance(PWTicks ticks) {
    const PWTicks end = PWClock::Now() + ticks;
    RunPostedItems();
    for (PWDeadline next = NextDeadline(); IsDue(next, end); next = NextDeadline()) {
        PWClock::Advance(std::max<PWTicks>(*next - PWClock::Now(), 0));
        PWScheduler::Get().RunTimers();
        RunIdleWork();
        RunPostedItems();
    }
    PWClock::Advance(std::max<PWTicks>(end - PWClock::Now(), 0));
}

void DrivenScheduler::NoteInput() {
    PWEvent::SetLastInputTicks(PWClock::Now());
    PWScheduler::Get().ResetIdleInvokers();
}

bool DrivenScheduler::IsAsleep() const {
    return !NextDeadline();
}

void DrivenScheduler::PumpMessage() {
    mPosted.acquire();
    RunPostedItems();
}

void DrivenScheduler::RunIdleWork() {
    if (IsDue(PWScheduler::Get().GetIdleDeadline(), PWClock::Now()))
        PWScheduler::Get().RunIdleInvokers();
}
