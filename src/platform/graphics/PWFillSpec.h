#pragma once

#include "core/color/PWColor.h"

/// The interior of a shape.
struct PWFillSpec {
    explicit PWFillSpec(const PWColor& color) : color(color) {}

    /// The fill for a shape that is only framed.
    [[nodiscard]] static PWFillSpec None() {
        PWFillSpec fill{PWColor()};
        fill.noFill = true;
        return fill;
    }

    PWColor color;
    bool noFill = false;
};
