#include "text/display/PWGraphicsSwapper.h"

#include "text/engine/PWEngineConversions.h"
#include "text/engine/PWEngineWrapper.h"
#include "textengine/drawing/Drawing.h"

void DrawStyledText(PWGraphics& graphics, const PWEngineWrapper& text, const PWRect& rect) {
    textengine::GraphicsCanvas canvas(graphics);
    const textengine::Rect target = PWRectToEngineRect(rect);
    textengine::DrawPageToDevice(text.EngineRef(), canvas, target, target);
}
