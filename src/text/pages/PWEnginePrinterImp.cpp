#include "text/pages/PWEnginePrinterImp.h"

#include "platform/print/PWPrintContextImp.h"
#include "text/PWStyledText.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/device/GraphicsCanvas.h"
#include "textengine/drawing/Drawing.h"

int PWEnginePrinterImp::PrintPage(PWStyledText& text, PWPrintContextImp& context, int pageStart) {
    PWGraphics graphics = context.CreateGraphics();
    if (!graphics.HasDevice())
        return 0;
    const PWScopedTextPort noWindow(text, nullptr);
    textengine::GraphicsCanvas canvas(graphics);
    return textengine::DrawIntoDevice(text.EngineRef(), &canvas, pageStart, PWRectToEngineRect(context.GetPageRect()));
}
