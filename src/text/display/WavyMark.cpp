#include "text/display/WavyMark.h"

#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "textengine/drawing/DrawingInfo.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kHalfWave = 1.5;
constexpr double kCrestDepth = 1;
constexpr double kTroughDepth = 2.5;
constexpr double kThickness = 0.75;

} // namespace

void DrawWavyMark(const textengine::RunDrawing& run) {
    PWGraphics* graphics = run.canvas.GetGraphics();
    if (!graphics || !run.style.Has(textengine::StyleAttribute::Adornment))
        return;
    const auto [left, right] = std::minmax(run.positions.front(), run.positions.back());
    std::vector<PWPointF> wave;
    for (double x = left; x <= right; x += kHalfWave)
        wave.push_back({x, run.baseline + (wave.size() % 2 == 0 ? kTroughDepth : kCrestDepth)});
    graphics->DrawPolyline(wave, kThickness, palette::kPureRed);
}
