#include "text/display/ViewScale.h"

#include "text/PWStyledText.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/TextRecord.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kFullSize = 100;
constexpr int kMaxScale = 0x7FFF;
/// The largest denominator looked for in a scale, which keeps its numerator within a word.
constexpr int kMaxDenominator = 1000;

/// The scale as an exact fraction where a small one gives it, as 4/3 does a hundred percent at 96 pixels to the
/// inch: then a line moved by a whole number of points lands on the same part of a pixel again. Otherwise in
/// hundredths.
int ChooseScaleWord(double scale) {
    for (int denominator = 1; denominator <= kMaxDenominator; ++denominator) {
        const double numerator = scale * denominator;
        if (std::abs(numerator - std::round(numerator)) < 1e-6) {
            const auto whole = static_cast<int>(std::lround(numerator));
            if (whole >= 1 && whole <= kMaxScale)
                return textengine::ScaleWord(whole, denominator);
            break;
        }
    }
    return textengine::ScaleWord(std::clamp(static_cast<int>(std::lround(scale * kFullSize)), 1, kMaxScale), kFullSize);
}
} // namespace

int GetViewScale(const PWStyledText& text) {
    return PWScaleToPercent(text.EngineRef().device.scaling.scale);
}

void ScaleForSurface(PWStyledText& text, const PWPaintSurface& surface) {
    const double pixelsToPoint = surface.IsValid() ? surface.GetImp()->GetScale() : 1;
    const int word = ChooseScaleWord(text.GetZoomPercent() * pixelsToPoint / kFullSize);
    if (word != text.EngineRef().device.scaling.scale)
        textengine::SetScaling(text.EngineRef(), {.origin = {}, .scale = word});
}
