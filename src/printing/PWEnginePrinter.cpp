#include "printing/PWEnginePrinter.h"

#include "platform/prefs/PWPrintSettings.h"
#include "platform/print/PWPrintContextImp.h"
#include "platform/themes/PWThemes.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPText.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr char kWatermarkFont[] = "Arial";
constexpr int kWatermarkGray = 61000;
/// The usual grey would drown the light text of a dark page.
constexpr int kWatermarkGrayOnDark = 20000;
constexpr int kLargestWatermark = 288;
constexpr int kSmallestWatermark = 19;
/// The background runs over the paper's edge, so that no printer leaves a strip of it out.
constexpr double kBackgroundBleed = 1.5;

PWColor GetRevisionPageColor(const PWSPText& script, int page) {
    const PWRevisionMgr& revisions = script.GetRevisionMgr();
    const PWRevisionObject* set = revisions.FindRevision(revisions.GetRevisionIdAt(script.GetPageRevisionIndex(page)));
    return set ? set->GetPageColor() : PWColor::kWhite;
}

bool KeepsPageColor(const PWMultiPageText& text) {
    return text.GetExportOption() || PWPrintSettings::GetPrintSettings().coloredBackground;
}

PWColor ChooseBackground(const PWMultiPageText& text, int page) {
    const PWPrintSettings& settings = PWPrintSettings::GetPrintSettings();
    if (const auto* script = dynamic_cast<const PWSPText*>(&text)) {
        if (settings.coloredRevisions)
            return GetRevisionPageColor(*script, page);
        // Revisions marked in colour only in the words are read best on white.
        if (settings.coloredTextRevisions && !settings.coloredBackground)
            return PWColor::kWhite;
    }
    return KeepsPageColor(text) ? text.GetPageColor() : PWColor::kWhite;
}

/// The size of the watermark's block: its widest line by as many lines as its paragraphs make.
PWPoint MeasureWatermark(const PWGraphics& graphics, const std::string& watermark, const PWFontSpec& font) {
    constexpr PWRect kUnwrapped = PWRect::FromSize(0, 0, std::numeric_limits<int>::max() / 2, 0);
    return graphics.MeasureTextInRect(watermark, font, kUnwrapped);
}

/// Draws the text along the diagonal that rises across the page, centred and as large as fits.
void DrawWatermark(PWGraphics& graphics, const PWRect& page, const std::string& watermark, const PWColor& background) {
    const double angle = std::atan2(page.height, page.width);
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);

    // An extent grows in proportion to the size, so one measure tells the size that fits. A watermark of several
    // paragraphs, as another program may write one, is drawn as that many lines, each centred on the others.
    PWFontSpec font(kWatermarkFont, kLargestWatermark, PWStyleBits::Bold);
    const PWPoint largest = MeasureWatermark(graphics, watermark, font);
    const double fit = std::min(page.width / (largest.x * cosine + largest.y * sine),
                                page.height / (largest.x * sine + largest.y * cosine));
    font.SetSize(std::clamp(static_cast<int>(kLargestWatermark * fit) - 1, kSmallestWatermark, kLargestWatermark));
    const int gray = background.IsDark() ? kWatermarkGrayOnDark : kWatermarkGray;
    font.SetTextColor(PWColor(gray, gray, gray));

    const PWPoint extent = MeasureWatermark(graphics, watermark, font);
    const auto left = static_cast<int>((page.width - extent.x * cosine - extent.y * sine) / 2);
    const auto top = static_cast<int>((page.height + extent.x * sine - extent.y * cosine) / 2);
    graphics.DrawRotatedString(watermark, PWRect::FromSize(page.x + left, page.y + top, extent.x, extent.y),
                               PWTextAlign::Center, font, -angle * 180 / std::numbers::pi);
}

/// The display's colours give way to those for printing, unless its dark page is printed too and needs its light text.
PWScopedHandler UsePrintingTheme(PWMultiPageText& text, const PWColor& background) {
    if (text.GetExportOption() && background == text.GetPageColor())
        return {};
    if (background.IsDark() || PWThemes::GetInstance().IsCurrentThemeHidden())
        return {};
    return PWScopedHandler(
        [&text, former = text.SwitchTheme(PWThemeIdConstants::kPrintingMode)] { text.SwitchTheme(former); });
}

} // namespace

void PWEnginePrinter::PrintPage(PWMultiPageText& text, PWPrintContextImp& context, int page) const {
    const PWRect paper = context.GetPageRect();
    const PWColor background = ChooseBackground(text, page);
    PWGraphics graphics = context.CreateGraphics();
    graphics.FillRectF({0, 0, paper.width * kBackgroundBleed, paper.height * kBackgroundBleed}, background);
    if (const std::string watermark = text.GetWatermarkText(); !watermark.empty() && graphics.HasDevice())
        DrawWatermark(graphics, paper, watermark, background);

    const PWScopedHandler theme = UsePrintingTheme(text, background);
    mImp->PrintPage(text, context, text.GetPageRangeOfLinked(page).start);
}
