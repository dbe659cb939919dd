#include "core/scheduling/PWClock.h"

#include "core/PWImmortal.h"

#include <chrono>
#include <mutex>

namespace {

template <typename Clock>
PWTicks ReadTicks() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

struct ClockState {
    struct Driven {
        PWTicks now;
        PWTicks wall;
    };

    [[nodiscard]] PWTicks Now() const { return driven ? driven->now : ReadTicks<std::chrono::steady_clock>() - origin; }
    [[nodiscard]] PWTicks Wall() const { return driven ? driven->wall : ReadTicks<std::chrono::system_clock>(); }

    std::mutex mutex;
    PWTicks origin = ReadTicks<std::chrono::steady_clock>();
    std::optional<Driven> driven;
};

} // namespace

PWTicks PWClock::Now() {
    auto& state = pw::Immortal<ClockState>();
    const std::lock_guard lock(state.mutex);
    return state.Now();
}

bool PWClock::IsDriven() {
    auto& state = pw::Immortal<ClockState>();
    const std::lock_guard lock(state.mutex);
    return state.driven.has_value();
}

std::int64_t PWClock::WallSeconds() {
    auto& state = pw::Immortal<ClockState>();
    const std::lock_guard lock(state.mutex);
    return state.Wall() / kTicksPerSecond;
}

void PWClock::SetDriven(bool driven) {
    auto& state = pw::Immortal<ClockState>();
    const std::lock_guard lock(state.mutex);
    const ClockState::Driven present{state.Now(), state.Wall()};
    state.origin = ReadTicks<std::chrono::steady_clock>() - present.now;
    state.driven = driven ? std::optional(present) : std::nullopt;
}

void PWClock::Advance(PWTicks ticks) {
    auto& state = pw::Immortal<ClockState>();
    const std::lock_guard lock(state.mutex);
    if (state.driven) {
        state.driven->now += ticks;
        state.driven->wall += ticks;
    }
}

void PWClock::AdvanceWall(PWTicks ticks) {
    auto& state = pw::Immortal<ClockState>();
    const std::lock_guard lock(state.mutex);
    if (state.driven)
        state.driven->wall += ticks;
}
