#pragma once

#include <cstdint>
#include <optional>

/// Milliseconds on the program's clock.
using PWTicks = std::int64_t;

/// The one source of elapsed time: monotonic, counted from its first use. Any thread may read it.
class PWClock {
public:
    static constexpr int kTicksPerSecond = 1000;

    [[nodiscard]] static PWTicks Now();
    /// Wall-clock seconds since 1970.
    [[nodiscard]] static std::int64_t WallSeconds();

    /// Stops both clocks, after which only Advance() moves them, or lets them run on. Now() never goes back.
    static void SetDriven(bool driven);
    static void Advance(PWTicks ticks);
    /// Moves the driven wall clock alone, forward or back, as setting the system's time does or as a machine that
    /// sleeps sees it on waking. Nothing while the clocks run.
    static void AdvanceWall(PWTicks ticks);
    /// Whether only Advance() moves the clocks now.
    [[nodiscard]] static bool IsDriven();
};

/// When something is next due; empty for never.
using PWDeadline = std::optional<PWTicks>;

[[nodiscard]] constexpr PWDeadline Earliest(PWDeadline a, PWDeadline b) {
    return !a || (b && *b < *a) ? b : a;
}

[[nodiscard]] constexpr bool IsDue(PWDeadline deadline, PWTicks now) {
    return deadline && *deadline <= now;
}

/// The first time after `now` that lies whole periods from `due`: runs that were missed are not made up for.
[[nodiscard]] constexpr PWTicks NextDue(PWTicks due, PWTicks period, PWTicks now) {
    return due + ((now - due) / period + 1) * period;
}
