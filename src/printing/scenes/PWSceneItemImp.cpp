#include "printing/scenes/PWSceneItemImp.h"

#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWPenSpec.h"
#include "platform/themes/PWThemes.h"
#include "printing/scenes/SceneFieldFonts.h"
#include "script/PWScript.h"
#include "text/PWStyledText.h"
#include "text/display/PWGraphicsSwapper.h"

namespace {

constexpr char kHeadingPlaceholder[] = "Add Scene Heading";
constexpr char kSceneNumberGap[] = "  ";
constexpr char kPagePrefix[] = "p.";

constexpr int kHeadingLineLeft = 15;
/// The heading line leaves 15 on the left and 12 on the right.
constexpr int kHeadingLineInset = 27;
constexpr int kHeadingLineDrop = 3;
constexpr int kPageNumberRoom = 5;
constexpr int kContentGap = 6;
constexpr int kContentBottom = 12;

constexpr PWColor kFocusedFrame = PWColor::Gray(9766);
constexpr PWColor kFrame = PWColor::Gray(49344);
/// A night theme's frames: the band a little lighter than the card, and the emphasised one light, where the day's is
/// dark, so that it stands out as much.
constexpr PWColor kNightFocusedFrame = PWColor::Gray(56283);
constexpr PWColor kNightFrame = PWColor::Gray(30840);
constexpr int kFrameInset = 3;
constexpr int kEmphasisedFrameInset = 5;

PWRect Inset(const PWRect& rect, int by) {
    return rect.Inflated(-by, -by);
}

} // namespace

PWSceneItemImp::PWSceneItemImp(const PWFontSpec& font, const PWGraphics& graphics, PWScript* script, int sceneIndex,
                               const Options& options)
    : mFont(font), mGraphics(graphics), mScript(script), mSceneIndex(sceneIndex), mOptions(options) {}

PWScene PWSceneItemImp::GetScene() const {
    return mScript ? mScript->GetScene(mSceneIndex) : PWScene();
}

int PWSceneItemImp::GetTextHeight(const PWFontSpec& font) const {
    const PWFontMetrics metrics = mGraphics.GetFontMetrics(font);
    return metrics.ascent + metrics.descent - metrics.internalLeading + metrics.externalLeading;
}

int PWSceneItemImp::GetHeadingLineHeight() const {
    return GetLineHeight(scenefonts::HeadingFont(mFont));
}

PWRect PWSceneItemImp::GetHeadingLineRect() const {
    const PWRect bounds = GetBounds();
    return PWRect::FromSize(bounds.x + kHeadingLineLeft, bounds.y + GetTopMargin() + kHeadingLineDrop,
                            bounds.width - kHeadingLineInset, GetHeadingLineHeight());
}

std::string PWSceneItemImp::GetSceneNumberText() const {
    const std::string number = GetScene().GetSceneNumber();
    return number.empty() ? std::string() : number + kSceneNumberGap;
}

PWRect PWSceneItemImp::GetSceneNumberRect() const {
    PWRect rect = GetHeadingLineRect();
    const std::string text = GetSceneNumberText();
    rect.width = text.empty() ? 0 : mGraphics.GetTextExtent(text, scenefonts::SceneNumberFont(mFont)).x;
    return rect;
}

std::string PWSceneItemImp::GetPageNumberText() const {
    return kPagePrefix + GetScene().GetPageNumberText();
}

PWRect PWSceneItemImp::GetPageNumberRect() const {
    PWRect rect = GetHeadingLineRect();
    const int width =
        mGraphics.GetTextExtent(GetPageNumberText(), scenefonts::PageNumberFont(mFont)).x + kPageNumberRoom;
    rect.x = rect.GetRight() - width;
    rect.width = width;
    return rect;
}

PWRect PWSceneItemImp::GetHeadingRect() const {
    const PWRect line = GetHeadingLineRect();
    const int left = GetSceneNumberRect().GetRight();
    const int right = GetPageNumberRect().GetLeft();
    return PWRect::FromSize(left, line.y, std::max(right - left, 0), line.height);
}

std::string PWSceneItemImp::GetTruncatedHeading() const {
    return mGraphics.GetTruncatedString(GetScene().GetHeadingText(), GetHeadingRect().width,
                                        scenefonts::HeadingFont(mFont));
}

PWRect PWSceneItemImp::GetContentRect() const {
    const PWRect line = GetHeadingLineRect();
    const PWRect bounds = GetBounds();
    const int top = line.GetBottom() + kContentGap;
    return PWRect::FromSize(line.x, top, line.width, bounds.GetBottom() - top - kContentBottom);
}

bool PWSceneItemImp::IsDrawnAtNight() const {
    return !mGraphics.IsPrinting() && PWThemes::GetInstance().GetColor(themes::kBeatBkgColor).IsDark();
}

PWColor PWSceneItemImp::GetSceneColor() const {
    const PWColor color = GetScene().GetColor().GetColor();
    if (color != PWColor::kUnset && color.IsValid())
        return color;
    return mGraphics.IsPrinting() ? PWColor::kWhite : PWThemes::GetInstance().GetColor(themes::kBeatBkgColor);
}

PWColor PWSceneItemImp::GetFrameColor(bool emphasised) const {
    if (IsDrawnAtNight())
        return emphasised ? kNightFocusedFrame : kNightFrame;
    return emphasised ? kFocusedFrame : kFrame;
}

PWFontSpec PWSceneItemImp::OnCard(const PWFontSpec& font) const {
    const PWColor ground = GetSceneColor();
    if (!IsDrawnAtNight() || !ground.IsDark())
        return font;
    PWFontSpec shown = font;
    const PWColor& ink = font.GetTextColor();
    shown.SetTextColor(ink == PWColor::kBlack ? PWColorUtils::GetContrastingTextColor(ground)
                                              : PWColorUtils::GetReadableColor(ink, ground));
    return shown;
}

PWFontSpec PWSceneItemImp::PlaceholderOnCard(const PWFontSpec& font) const {
    PWFontSpec shown = font;
    shown.SetTextColor(
        PWColorUtils::GetReadableColor(font.GetTextColor(), GetSceneColor(), PWColorUtils::kPlaceholderContrast));
    return shown;
}

void PWSceneItemImp::Draw() {
    DrawFrame();
    DrawHeadingLine();
    DrawContent();
    DrawOverlay();
}

void PWSceneItemImp::DrawFrame() {
    const PWRect bounds = GetBounds();
    const PWColor frame = GetFrameColor(mOptions.emphasised && mOptions.paneFocused);
    // A white edge parts the cards by day; at night it is the pane's own ground.
    const PWColor edge =
        IsDrawnAtNight() ? PWThemes::GetInstance().GetColor(themes::kBackgroundColor) : PWColor::kWhite;
    mGraphics.FrameAndFillRect(bounds, PWPenSpec(edge), PWFillSpec(edge));
    mGraphics.FrameAndFillRect(Inset(bounds, 1), PWPenSpec::None(), PWFillSpec(frame));
    const PWRect inner = Inset(bounds, mOptions.emphasised ? kEmphasisedFrameInset : kFrameInset);
    if (mOptions.outlined)
        mGraphics.FrameAndFillRect(inner.Inflated(2, 2), PWPenSpec(PWColor::kBlack), PWFillSpec::None());
    mGraphics.FrameAndFillRect(inner, PWPenSpec::None(), PWFillSpec(GetSceneColor()));
}

void PWSceneItemImp::DrawHeadingLine() {
    if (const std::string number = GetSceneNumberText(); !number.empty())
        mGraphics.DrawString(number, GetSceneNumberRect(), PWTextAlign::Left,
                             OnCard(scenefonts::SceneNumberFont(mFont)));
    mGraphics.DrawString(GetPageNumberText(), GetPageNumberRect(), PWTextAlign::Left,
                         OnCard(scenefonts::PageNumberFont(mFont)));
    const std::string heading = GetTruncatedHeading();
    if (mOptions.showsPlaceholders && heading.empty())
        mGraphics.DrawString(kHeadingPlaceholder, GetHeadingRect(), PWTextAlign::Left,
                             PlaceholderOnCard(scenefonts::HeadingPlaceholderFont(mFont)));
    else
        mGraphics.DrawString(heading, GetHeadingRect(), PWTextAlign::Left, OnCard(scenefonts::HeadingFont(mFont)));
}

void PWSceneItemImp::DrawSummary() {
    const PWAttributedString summary = GetScene().GetSummary();
    const PWRect rect = GetSummaryRect();
    if (summary.Empty()) {
        if (mOptions.showsPlaceholders)
            mGraphics.DrawString(GetSummaryPlaceholder(), rect, PWTextAlign::Left,
                                 PlaceholderOnCard(scenefonts::SummaryPlaceholderFont(mFont)));
        return;
    }
    if (rect.IsEmpty())
        return;
    PWStyledText text;
    text.SetAttributedText(summary);
    const PWColor background = GetSceneColor();
    text.SetPageColor(background);
    if (mGraphics.IsPrinting()) {
        // On paper the summary takes the cards' font, whatever it was typed in.
        PWFontSpec font = mFont;
        font.SetBackColor(background);
        text.SetFontSpec(PWFontDesc(font), PWDocumentRangeSpec(), false);
    } else if (IsDrawnAtNight() && background.IsDark()) {
        // Typed black on white, as every text is, it would be lost on a night card.
        PWFontDesc ink;
        ink.SetTextColor(PWColorUtils::GetContrastingTextColor(background));
        ink.SetBackColor(background);
        text.SetFontSpec(ink, PWDocumentRangeSpec(), false);
    }
    text.SetViewRect(PWRect::FromSize(0, 0, rect.width, rect.height));
    DrawStyledText(mGraphics, text, rect);
}
