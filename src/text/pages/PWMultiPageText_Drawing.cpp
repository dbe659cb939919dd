#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/themes/PWThemes.h"
#include "text/engine/PWEngineConversions.h"
#include "text/pages/PWMultiPageText.h"
#include "textengine/TextRecord.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>
#include <optional>

namespace {

/// The width of the strips that show a page's colour on either side of it.
constexpr int kStripWidth = 2 * PWMultiPageText::kPageGap;

/// One unit of the device, whatever the zoom.
double GetHairline(const PWGraphics& graphics) {
    return 1 / graphics.GetScale();
}

/// What an opaque colour filling the rectangle hides of the fills made before it on the screen. A PDF or a printer
/// is given every fill whole, as before.
std::optional<PWRectF> Hidden(bool onScreen, const PWRect& rect, const PWColor& color) {
    return onScreen && color.GetAlpha() >= 1 ? std::optional(PWRectF::From(rect)) : std::nullopt;
}

/// Fills the area, or with `covered` only what an opaque fill of that rectangle, made next, leaves showing.
void FillUnder(PWGraphics& graphics, const PWRectF& area, const std::optional<PWRectF>& covered, const PWColor& color) {
    if (covered)
        graphics.FillRectBeneath(area, *covered, color);
    else
        graphics.FillRectF(area, color);
}

/// Fills the rectangle, within a hairline that runs around it; but for the part of it under `covered`.
void FillFramed(PWGraphics& graphics, bool onScreen, const PWRect& rect, const PWColor& fill, const PWColor& frame,
                const std::optional<PWRectF>& covered = std::nullopt) {
    const double line = GetHairline(graphics);
    FillUnder(graphics, {rect.x - line, rect.y - line, rect.width + 2 * line, rect.height + 2 * line},
              Hidden(onScreen, rect, fill), frame);
    FillUnder(graphics, PWRectF::From(rect), covered, fill);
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
    // On the screen each fill leaves out what the next one covers: the ground the strips and the sheet, the strips
    // the sheet, so that a paint writes most of its pixels once.
    const bool onScreen = !IsOutputToPDF() && !IsPrinting();
    const bool stripped = !plain && strips != ground;
    const PWRect stripsRect = rect.Inflated(kStripWidth, 0);
    const std::optional<PWRectF> underSheet = Hidden(onScreen, rect, paper);
    const std::optional<PWRectF> underStrips = stripped ? Hidden(onScreen, stripsRect, strips) : std::nullopt;
    FillUnder(graphics, PWRectF::From(surroundings), underStrips ? underStrips : underSheet, ground);
    if (stripped)
        FillFramed(graphics, onScreen, stripsRect, strips, IsOutputToPDF() ? strips : GetBorderStrokeColor(),
                   underSheet);
    FillFramed(graphics, onScreen, rect, paper, plain ? ground : GetBorderStrokeColor());
}

std::optional<PWRect> PWMultiPageText::GetInkBounds(const PWRange& /*lines*/, int area) const {
    if (!IsPageMode() || !IsPaginated() || IsDrawingToForeignDevice() || IsOutputToPDF() || IsPrinting())
        return std::nullopt;
    textengine::TextRecord& text = EngineRef();
    const int page = textengine::PageOfArea(text, area);
    return PWEngineRectToRect(textengine::TextToDeviceRect(text, textengine::GetPageRect(text, page)));
}

std::optional<PWSheetGround> PWMultiPageText::GetSheetGround(const PWRange& /*lines*/) const {
    textengine::TextRecord& text = EngineRef();
    if (!IsPageMode() || !IsPaginated() || IsDrawingToForeignDevice() || IsOutputToPDF() || IsPrinting() ||
        !textengine::PagesRepeat(text) || text.docInfo.flags.Has(textengine::DocFlag::PaintVisibleArea))
        return std::nullopt;
    const textengine::Rect view = textengine::GetVisibleTextRect(text);
    // As the drawing takes them: a page's surroundings reach into the gap above it, so the page below the view's
    // bottom counts as well.
    const int first = textengine::GetDocumentExtent(text, view.TopLeft());
    const int last = textengine::GetDocumentExtent(
        text, {view.bottom + text.docInfo.verticalPageGap, view.right + text.docInfo.horizontalPageGap});
    PWSheetGround ground{.view = PWEngineRectToRect(textengine::GetVisibleDeviceRect(text)),
                         .pages = {},
                         .ground = GetBackgroundColor(),
                         .frame = GetBorderStrokeColor(),
                         .paper = GetPageColor()};
    for (int page = first; page <= last; ++page) {
        const PWRect sheet =
            PWEngineRectToRect(textengine::TextToDeviceRect(text, textengine::GetPageRect(text, page)));
        PWColor strips = GetPageColorOfView(page);
        if (strips == GetPageColor())
            strips = GetAreaBackgroundColor(page);
        const bool isLast = !textengine::HasPageAfter(text, page);
        ground.pages.push_back({page, sheet, strips, isLast});
        ground.left = page == first ? sheet.x : std::min(ground.left, sheet.x);
        ground.right = page == first ? sheet.GetRight() : std::max(ground.right, sheet.GetRight());
        if (isLast)
            break;
    }
    return ground;
}

void PWMultiPageText::DrawLineExtras(const textengine::LineDrawing& line) {
    PWGraphics* graphics = line.canvas.GetGraphics();
    if (graphics && HasEndOfPageLineAt(line.line.begin))
        DrawRule(*graphics, PWEngineRectToRect(line.rect), line.rect.top, GetInvisiblesColor());
}
