#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <memory>

class PWColor;
class PWGraphics;

/// A bitmap of a fixed size into which a view draws one rectangle at a time, zoomed by a scale, before it copies the
/// rectangle onto the window at once, so that nothing flickers.
class PWOffscreenDrawer {
public:
    /// The bitmap is null, and nothing is drawn, when it cannot be had.
    PWOffscreenDrawer(double scale, const PWPoint& size);
    ~PWOffscreenDrawer();

    /// Clips to the rectangle, cut to the bitmap, and clears a little more than it in the colour. Null without a
    /// bitmap.
    PWGraphics* BeginDraw(const PWRect& rect, const PWColor& color);
    /// At the same place on the target.
    void CopyTo(PWGraphics& target, const PWRect& rect) const;

    [[nodiscard]] const PWRect& GetArea() const { return mArea; }
    [[nodiscard]] PWGraphics* GetGraphics() const { return mGraphics.get(); }

private:
    /// How far the clearing reaches past the rectangle, to cover what antialiasing spills over its edges.
    static constexpr int kSpill = 5;

    PWRect mArea;
    std::unique_ptr<PWGraphics> mGraphics;
    double mScale;
    PWPoint mSize;
};
