#include "panes/ruler/PWRulerObject.h"

#include "core/color/PWColorUtils.h"
#include "core/geometry/PWRegion.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"
#include "platform/themes/PWThemes.h"

namespace {

constexpr int kMarkSize = 7;
constexpr int kFirstLineOverlap = 5;
constexpr int kIndentOverhang = 2;
constexpr int kBoxHeight = 3;
constexpr int kWellLeft = 4;
constexpr int kWellPadding = 3;
constexpr int kStroke = 2;

int MarkSize() {
    return PWRulerContext::Pixels(kMarkSize);
}

PWColor InkColor(bool pale = false) {
    return pale ? PWColorUtils::GetShadowColor() : PWThemes::GetInstance().GetColor(themes::kTextColor);
}

/// From its flat side at `y`, pointing down for a positive height and up for a negative one.
PWRegion MakePointer(int x, int y, int height) {
    const int width = MarkSize() / 2 * 2;
    PWRegion region;
    region.Union(PWPolygon{
        {{x + width, y}, {x + width, y + height / 2}, {x + width / 2, y + height}, {x, y + height / 2}, {x, y}}});
    return region;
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
    const PWPenSpec pen(InkColor(IsDragging()));
    const PWFillSpec fill(PWThemes::GetInstance().GetColor(themes::kRulerBkgColor));
    graphics.FrameAndFillRegion(mKind == Kind::FirstLine ? MakePointer(rect.x, rect.y, size)
                                                         : MakePointer(rect.x, rect.y + size, -size),
                                pen, fill);
    if (mKind == Kind::Left)
        graphics.FrameAndFillRect(
            PWRect::FromSize(rect.x, rect.y + size, size / 2 * 2, PWRulerContext::Pixels(kBoxHeight)), pen, fill);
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
    graphics.FillRect(rect, PWColorUtils::GetShadowColor());
    graphics.FillRect(rect.Inflated(-1, -1), PWThemes::GetInstance().GetColor(themes::kRulerBkgColor));
    const PWRect glyph = PWRect::FromSize(rect.GetCenter().x - size / 2, rect.GetCenter().y - size / 2, size, size);
    DrawTabGlyph(graphics, glyph, mType, InkColor());
}
