#pragma once

#include "core/PWNoncopyable.h"
#include "text/TextTypes.h"
#include "textengine/device/Device.h"
#include "textengine/device/GraphicsCanvas.h"

class PWEngineWrapper;

/// Has an engine text draw on a graphics, at the text's zoom, for the length of a scope. Swappers nest.
class [[nodiscard]] PWGraphicsSwapper : pw::noncopyable {
public:
    PWGraphicsSwapper(textengine::TextRecord& text, PWGraphics& graphics) : mCanvas(graphics), mSwap(text, mCanvas) {}

private:
    textengine::GraphicsCanvas mCanvas;
    textengine::DeviceSwap mSwap;
};

/// Draws a text into a rectangle at the graphics' own zoom, over what is there and without its selection.
/// The text wraps to the rectangle's width.
void DrawStyledText(PWGraphics& graphics, const PWEngineWrapper& text, const PWRect& rect);
