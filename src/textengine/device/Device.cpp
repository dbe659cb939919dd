#include "textengine/device/Device.h"

#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/device/Canvas.h"
#include "textengine/geometry/Geometry.h"

#include <utility>

namespace textengine {

Device InitDevice(std::shared_ptr<Window> window) {
    return {.window = std::move(window)};
}

PWGraphics* GetGraphics(const TextRecord& text) {
    return text.device.canvas ? text.device.canvas->GetGraphics() : nullptr;
}

DeviceSwap::DeviceSwap(TextRecord& text, Canvas& canvas) : DeviceSwap(text, canvas, text.device.scaling) {}

DeviceSwap::DeviceSwap(TextRecord& text, Canvas& canvas, const ScaleRecord& scaling)
    : mText(text), mCanvas(canvas), mPreviousCanvas(text.device.canvas), mPreviousScaling(text.device.scaling),
      mPreviousCanvasScale(canvas.GetScale()) {
    canvas.SetScale(ScaleFactor(scaling.scale));
    text.device.canvas = &canvas;
    text.device.scaling = scaling;
}

DeviceSwap::~DeviceSwap() {
    mText.device.canvas = mPreviousCanvas;
    mText.device.scaling = mPreviousScaling;
    mCanvas.SetScale(mPreviousCanvasScale);
}

Color SwapGlobalValuePair(TextRecord& text, Color background) {
    return std::exchange(text.globals.backgroundColor, background);
}

bool SameAsGlobalColor(const Globals& globals, Color color) {
    color.extra = globals.backgroundColor.extra;
    return color == globals.backgroundColor;
}

std::uint32_t ColorToRGB(Color color) {
    return color.red >> 8 | (color.green >> 8) << 8 | (color.blue >> 8) << 16;
}

Color RGBToColor(std::uint32_t rgb) {
    const auto widen = [&](int shift) {
        const std::uint32_t byte = rgb >> shift & 0xFF;
        return static_cast<std::uint16_t>(byte == 0 ? 0 : byte << 8 | 0xFF);
    };
    return {widen(0), widen(8), widen(16)};
}

} // namespace textengine
