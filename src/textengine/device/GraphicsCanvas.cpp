#include "textengine/device/GraphicsCanvas.h"

#include "core/color/PWColor.h"
#include "platform/graphics/PWGraphics.h"
#include "textengine/device/Device.h"

namespace textengine {
namespace {

/// Translucent, so that they suit light and dark pages alike.
constexpr PWColor kActiveHilite(0x2F2F, 0x8080, 0xEDED, 0.3);
constexpr PWColor kInactiveHilite(0x8080, 0x8080, 0x8080, 0.25);

/// The engine keeps a byte of colour as that byte followed by 0xFF, which the graphics would take for a shade
/// lighter than the colour it stands for: a page of the card's colour showed as a rectangle on the card.
PWColor ToColor(Color color) {
    return PWColor::FromColorRef(ColorToRGB(color));
}

PWRectF ToRect(const FineRect& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

double GraphicsCanvas::GetScale() const {
    return mGraphics.GetScale();
}

void GraphicsCanvas::SetScale(double scale) {
    mGraphics.SetScale(scale);
}

Rect GraphicsCanvas::GetClipBounds() const {
    const PWRect clip = mGraphics.GetClipRect();
    return {clip.GetTop(), clip.GetLeft(), clip.GetBottom(), clip.GetRight()};
}

void GraphicsCanvas::WithClip(const Rect& rect, const std::function<void()>& paint) {
    const PWGraphics::StateScope state(mGraphics);
    mGraphics.ClipTo(ToRect(ToFineRect(rect)));
    paint();
}

void GraphicsCanvas::FillRect(const FineRect& rect, Color color) {
    mGraphics.FillRectF(ToRect(rect), ToColor(color));
}

void GraphicsCanvas::Hilite(const FineRect& rect, bool active) {
    mGraphics.FillRectF(ToRect(rect), active ? kActiveHilite : kInactiveHilite);
}

void GraphicsCanvas::DrawGlyphs(const PWFont& font, Color color, std::u16string_view characters,
                                std::span<const double> lefts, double baseline) {
    mGraphics.DrawRun(font, characters, lefts, {0, baseline}, ToColor(color));
}

} // namespace textengine
