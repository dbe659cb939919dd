#include "text/display/WavyMark.h"

#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "textengine/drawing/DrawingInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kHalfWave = 1.5;
constexpr double kCrestDepth = 1;
constexpr double kTroughDepth = 2.5;
constexpr double kThickness = 0.75;
/// Turns drawn beyond each side of the clip, so that a piece's ends, which the pen rounds, lie outside it and the
/// piece lays down inside it the very pixels of the whole wave.
constexpr double kTurnsBeyondClip = 2;

} // namespace

void DrawWavyMark(const textengine::RunDrawing& run) {
    PWGraphics* graphics = run.canvas.GetGraphics();
    if (!graphics || !run.style.Has(textengine::StyleAttribute::Adornment))
        return;
    // Only the stretch inside the clip is drawn, from a little before its left edge to a little after its right,
    // with the turns where a whole wave has them, so that pieces painted apart meet as one.
    const textengine::Rect clip = run.canvas.GetClipBounds();
    if (run.baseline + kCrestDepth - kThickness > clip.bottom || run.baseline + kTroughDepth + kThickness < clip.top)
        return;
    const auto [left, right] = std::minmax(run.positions.front(), run.positions.back());
    const double first = std::max(0.0, std::floor((clip.left - left) / kHalfWave) - kTurnsBeyondClip);
    const double last =
        std::floor((std::min<double>(right, clip.right + (kTurnsBeyondClip + 1) * kHalfWave) - left) / kHalfWave);
    std::vector<PWPointF> wave;
    wave.reserve(static_cast<std::size_t>(std::max(0.0, last - first + 1)));
    for (double turn = first; turn <= last; ++turn) {
        const bool trough = static_cast<long long>(turn) % 2 == 0;
        wave.push_back({left + turn * kHalfWave, run.baseline + (trough ? kTroughDepth : kCrestDepth)});
    }
    if (wave.size() > 1)
        graphics->DrawPolyline(wave, kThickness, palette::kPureRed);
}
