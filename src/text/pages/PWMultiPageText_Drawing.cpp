#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/themes/PWThemes.h"
#include "text/engine/PWEngineConversions.h"
#include "text/pages/PWMultiPageText.h"
#include "textengine/TextRecord.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/layout/Pages.h"
#include "textengine/view/Coordinates.h"

namespace {

/// The width of the strips that show a page's colour on either side of it.
constexpr int kStripWidth = 2 * PWMultiPageText::kPageGap;

/// One unit of the device, whatever the zoom.
double GetHairline(const PWGraphics& graphics) {
    return 1 / graphics.GetScale();
}

/// Fills the rectangle, within a hairline that runs around it.
void FillFramed(PWGraphics& graphics, const PWRect& rect, const PWColor& fill, const PWColor& frame) {
    const double line = GetHairline(graphics);
    graphics.FillRectF({rect.x - line, rect.y - line, rect.width + 2 * line, rect.height + 2 * line}, frame);
    graphics.FillRect(rect, fill);
}

void DrawRule(PWGraphics& graphics, const PWRect& across, int y, const PWColor& color) {
    PWRectF rule = PWRectF::From(across);
    rule.y = y;
    rule.height = GetHairline(graphics);
    graphics.FillRectF(rule, color);
}

} // namespace

void PWMultiPageText::SetPageColor(const PWColor& color) {
    GetHeaderMgr().SetPageColor(color);
    PWStyledText::SetPageColor(color);
}

void PWMultiPageText::SetTextColor(const PWColor& color) {
    PWStyledText::SetTextColor(color);
    GetHeaderMgr().SetTextColor(color);
}

PWColor PWMultiPageText::GetBackgroundColor() const {
    return PWThemes::GetInstance().GetColor(themes::kBackgroundColor);
}

PWColor PWMultiPageText::GetBorderStrokeColor() const {
    return PWColorUtils::GetLightGrayColor();
}

PWColor PWMultiPageText::GetAreaBackgroundColor(int) const {
    return GetBackgroundColor();
}

void PWMultiPageText::DrawAll(PWGraphics& graphics) {
    if (!IsDrawingToForeignDevice() && !IsOutputToPDF() && !IsPrinting() && !GetViewRect().IsEmpty())
        PWStyledText::DrawAll(graphics);
}

bool PWMultiPageText::DrawPageBackground(PWGraphics& graphics, int page, const PWRect& rect, bool isLast) {
    if (IsSpeedMode() || !IsPaginated())
        return false;
    if (IsDrawingToForeignDevice())
        return true;

    // Each page paints the gaps on both sides of it, up to its neighbours' frames.
    const PWRect view = graphics.GetClipRect();
    const PWRect surroundings(view.x, page == 0 ? std::min(view.y, rect.y) : rect.y - kPageGap + 1, view.GetRight(),
                              isLast ? std::max(view.GetBottom(), rect.GetBottom()) : rect.GetBottom() + kPageGap - 1);
    if (IsPageMode()) {
        DrawSheet(graphics, page, rect, surroundings);
    } else {
        graphics.FillRect(surroundings, GetPageColor());
        DrawRule(graphics, rect, rect.GetBottom(), GetTextColor());
    }
    return true;
}

void PWMultiPageText::DrawSheet(PWGraphics& graphics, int page, const PWRect& rect, const PWRect& surroundings) const {
    const PWColor ground = GetBackgroundColor();
    const bool plain = IsOutputToPDF() && !ShowsRevisionPageColors();
    PWColor strips = GetPageColorOfView(page);
    if (strips == GetPageColor())
        strips = GetAreaBackgroundColor(page);

    // A paint that lies inside the page, as a caret's blink does, shows nothing of what the page covers.
    const PWColor paper = GetPageColor();
    if (paper.GetAlpha() >= 1 && rect.Inflated(-1, -1).Contains(graphics.GetClipRect())) {
        graphics.FillRect(rect, paper);
        return;
    }
    graphics.FillRect(surroundings, ground);
    if (!plain && strips != ground)
        FillFramed(graphics, rect.Inflated(kStripWidth, 0), strips, IsOutputToPDF() ? strips : GetBorderStrokeColor());
    FillFramed(graphics, rect, GetPageColor(), plain ? ground : GetBorderStrokeColor());
}

std::optional<PWRect> PWMultiPageText::GetInkBounds(const PWRange& /*lines*/, int area) const {
    if (!IsPageMode() || !IsPaginated() || IsDrawingToForeignDevice() || IsOutputToPDF() || IsPrinting())
        return std::nullopt;
    textengine::TextRecord& text = EngineRef();
    const int page = textengine::PageOfArea(text, area);
    return PWEngineRectToRect(textengine::TextToDeviceRect(text, textengine::GetPageRect(text, page)));
}

void PWMultiPageText::DrawLineExtras(const textengine::LineDrawing& line) {
    PWGraphics* graphics = line.canvas.GetGraphics();
    if (graphics && HasEndOfPageLineAt(line.line.begin))
        DrawRule(*graphics, PWEngineRectToRect(line.rect), line.rect.top, GetInvisiblesColor());
}
