#pragma once

#include <chrono>

/// A moment in UTC. PWStringUtils reads and writes its text forms.
using PWDateTime = std::chrono::sys_time<std::chrono::microseconds>;

/// Stands where there is no date; it sorts before every real one.
inline constexpr PWDateTime kNotADateTime = PWDateTime::min();

/// The present, to the second.
[[nodiscard]] inline PWDateTime GetCurrentDateTime() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}
