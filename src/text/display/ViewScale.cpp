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
} // namespace

int GetViewScale(const PWStyledText& text) {
    return PWScaleToPercent(text.EngineRef().device.scaling.scale);
}

void ScaleForSurface(PWStyledText& text, const PWPaintSurface& surface) {
    const double pixelsToPoint = surface.IsValid() ? surface.GetImp()->GetScale() : 1;
    const int scale = std::clamp(static_cast<int>(std::lround(text.GetZoomPercent() * pixelsToPoint)), 1, kMaxScale);
    if (scale != GetViewScale(text))
        textengine::SetScaling(text.EngineRef(), {.origin = {}, .scale = textengine::ScaleWord(scale, kFullSize)});
}
