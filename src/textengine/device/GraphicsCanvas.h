#pragma once

#include "core/color/PWColor.h"
#include "textengine/device/Canvas.h"

#include <optional>

namespace textengine {

/// Paints on the platform's graphics, be they a window, a picture or a printer's page.
class GraphicsCanvas final : public Canvas {
public:
    /// Without a colour for the inactive hilite, the engine's own translucent grey marks it.
    explicit GraphicsCanvas(PWGraphics& graphics, std::optional<PWColor> inactiveHilite = std::nullopt)
        : mGraphics(graphics), mInactiveHilite(inactiveHilite) {}

    [[nodiscard]] double GetScale() const override;
    void SetScale(double scale) override;
    [[nodiscard]] Rect GetClipBounds() const override;
    void WithClip(const Rect& rect, const std::function<void()>& paint) override;
    void FillRect(const FineRect& rect, Color color) override;
    void Hilite(const FineRect& rect, bool active) override;
    void DrawGlyphs(const PWFont& font, Color color, std::u16string_view characters, std::span<const double> lefts,
                    double baseline) override;
    [[nodiscard]] PWGraphics* GetGraphics() override { return &mGraphics; }

private:
    PWGraphics& mGraphics;
    std::optional<PWColor> mInactiveHilite;
};

/// The translucent mark of an inactive hilite that shows on the ground: the engine's grey on a light ground, and on
/// a dark one, where that grey barely differs from the ground, a light grey that stands out as much.
[[nodiscard]] PWColor GetInactiveHiliteOn(const PWColor& ground);

/// What a translucent colour looks like painted over an opaque ground.
[[nodiscard]] PWColor CompositeOver(const PWColor& color, const PWColor& ground);

} // namespace textengine
