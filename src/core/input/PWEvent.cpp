#include "core/input/PWEvent.h"

#include "core/scheduling/PWClock.h"

#include <atomic>

namespace {

// Atomic, because a text that is filled in the background still makes events for its listener.
constinit std::atomic<PWTicks> gLastInputTicks = 0;
constinit std::atomic<std::int64_t> gLastInputSeconds = 0;
constinit std::atomic<PWLastInputKind> gLastInputKind = PWLastInputKind::Plain;
/// How many NotInputScopes live on this thread: the main thread's replays say nothing of a background text's events.
constinit thread_local int gNotInputDepth = 0;

} // namespace

PWEvent::PWEvent() : PWEvent(false, false, false, GetCurrentTicks()) {}

PWEvent::PWEvent(bool control, bool alt, bool shift, std::int64_t ticks, std::string name, bool command)
    : mControl(control), mAlt(alt), mShift(shift), mCommand(command), mTicks(ticks), mName(std::move(name)) {
    RecordAsLastInput(PWLastInputKind::Plain);
}

void PWEvent::RecordAsLastInput(PWLastInputKind kind) const {
    if (gNotInputDepth > 0)
        return;
    gLastInputTicks = mTicks;
    gLastInputSeconds = PWClock::WallSeconds();
    gLastInputKind = kind;
}

PWEvent::NotInputScope::NotInputScope() {
    ++gNotInputDepth;
}

PWEvent::NotInputScope::~NotInputScope() {
    --gNotInputDepth;
}

std::int64_t PWEvent::GetCurrentTicks() {
    return PWClock::Now();
}

std::int64_t PWEvent::GetLastInputTicks() {
    return gLastInputTicks;
}

void PWEvent::SetLastInputTicks(std::int64_t ticks) {
    gLastInputTicks = ticks;
}

std::int64_t PWEvent::GetSecondsSinceLastInput() {
    return PWClock::WallSeconds() - gLastInputSeconds;
}

PWLastInputKind PWEvent::GetLastInputKind() {
    return gLastInputKind;
}
