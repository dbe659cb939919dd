#include "textengine/device/GraphicsCanvas.h"

#include "core/color/PWColor.h"
#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "textengine/device/Device.h"

#include <algorithm>
#include <cmath>

namespace textengine {
namespace {

/// Translucent, so that they suit light and dark pages alike.
constexpr PWColor kActiveHilite(0x2F2F, 0x8080, 0xEDED, 0.3);
constexpr PWColor kInactiveHilite(0x8080, 0x8080, 0x8080, 0.25);
/// The engine's grey stands out from white by 1.33 to 1; where it stands out less, as on a dark card, it barely shows.
constexpr double kLeastInactiveContrast = 1.3;
/// Where the grey does not do, the mark is white or black, whichever the ground is further from, with the least
/// opacity that stands out this far: clearly, and still fainter than the text.
constexpr double kSubstituteContrast = 1.5;
constexpr double kSubstituteLeastAlpha = 0.1;
constexpr double kSubstituteAlphaStep = 0.05;

/// The engine keeps a byte of colour as that byte followed by 0xFF, which the graphics would take for a shade
/// lighter than the colour it stands for: a page of the card's colour showed as a rectangle on the card.
PWColor ToColor(Color color) {
    return PWColor::FromColorRef(ColorToRGB(color));
}

PWRectF ToRect(const FineRect& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

PWColor CompositeOver(const PWColor& color, const PWColor& ground) {
    const double alpha = color.GetAlpha();
    const auto mix = [alpha](int over, int under) {
        return static_cast<int>(std::lround(alpha * over + (1 - alpha) * under));
    };
    return {mix(color.GetRed(), ground.GetRed()), mix(color.GetGreen(), ground.GetGreen()),
            mix(color.GetBlue(), ground.GetBlue())};
}

PWColor GetInactiveHiliteOn(const PWColor& ground) {
    using PWColorUtils::GetContrastRatio;
    const PWColor opaque = ground.WithAlpha(1.0);
    if (GetContrastRatio(CompositeOver(kInactiveHilite, opaque), opaque) >= kLeastInactiveContrast)
        return kInactiveHilite;
    const PWColor& pole = GetContrastRatio(PWColor::kWhite, opaque) > GetContrastRatio(PWColor::kBlack, opaque)
                              ? PWColor::kWhite
                              : PWColor::kBlack;
    PWColor mark = pole.WithAlpha(kSubstituteLeastAlpha);
    while (mark.GetAlpha() < 1 && GetContrastRatio(CompositeOver(mark, opaque), opaque) < kSubstituteContrast)
        mark.SetAlpha(std::min(1.0, mark.GetAlpha() + kSubstituteAlphaStep));
    return mark;
}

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
    mGraphics.FillRectF(ToRect(rect), active ? kActiveHilite : mInactiveHilite.value_or(kInactiveHilite));
}

void GraphicsCanvas::DrawGlyphs(const PWFont& font, Color color, std::u16string_view characters,
                                std::span<const double> lefts, double baseline) {
    mGraphics.DrawRun(font, characters, lefts, {0, baseline}, ToColor(color));
}

} // namespace textengine
