#include "panes/ruler/PWRulerContext.h"

#include "core/PWCoreUtils.h"
#include "core/styles/PWFontSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/themes/PWThemes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEdgeInches = 0.5;
constexpr int kSnapsPerInch = 16;
constexpr int kDivisionsPerInch = 8;
constexpr int kAboveBand = 5;
constexpr int kBelowBand = 6;
constexpr int kHalfInchInset = 3;
constexpr int kEighthInset = 5;
constexpr int kLabelSize = 10;
constexpr int kGapWidth = 3;

PWColor ThemeColor(std::string_view key) {
    return PWThemes::GetInstance().GetColor(key);
}

} // namespace

int PWRulerContext::Pixels(int length) {
    return static_cast<int>(std::lround(PWCoreUtils::AdjustToDeviceDPI(length)));
}

int PWRulerContext::InchesToPixels(double inches) const {
    return PWCoreUtils::Round(inches * mPixelsPerInch);
}

double PWRulerContext::Snap(int x) const {
    return static_cast<double>(PWCoreUtils::Round(PixelsToInches(x) * kSnapsPerInch)) / kSnapsPerInch;
}

double PWRulerContext::ClampToPage(double inches) const {
    return std::max(kEdgeInches, std::min(inches, PixelsToInches(mPageWidth) - kEdgeInches));
}

PWRect PWRulerContext::GetBand(int left, int right) const {
    return PWRect(left, mBounds.y + Pixels(kAboveBand), right, mBounds.GetBottom() - Pixels(kBelowBand));
}

PWRect PWRulerContext::GetScaleBand() const {
    return GetBand(InchesToPixels(kEdgeInches), mPageWidth);
}

PWRect PWRulerContext::GetLeftMarginArea() const {
    return GetBand(0, InchesToPixels(kEdgeInches));
}

PWRect PWRulerContext::GetRightMarginArea() const {
    return GetBand(mPageWidth - InchesToPixels(kEdgeInches), mPageWidth);
}

void PWRulerContext::DrawScale(PWGraphics& graphics) const {
    const PWRect left = GetLeftMarginArea();
    const PWRect right = GetRightMarginArea();
    graphics.FillRect(GetScaleBand(), ThemeColor(themes::kPageColor));
    for (const PWRect& area : {left, right})
        graphics.FillRect(area, ThemeColor(themes::kRulerOutlineColor));
    for (const int edge : {left.GetRight(), right.x})
        graphics.FillRect(GetBand(edge - 1, edge - 1 + kGapWidth), ThemeColor(themes::kRulerBkgColor));

    for (int eighths = 1;; ++eighths) {
        const int x = InchesToPixels(static_cast<double>(eighths) / kDivisionsPerInch);
        if (x >= mPageWidth)
            break;
        if (std::abs(x - left.GetRight()) > 1 && std::abs(x - right.x) > 1)
            DrawDivision(graphics, eighths);
    }
}

void PWRulerContext::DrawDivision(PWGraphics& graphics, int eighths) const {
    const int x = InchesToPixels(static_cast<double>(eighths) / kDivisionsPerInch);
    const PWColor color = ThemeColor(themes::kTextColor);
    const PWRect band = GetBand(x, x + 1);
    const int phase = eighths % kDivisionsPerInch;
    if (phase != 0) {
        PWRect tick = band.Inflated(0, -Pixels(phase == kDivisionsPerInch / 2 ? kHalfInchInset : kEighthInset));
        tick.height = std::max(tick.height, 1);
        return graphics.FillRect(tick, color);
    }
    const PWFontSpec font("Arial", Pixels(kLabelSize), PWStyleBits::Plain, color);
    const std::string label = std::to_string(eighths / kDivisionsPerInch);
    // Digits stand about three quarters as high as their font is large.
    const int baseline = band.y + (band.height + font.GetSize() * 3 / 4 + 1) / 2;
    graphics.DrawStringAt(label, {x - (graphics.GetTextExtent(label, font).x - 1) / 2, baseline}, font);
}
