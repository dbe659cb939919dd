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
};

/// When something is next due; empty for never.
using PWDeadline = std::optional<PWTicks>;

[[nodiscard]] constexpr PWDeadline Earliest(PWDeadline a, PWDeadline b) {
    return !a || (b && *b < *a) ? b : a;
}
