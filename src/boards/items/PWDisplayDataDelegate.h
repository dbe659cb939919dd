#pragma once

#include "core/color/PWColor.h"

#include <functional>

class PWDisplayData;

/// Lets whoever answers a board's operations say how its items look: when writers collaborate, an item that another
/// writer holds cannot be selected and shows that writer's colour. Each callback may be empty.
struct PWDisplayDataDelegate {
    /// Whether the item can be selected; true without it.
    std::function<bool(const PWDisplayData&)> selectable;
    /// The colour of a card's frame.
    std::function<PWColor(const PWDisplayData&)> frameColor;
    /// Whether a card draws its thick frame.
    std::function<bool(const PWDisplayData&)> held;
};
