#pragma once

#include "textengine/Types.h"

namespace textengine {

/// In text units.
struct ScrollParams {
    /// The size of a step; 0 for an eighth of the visible width, and for the way to the next line.
    int horizontalUnit = 0;
    int verticalUnit = 0;
    /// How far beyond the document one may scroll.
    int horizontalExtra = 0;
    int verticalExtra = 0;
};

/// What scroll bars show.
struct ScrollValues {
    Point value{};
    Point maximum{};

    bool operator==(const ScrollValues&) const = default;
};

struct ScrollState {
    /// From 0 to the maximum.
    Point position{};
    /// What drawing subtracts: the position, unless the text's owner scrolls by moving the origin.
    Point offset{};
    /// Masks that positions are cut to; -1 allows every position.
    Point granularity{-1, -1};
    ScrollParams params;
    ScrollValues lastValues;
};

} // namespace textengine
