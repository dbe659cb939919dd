#pragma once

#include "core/color/PWColor.h"

#include <functional>
#include <string>
#include <string_view>

/// The colours that the program offers for scenes, notes, tags and revisions.
namespace palette {

inline constexpr PWColor kPink(58082, 39064, 56797);
inline constexpr PWColor kRed(60395, 25186, 31611);
inline constexpr PWColor kOrange(61423, 42148, 25186);
inline constexpr PWColor kYellow(58853, 52171, 27756);
inline constexpr PWColor kOlive(37522, 37008, 0);
inline constexpr PWColor kGreen(36751, 50115, 27242);
inline constexpr PWColor kMint(34952, 51914, 47288);
inline constexpr PWColor kBlue(25443, 42919, 61423);
inline constexpr PWColor kViolet(39578, 44718, 56283);
inline constexpr PWColor kPurple(44975, 37779, 59624);
inline constexpr PWColor kBrown(45746, 31868, 29555);
inline constexpr PWColor kGray = PWColor::Gray(49344);

// These have no names in documents.
inline constexpr PWColor kMidGray = PWColor::Gray(32896);
inline constexpr PWColor kBrightRed(65535, 32382, 31097);
inline constexpr PWColor kBrightOrange(65535, 54484, 31097);
inline constexpr PWColor kBrightYellow(65535, 64764, 31097);
inline constexpr PWColor kBrightLime(54484, 64507, 31097);
inline constexpr PWColor kBrightGreen(29555, 64250, 31097);
inline constexpr PWColor kBrightBlue(30326, 54998, 65535);
inline constexpr PWColor kBrightPurple(55255, 33667, 65535);
inline constexpr PWColor kBrightPink(65535, 35466, 55512);

inline constexpr PWColor kPureRed(PWColor::kMaxChannel, 0, 0);
inline constexpr PWColor kPureGreen(0, PWColor::kMaxChannel, 0);
inline constexpr PWColor kPureBlue(0, 0, PWColor::kMaxChannel);

} // namespace palette

/// The text forms of colours, shades derived from them, and the desktop's colours.
namespace PWColorUtils {

/// Each argument is clamped to 0..255.
[[nodiscard]] PWColor ColorWith8bitRGB(int red, int green, int blue);

/// "#" and four hexadecimal digits to a channel; "#RRRRGGGGBBBB" itself for the unset colour, "" for the invalid one.
[[nodiscard]] std::string GetHEXStringFromColor(const PWColor& color);
/// The invalid colour for any other text.
[[nodiscard]] PWColor GetColorFromHEXString(std::string_view text);
/// The palette's name for the colour, or else its hex text.
[[nodiscard]] std::string GetColorName(const PWColor& color);
/// Takes a name in any case, or a hex text.
[[nodiscard]] PWColor GetColorWithName(std::string_view name);

/// White or black, whichever reads better on the colour.
[[nodiscard]] PWColor GetContrastingTextColor(const PWColor& background);
/// How much lighter the lighter colour is, as the ratio of their relative luminances each plus a flare of 0.05:
/// from 1, the same, to 21, black and white.
[[nodiscard]] double GetContrastRatio(const PWColor& a, const PWColor& b);
/// The contrast at which body text reads on its background.
inline constexpr double kReadableContrast = 4.5;
/// The contrast of a placeholder, the hint in an empty field: fainter than the text typed there, still readable.
inline constexpr double kPlaceholderContrast = 3.0;
/// The colour itself where it reads on the background at a contrast of `least` to 1; otherwise the least mixture of
/// it with white or black, whichever stands out more on the background, that reads. The hue stays.
[[nodiscard]] PWColor GetReadableColor(const PWColor& color, const PWColor& background,
                                       double least = kReadableContrast);
/// The colour of a placeholder on the background: the desktop's grey text where it reads at kPlaceholderContrast,
/// otherwise as little darker or lighter as it takes.
[[nodiscard]] PWColor GetPlaceholderColor(const PWColor& background);
[[nodiscard]] PWColor MultiplyColors(const PWColor& a, const PWColor& b);
[[nodiscard]] PWColor ScaleColor(const PWColor& color, double factor);
/// Snaps a colour to 8 bits; within a PWLegacyColorScope, moves those of the old palette onto the current one.
[[nodiscard]] PWColor ConvertLegacyColor(const PWColor& color);

/// Text and pages end up in documents and on paper, so they are black on white whatever the desktop's theme.
[[nodiscard]] constexpr PWColor GetWindowTextColor() {
    return PWColor::kBlack;
}
[[nodiscard]] constexpr PWColor GetWindowColor() {
    return PWColor::kWhite;
}
[[nodiscard]] constexpr PWColor GetBackgroundGrayColor() {
    return PWColor::Gray(60652);
}
[[nodiscard]] constexpr PWColor GetLightGrayColor() {
    return PWColor::Gray(50886);
}

/// The colours that follow the desktop. The defaults serve where there is none.
struct SystemColors {
    PWColor light = PWColor::Gray(0xE3E3);
    PWColor shadow = PWColor::Gray(0xA0A0);
    PWColor darkShadow = PWColor::Gray(0x6969);
    PWColor buttonFace = PWColor::Gray(0xF0F0);
    PWColor grayText = PWColor::Gray(0x6D6D);
    PWColor highlightText = PWColor::kWhite;
    PWColor highlight{0, 0x7878, 0xD7D7};
    PWColor appWorkspace = PWColor::Gray(0xABAB);
};

/// Says where RefreshSystemColors finds the desktop's colours, and refreshes them.
void SetSystemColorSource(std::function<SystemColors()> source);
void RefreshSystemColors();

[[nodiscard]] PWColor GetLightHighlightColor();
[[nodiscard]] PWColor GetLightColor();
[[nodiscard]] PWColor GetShadowColor();
[[nodiscard]] PWColor GetDarkShadowColor();
[[nodiscard]] PWColor GetButtonFaceColor();
[[nodiscard]] PWColor GetGrayTextColor();
[[nodiscard]] PWColor GetHighlightTextColor();
[[nodiscard]] PWColor GetHighlightColor();
[[nodiscard]] PWColor GetAppWorkspaceColor();

} // namespace PWColorUtils

/// Held while a document of an older format version is read; see PWColorUtils::ConvertLegacyColor.
class PWLegacyColorScope {
public:
    PWLegacyColorScope();
    ~PWLegacyColorScope();
    PWLegacyColorScope(const PWLegacyColorScope&) = delete;
    PWLegacyColorScope& operator=(const PWLegacyColorScope&) = delete;
};
