#pragma once

#include "textengine/device/Canvas.h"

namespace textengine {

/// Paints on the platform's graphics, be they a window, a picture or a printer's page.
class GraphicsCanvas final : public Canvas {
public:
    explicit GraphicsCanvas(PWGraphics& graphics) : mGraphics(graphics) {}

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
};

} // namespace textengine
