#pragma once

#include "core/color/PWColor.h"

#include <functional>
#include <optional>

class PWDisplayData;

/// Lets whoever answers a board's operations say how its items look: when writers collaborate, an item that another
/// writer holds cannot be selected and shows that writer's colour. Each callback may be empty.
struct PWDisplayDataDelegate {
    /// Whether the item can be selected; true without it.
    std::function<bool(const PWDisplayData&)> selectable;
    /// The colour of a card's frame; none leaves the card its own.
    std::function<std::optional<PWColor>(const PWDisplayData&)> frameColor;
    /// Whether a card draws its thick frame.
    std::function<bool(const PWDisplayData&)> held;
};
