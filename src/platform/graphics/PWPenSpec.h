#pragma once

#include "core/color/PWColor.h"
#include "platform/graphics/GraphicsTypes.h"

enum class PWPenPattern { Solid = 0, Dotted = 1 };

/// The stroke of a shape. A pen without width or height draws no frame.
class PWPenSpec {
public:
    explicit PWPenSpec(const PWColor& color, PWPenPattern pattern = PWPenPattern::Solid)
        : PWPenSpec(1, 1, color, pattern) {}
    PWPenSpec(int width, int height, const PWColor& color, PWPenPattern pattern = PWPenPattern::Solid)
        : PWPenSpec(PWPoint(width, height), color, pattern) {}
    PWPenSpec(const PWPoint& size, const PWColor& color, PWPenPattern pattern = PWPenPattern::Solid)
        : mSize(size), mColor(color), mPattern(pattern) {}

    /// The pen for a shape that is only filled.
    [[nodiscard]] static PWPenSpec None() { return {0, 0, PWColor()}; }

    [[nodiscard]] PWPoint GetSize() const { return mSize; }
    [[nodiscard]] int GetWidth() const { return mSize.x; }
    [[nodiscard]] const PWColor& GetColor() const { return mColor; }
    [[nodiscard]] PWPenPattern GetPattern() const { return mPattern; }
    [[nodiscard]] bool IsVisible() const { return mSize.x > 0 && mSize.y > 0; }

    void SetSize(const PWPoint& size) { mSize = size; }
    void SetColor(const PWColor& color) { mColor = color; }

private:
    PWPoint mSize;
    PWColor mColor;
    PWPenPattern mPattern;
};
