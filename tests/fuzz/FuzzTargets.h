#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// One way for outside bytes to get into the program.
struct FuzzTarget {
    std::string_view name;
    /// Reads the bytes, and works with the result as a writer would. Refusing them is fine; a throw is a fault.
    void (*read)(std::string_view bytes);
    /// Sound inputs to start from, made by the program itself so that they never go stale.
    std::vector<std::string> (*makeSeeds)();
};

/// They need a `FuzzEnvironment`.
[[nodiscard]] std::span<const FuzzTarget> GetFuzzTargets();
