#include "text/PWStyledText.h"
#include "text/display/WavyMark.h"

#include "platform/graphics/PWGraphics.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/display/PWGraphicsSwapper.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/TextRecord.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/drawing/DrawingInfo.h"

void PWStyledText::Draw(PWGraphics& graphics, std::span<const PWRect> rects) {
    Paint(graphics, rects, !EngineRef().attributes2.Has(textengine::TextAttribute2::SettingSelection));
}

void PWStyledText::DrawAll(PWGraphics& graphics) {
    Paint(graphics, std::nullopt, false);
}

void PWStyledText::DrawScaled(PWGraphics& graphics, const PWRect& rect) {
    const PWRect scaled = PWScaleRectToEngine(EngineRef(), rect);
    const PWRect clip = PWRect::FromSize(rect.x, rect.y, scaled.width, scaled.height);
    Paint(graphics, std::span(&clip, 1), false);
}

void PWStyledText::Paint(PWGraphics& graphics, std::optional<std::span<const PWRect>> clip, bool withSelection) {
    const PWDrawPrepScope drawing(mDrawContext);
    textengine::TextRecord& text = EngineRef();
    textengine::Shape area = text.visibleArea;
    if (clip) {
        std::vector<textengine::Rect> parts;
        parts.reserve(clip->size());
        for (const PWRect& rect : *clip)
            parts.push_back(PWRectToEngineRect(rect));
        area = textengine::Shape(std::move(parts));
    }
    // A selection shown while the text is inactive, as find's match in a card while the keys are in its window,
    // must stand out from the page it lies on, a dark card's as much as a white sheet.
    textengine::GraphicsCanvas canvas(graphics, textengine::GetInactiveHiliteOn(GetPageColor()));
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
