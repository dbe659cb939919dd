#include "text/PWStyledText.h"
#include "text/display/WavyMark.h"

#include "platform/graphics/PWGraphics.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/display/PWGraphicsSwapper.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/TextRecord.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/drawing/DrawingInfo.h"

void PWStyledText::Draw(PWGraphics& graphics, const PWRect& rect) {
    Paint(graphics, rect, !EngineRef().attributes2.Has(textengine::TextAttribute2::SettingSelection));
}

void PWStyledText::DrawAll(PWGraphics& graphics) {
    Paint(graphics, std::nullopt, false);
}

void PWStyledText::DrawScaled(PWGraphics& graphics, const PWRect& rect) {
    const PWRect scaled = PWScaleRectToEngine(EngineRef(), rect);
    Paint(graphics, PWRect::FromSize(rect.x, rect.y, scaled.width, scaled.height), false);
}

void PWStyledText::Paint(PWGraphics& graphics, const std::optional<PWRect>& clip, bool withSelection) {
    const PWDrawPrepScope drawing(mDrawContext);
    textengine::TextRecord& text = EngineRef();
    const textengine::Shape area = clip ? textengine::Shape(PWRectToEngineRect(*clip)) : text.visibleArea;
    textengine::GraphicsCanvas canvas(graphics);
    textengine::DrawToDevice(text, canvas, {.clip = area, .range = {}, .selection = withSelection});
    const PWGraphicsSwapper swapper(text, graphics);
    OnAfterDraw(graphics);
}

void PWStyledText::DrawRun(textengine::RunDrawing& run) {
    if (PWEngineColorsEqual(run.style.textColor, textengine::kBlack))
        run.style.textColor = PWColorToEngineColor(GetTextColor());
    textengine::DrawTextRun(EngineRef(), run);
    if (!IsDrawingToForeignDevice())
        DrawWavyMark(run);
}

void PWStyledText::InvalidateAll() {
    textengine::InvalidateArea(EngineRef());
}

void PWStyledText::Redraw() {
    const PWDrawPrepScope drawing(mDrawContext, !IsUpdateSuspended());
    textengine::InvalidateArea(EngineRef());
}

void PWStyledText::EndUpdate(bool redraw) {
    if (mUpdateDepth > 0)
        --mUpdateDepth;
    if (redraw && !IsUpdateSuspended()) {
        textengine::Redraw(EngineRef(), textengine::DrawMode::Best);
        InvalidateAll();
    }
}

PWGraphics PWStyledText::GetGraphics() const {
    const PWGraphics* painting = textengine::GetGraphics(EngineRef());
    return painting ? *painting : *PWGraphics::CreateMeasuringGraphics();
}

bool PWStyledText::IsDrawingToForeignDevice() const {
    return EngineRef().attributes.Has(textengine::TextAttribute::ForeignDevice);
}
