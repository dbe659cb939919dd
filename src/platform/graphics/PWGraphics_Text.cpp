#include "core/color/PWColorUtils.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWAttributedString.h"
#include "core/styles/PWFontDesc.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/graphics/PWLabelLayout.h"

#include <algorithm>
#include <cmath>

namespace {

using PWLabelLayout::Line;

/// The screenplay face's internal leading, as a share of its size.
constexpr double kScreenplayInternalLeading = 1.0 / 12;
/// The width in which rich text is measured when it is given no box.
constexpr int kRichTextWidth = 2000;
/// Any of these style bits marks the rich text of the boards: it fills its box with its background, may be
/// justified, and has neither lines through or under it nor a forced case.
constexpr std::uint64_t kRichTextStyles = 0xFFFFFFFF80000000;

bool IsRichText(const PWFontSpec& spec) {
    return (static_cast<std::uint64_t>(spec.GetStyle()) & kRichTextStyles) != 0;
}

std::u16string ApplyFontCaseStyle(std::string_view text, const PWFontSpec& spec) {
    std::string shown(text);
    if (spec.HasStyle(PWStyleBits::AllCaps))
        PWStringUtils::ToShownUpper(shown);
    else if (spec.HasStyle(PWStyleBits::AllLower))
        PWStringUtils::ToShownLower(shown);
    return PWStringUtils::GetWStringFromUTF8(shown);
}

int RoundUp(double length) {
    return static_cast<int>(std::ceil(length - PWLabelLayout::kWidthTolerance));
}

/// A character format as one device shows it.
class LabelStyle {
public:
    LabelStyle(const PWGraphicsImp& device, const PWFontSpec& spec)
        : mSpec(spec), mFont(PWGraphicsFactory::Get().GetFont(spec, IsRichText(spec) ? 1 : device.GetFontScale())) {
        const auto whole = [](double length) { return static_cast<int>(std::lround(length)); };
        const PWLineMetrics& line = mFont->GetMetrics();
        if (mFont->GetRequest().family == fontnames::kCourier)
            mMetrics.internalLeading = whole(mFont->GetRequest().size * kScreenplayInternalLeading);
        mMetrics.ascent = whole(line.ascent) + mMetrics.internalLeading;
        mMetrics.descent = whole(line.GetHeight()) - whole(line.ascent);
        mMetrics.externalLeading = whole(line.leading);
    }

    const PWFont& GetFont() const { return *mFont; }
    const PWFontMetrics& GetMetrics() const { return mMetrics; }

    PWPoint GetSize(const std::vector<Line>& lines) const {
        double widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, line.width);
        return {RoundUp(widest), static_cast<int>(lines.size()) * mMetrics.GetLineHeight()};
    }

    /// Draws the lines downwards from the top of the box.
    void DrawLines(PWGraphics& graphics, const std::vector<Line>& lines, const PWRectF& box, PWTextAlign align,
                   bool opaque) const {
        double baseline = box.y + mMetrics.ascent;
        for (const Line& line : lines) {
            const PWPointF origin{box.x + GetIndent(align, box.width - line.width), baseline};
            if (opaque)
                FillBackground(graphics, origin, line.width);
            if (align == PWTextAlign::Justified && line.wrapped && IsRichText(mSpec))
                DrawLine(graphics, line, origin, PWLabelLayout::Justify(*mFont, line, box.width));
            else
                DrawLine(graphics, line, origin, {});
            baseline += mMetrics.GetLineHeight();
        }
    }

    void FillBackground(PWGraphics& graphics, PWPointF origin, double width) const {
        const PWLineMetrics& line = mFont->GetMetrics();
        graphics.FillRectF({origin.x, origin.y - line.ascent, width, line.GetHeight()}, mSpec.GetBackColor());
    }

    void DrawLine(PWGraphics& graphics, const Line& line, PWPointF origin, std::span<const double> positions) const {
        graphics.DrawRun(*mFont, line.text, positions, origin, mSpec.GetTextColor());
        if (IsRichText(mSpec))
            return;
        const auto rule = [&](double offset) {
            const double thickness = mFont->GetLineThickness();
            graphics.FillRectF({origin.x, origin.y + offset - thickness / 2, line.width, thickness},
                               mSpec.GetTextColor());
        };
        if (mSpec.HasStyle(PWStyleBits::Underline))
            rule(mFont->GetUnderlineOffset());
        if (mSpec.HasStyle(PWStyleBits::Strikeout))
            rule(-mFont->GetStrikeOutOffset());
    }

private:
    static double GetIndent(PWTextAlign align, double spare) {
        return align == PWTextAlign::Center ? spare / 2 : align == PWTextAlign::Right ? spare : 0;
    }

    const PWFontSpec& mSpec;
    std::shared_ptr<const PWFont> mFont;
    PWFontMetrics mMetrics;
};

bool HasOwnBackground(const PWFontSpec& spec) {
    return PWColor::IsValidChannel(spec.GetBackColor().GetRed()) &&
           spec.GetBackColor() != PWColorUtils::GetWindowColor();
}

PWFontSpec GetFirstFormat(const PWAttributedString& text) {
    return text.GetAttr().empty() ? PWFontSpec() : PWFontSpec(text.GetAttr().front().second);
}

} // namespace

void PWGraphics::DrawString(std::string_view text, const PWRect& rect, PWTextAlign align, const PWFontSpec& font,
                            bool ellipsis) {
    const bool rich = IsRichText(font);
    if (text.empty() || !HasDevice() || (rich && rect.IsEmpty()))
        return;
    const LabelStyle style(*mImp, font);
    const std::u16string shown = rich ? PWStringUtils::GetWStringFromUTF8(text) : ApplyFontCaseStyle(text, font);
    const std::vector<Line> lines = ellipsis && !rich ? PWLabelLayout::CutLines(style.GetFont(), shown, rect.width)
                                                      : PWLabelLayout::WrapLines(style.GetFont(), shown, rect.width);
    PWRectF box = PWRectF::From(rect);
    if (rich)
        FillRectF(box, font.GetBackColor());
    else
        box.y -= PWGraphics::kLabelRise;

    // Right-aligned text may run out to the left, as numbers in a margin do.
    const StateScope state(*this);
    const PWPoint size = style.GetSize(lines);
    if ((size.x > rect.width || size.y > rect.height) && (rich || align != PWTextAlign::Right))
        ClipTo(box);
    style.DrawLines(*this, lines, box, align, !rich && HasOwnBackground(font));
}

void PWGraphics::DrawAttributedString(const PWAttributedString& text, const PWRect& rect, PWTextAlign align,
                                      bool ellipsis) {
    DrawString(text.GetText(), rect, align, GetFirstFormat(text), ellipsis);
}

void PWGraphics::DrawStringAt(std::string_view text, const PWPoint& point, const PWFontSpec& font) {
    if (text.empty() || !HasDevice())
        return;
    const LabelStyle style(*mImp, font);
    Line line{ApplyFontCaseStyle(text, font)};
    line.width = style.GetFont().GetWidth(line.text);
    const PWPointF origin{static_cast<double>(point.x), static_cast<double>(point.y)};
    if (HasOwnBackground(font))
        style.FillBackground(*this, origin, line.width);
    style.DrawLine(*this, line, origin, {});
}

void PWGraphics::DrawRotatedString(std::string_view text, const PWRect& rect, PWTextAlign align, const PWFontSpec& font,
                                   double degrees) {
    if (text.empty() || !HasDevice())
        return;
    const LabelStyle style(*mImp, font);
    const PWRectF box = PWRectF::From(rect);
    const StateScope state(*this);
    mImp->Rotate({box.x, box.y}, degrees);
    style.DrawLines(*this, PWLabelLayout::WrapLines(style.GetFont(), ApplyFontCaseStyle(text, font), box.width), box,
                    align, false);
}

PWFontMetrics PWGraphics::GetFontMetrics(const PWFontSpec& font) const {
    return HasDevice() ? LabelStyle(*mImp, font).GetMetrics() : PWFontMetrics();
}

PWPoint PWGraphics::GetTextExtent(std::string_view text, const PWFontSpec& font) const {
    if (text.empty() || !HasDevice())
        return {};
    if (IsRichText(font))
        return MeasureTextInRect(text, font, {});
    const LabelStyle style(*mImp, font);
    return {RoundUp(style.GetFont().GetWidth(ApplyFontCaseStyle(text, font))), style.GetMetrics().GetLineHeight()};
}

PWPoint PWGraphics::MeasureTextInRect(std::string_view text, const PWFontSpec& font, const PWRect& rect) const {
    if (text.empty() || !HasDevice())
        return {};
    const LabelStyle style(*mImp, font);
    const int width = IsRichText(font) && rect.IsEmpty() ? kRichTextWidth : rect.width;
    return style.GetSize(PWLabelLayout::WrapLines(style.GetFont(), ApplyFontCaseStyle(text, font), width));
}

PWPoint PWGraphics::MeasureAttributedString(const PWAttributedString& text) const {
    return GetTextExtent(text.GetText(), GetFirstFormat(text));
}

std::string PWGraphics::GetTruncatedString(std::string_view text, int width, const PWFontSpec& font,
                                           bool pathStyle) const {
    if (!HasDevice())
        return std::string(text);
    const auto cut = pathStyle ? PWLabelLayout::CutPath : PWLabelLayout::CutEnd;
    return PWStringUtils::GetUTF8FromWideChars(
        cut(LabelStyle(*mImp, font).GetFont(), ApplyFontCaseStyle(text, font), width));
}
