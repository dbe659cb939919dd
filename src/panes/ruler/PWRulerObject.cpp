#include "panes/ruler/PWRulerObject.h"

#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/themes/PWThemes.h"

namespace {

constexpr int kMarkSize = 7;
constexpr int kFirstLineOverlap = 5;
constexpr int kIndentOverhang = 2;
constexpr int kBoxHeight = 4;
constexpr int kWellLeft = 4;
constexpr int kWellPadding = 3;
constexpr int kStroke = 2;

int MarkSize() {
    return PWRulerContext::Pixels(kMarkSize);
}

PWColor InkColor(bool pale = false) {
    return pale ? PWColorUtils::GetShadowColor() : PWThemes::GetInstance().GetColor(themes::kTextColor);
}

PWColor FaceColor() {
    return PWThemes::GetInstance().GetColor(themes::kRulerBkgColor);
}

void DrawBox(PWGraphics& graphics, const PWRect& rect, const PWColor& ink) {
    graphics.FillRect(rect, ink);
    graphics.FillRect(rect.Inflated(-1, -1), FaceColor());
}

/// From its flat side, pointing down for a positive height and up for a negative one. It is drawn as smooth
/// strokes, which stay sharp at any pixel density: a core inside an outline.
void DrawPointer(PWGraphics& graphics, const PWRect& rect, int flatSide, int height, const PWColor& ink) {
    constexpr double kHalfPixel = 0.5;
    const double left = rect.x + kHalfPixel;
    const double right = rect.GetRight() - kHalfPixel;
    const double middle = (left + right) / 2;
    const double base = flatSide + kHalfPixel;
    const double shoulder = base + height / 2.0;
    const PWPointF core[] = {{middle, base + height / 3.0}, {middle, shoulder}};
    const PWPointF outline[] = {{left, base},     {right, base}, {right, shoulder}, {middle, base + height},
                                {left, shoulder}, {left, base}};
    graphics.DrawPolyline(core, right - left - 1, FaceColor());
    graphics.DrawPolyline(outline, 1, ink);
}

/// A stem, with a foot towards each side on which the text lies.
void DrawTabGlyph(PWGraphics& graphics, const PWRect& rect, PWTabType type, const PWColor& color) {
    const int stem = rect.GetCenter().x - 1;
    const int footLeft = type == PWTabType::Left ? stem : rect.x - 1;
    const int footRight = type == PWTabType::Right ? stem + kStroke : rect.GetRight();
    graphics.FillRect(PWRect::FromSize(stem, rect.y, kStroke, rect.height), color);
    graphics.FillRect(PWRect(footLeft, rect.GetBottom() - kStroke, footRight, rect.GetBottom()), color);
    if (type == PWTabType::Decimal)
        graphics.FillRect(PWRect::FromSize(rect.GetRight() - kStroke, rect.y + 1, kStroke, kStroke), color);
}

} // namespace

PWRect PWRulerMarginMarker::GetRect(const PWRulerContext& context) const {
    const PWRect band = context.GetScaleBand();
    const int size = MarkSize();
    const int bottom = mKind == Kind::FirstLine ? band.y + PWRulerContext::Pixels(kFirstLineOverlap)
                                                : band.GetBottom() + PWRulerContext::Pixels(kIndentOverhang);
    return PWRect::FromSize(context.InchesToPixels(GetPosition()) - size / 2, bottom - size, size,
                            mKind == Kind::Left ? 2 * size : size);
}

bool PWRulerMarginMarker::IsOnBox(const PWRulerContext& context, const PWPoint& point) const {
    return mKind == Kind::Left && point.y >= GetRect(context).y + MarkSize();
}

void PWRulerMarginMarker::Draw(PWGraphics& graphics, const PWRulerContext& context) const {
    const PWRect rect = GetRect(context);
    const int size = MarkSize();
    const PWColor ink = InkColor(IsDragging());
    if (mKind == Kind::FirstLine)
        DrawPointer(graphics, rect, rect.y, size, ink);
    else
        DrawPointer(graphics, rect, rect.y + size, -size, ink);
    if (mKind == Kind::Left)
        DrawBox(graphics, PWRect::FromSize(rect.x, rect.y + size, size, PWRulerContext::Pixels(kBoxHeight)), ink);
}

PWRect PWRulerTab::GetRect(const PWRulerContext& context) const {
    if (GetPosition() == kNowhere)
        return {};
    const int size = MarkSize();
    return PWRect::FromSize(context.InchesToPixels(GetPosition()) - size / 2, context.GetScaleBand().GetBottom() - size,
                            size, size);
}

void PWRulerTab::Draw(PWGraphics& graphics, const PWRulerContext& context) const {
    if (GetPosition() != kNowhere)
        DrawTabGlyph(graphics, GetRect(context), mType, InkColor(IsDragging()));
}

void PWRulerTabWell::ChooseNextType() {
    mType = mType == PWTabType::Decimal ? PWTabType::Left : static_cast<PWTabType>(static_cast<int>(mType) + 1);
}

PWRect PWRulerTabWell::GetRect(const PWRulerContext& context) const {
    const PWRect band = context.GetScaleBand();
    return PWRect::FromSize(kWellLeft, band.y, MarkSize() + 2 * PWRulerContext::Pixels(kWellPadding), band.height);
}

void PWRulerTabWell::Draw(PWGraphics& graphics, const PWRulerContext& context) const {
    const PWRect rect = GetRect(context);
    const int size = MarkSize();
    DrawBox(graphics, rect, InkColor(true));
    const PWRect glyph = PWRect::FromSize(rect.GetCenter().x - size / 2, rect.GetCenter().y - size / 2, size, size);
    DrawTabGlyph(graphics, glyph, mType, InkColor());
}
