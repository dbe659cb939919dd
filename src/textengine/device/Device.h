#pragma once

#include "textengine/Types.h"

#include <memory>

class PWGraphics;

namespace textengine {

class Canvas;

inline constexpr int kPointsPerInch = 72;

/// The window that shows a text. The engine never paints on it, it only says what has to be painted again.
/// Everything is in device coordinates: text coordinates plus the origin, less the scroll position, scaled.
class Window {
public:
    virtual ~Window() = default;

    virtual void Invalidate(const Rect& rect) = 0;
    /// What the rectangle shows has moved by the distance. A window that can shift its pixels saves repainting.
    virtual void Scrolled(const Rect& rect, Point /*distance*/) { Invalidate(rect); }
    /// For input methods and screen readers, which follow the caret.
    virtual void CaretMoved(const Rect& /*caret*/) {}
};

/// Where a text shows and how it is placed there. Layout knows nothing of it.
struct Device {
    std::shared_ptr<Window> window;
    /// Set only while the text is being painted or printed.
    Canvas* canvas = nullptr;
    Point origin{};
    ScaleRecord scaling{};
};

/// A device for a window, or without one a device that shows nothing.
[[nodiscard]] Device InitDevice(std::shared_ptr<Window> window = nullptr);

/// The graphics that hooks draw their extras on, in points with the zoom set. Null unless the text is being painted.
[[nodiscard]] PWGraphics* GetGraphics(const TextRecord& text);

/// Binds a canvas to a text, at the text's scale or the given one, for as long as it lives. Swaps nest.
class DeviceSwap {
public:
    DeviceSwap(TextRecord& text, Canvas& canvas);
    DeviceSwap(TextRecord& text, Canvas& canvas, const ScaleRecord& scaling);
    ~DeviceSwap();
    DeviceSwap(const DeviceSwap&) = delete;
    DeviceSwap& operator=(const DeviceSwap&) = delete;

private:
    TextRecord& mText;
    Canvas& mCanvas;
    Canvas* mPreviousCanvas;
    ScaleRecord mPreviousScaling;
    double mPreviousCanvasScale;
};

/// Exchanges the background colour that all texts are drawn against, and returns the previous one.
Color SwapGlobalValuePair(TextRecord& text, Color background);
[[nodiscard]] bool SameAsGlobalColor(const Globals& globals, Color color);

/// 0x00BBGGRR from the high bytes of the channels, and back.
[[nodiscard]] std::uint32_t ColorToRGB(Color color);
[[nodiscard]] Color RGBToColor(std::uint32_t rgb);

} // namespace textengine
