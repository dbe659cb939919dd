#include "printing/scenes/SceneFieldFonts.h"

#include "core/PWCoreUtils.h"
#include "core/color/PWColorUtils.h"

namespace {

constexpr PWColor kDarkBlue{0, 0, 40000};
constexpr PWColor kDarkRed{40000, 0, 0};
constexpr PWColor kLightGray = PWColor::Gray(49344);
constexpr int kDefaultCardSize = 11;

PWFontSpec Restyled(const PWFontSpec& base, std::int64_t style) {
    PWFontSpec font = base;
    font.SetStyle(style);
    return font;
}

PWFontSpec Restyled(const PWFontSpec& base, std::int64_t style, const PWColor& color) {
    PWFontSpec font = Restyled(base, style);
    font.SetTextColor(color);
    return font;
}

} // namespace

namespace scenefonts {

PWFontSpec DefaultCardFont() {
    PWFontSpec font("Arial", kDefaultCardSize);
    font.SetTextColor(PWColorUtils::GetWindowTextColor());
    font.SetBackColor(PWColorUtils::GetWindowColor());
    return font;
}

PWFontSpec HeadingFont(const PWFontSpec& base) {
    return Restyled(base, PWStyleBits::Bold | PWStyleBits::AllCaps, kDarkBlue);
}

PWFontSpec HeadingPlaceholderFont(const PWFontSpec& base) {
    return Restyled(base, PWStyleBits::Bold | PWStyleBits::Italic, kLightGray);
}

PWFontSpec TitleFont(const PWFontSpec& base) {
    return Restyled(base, PWStyleBits::Bold);
}

PWFontSpec TitlePlaceholderFont(const PWFontSpec& base) {
    return Restyled(base, PWStyleBits::Bold | PWStyleBits::Italic, kLightGray);
}

PWFontSpec SummaryPlaceholderFont(const PWFontSpec& base) {
    return Restyled(base, PWStyleBits::Italic, kLightGray);
}

PWFontSpec PageNumberFont(const PWFontSpec& base) {
    return Restyled(base, PWStyleBits::Bold, kDarkBlue);
}

PWFontSpec SceneNumberFont(const PWFontSpec& base) {
    return Restyled(base, PWStyleBits::Bold, kDarkRed);
}

PWFontSpec EditingFont(const PWFontSpec& field) {
    PWFontSpec font = field;
    font.SetSize(PWCoreUtils::Round(field.GetSize() * 4.0 / 3.0));
    return font;
}

} // namespace scenefonts
