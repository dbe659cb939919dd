#pragma once

#include "textengine/Types.h"

#include <functional>
#include <span>
#include <string_view>

class PWFont;
class PWGraphics;

namespace textengine {

/// A rectangle whose edges need not lie on whole points.
struct FineRect {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

/// What a text is painted or printed on. Coordinates are points; the canvas applies the scale.
class Canvas {
public:
    virtual ~Canvas() = default;

    [[nodiscard]] virtual double GetScale() const = 0;
    virtual void SetScale(double scale) = 0;
    /// The part that can be painted at all; what lies outside need not be drawn.
    [[nodiscard]] virtual Rect GetClipBounds() const = 0;
    /// Paints with the clip narrowed to the rectangle.
    virtual void WithClip(const Rect& rect, const std::function<void()>& paint) = 0;

    virtual void FillRect(const FineRect& rect, Color color) = 0;
    /// Marks the rectangle as selected, leaving what is drawn there readable.
    virtual void Hilite(const FineRect& rect, bool active) = 0;
    /// Draws each character with its left edge at its entry of `lefts`, which has one for each unit.
    virtual void DrawGlyphs(const PWFont& font, Color color, std::u16string_view characters,
                            std::span<const double> lefts, double baseline) = 0;

    /// The graphics behind the canvas, if there are any.
    [[nodiscard]] virtual PWGraphics* GetGraphics() = 0;
};

[[nodiscard]] inline FineRect ToFineRect(const Rect& rect) {
    return {double(rect.top), double(rect.left), double(rect.bottom), double(rect.right)};
}

} // namespace textengine
