#include "core/color/PWColorUtils.h"

#include "core/PWImmortal.h"
#include "core/strings/Ascii.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>

namespace {

using namespace palette;

constexpr std::string_view kUnsetText = "#RRRRGGGGBBBB";
constexpr double kFullChannel = PWColor::kMaxChannel;

constexpr std::pair<std::string_view, PWColor> kNames[] = {{"None", PWColor::kUnset},
                                                           {"Pink", kPink},
                                                           {"Red", kRed},
                                                           {"Orange", kOrange},
                                                           {"Yellow", kYellow},
                                                           {"Olive", kOlive},
                                                           {"Green", kGreen},
                                                           {"Mint", kMint},
                                                           {"Blue", kBlue},
                                                           {"Violet", kViolet},
                                                           {"Purple", kPurple},
                                                           {"Brown", kBrown},
                                                           {"Gray", kGray},
                                                           {"Black", PWColor::kBlack},
                                                           {"White", PWColor::kWhite}};

/// Colours of the old palette, and those that took their places.
constexpr std::pair<PWColor, PWColor> kReplacedLegacyColors[] = {
    {kPureRed, kRed},
    {kPureGreen, kGreen},
    {kPureBlue, kBlue},
    {kMidGray, kGray},
    {PWColor::Gray(54227), kGray},
    {{64507, 49601, 49601}, kBrightRed},
    {{7969, 46995, 5169}, kBrightLime},
    {{49344, 61423, 48573}, kBrightGreen},
    {{47031, 57311, 65021}, kBrightBlue},
    {{65535, 0, 65535}, kPurple},
    {{65535, 51400, 0}, kOrange},
    {{65535, 55512, 49087}, kBrightOrange},
    {{65535, 44975, 44975}, kPink},
    {{65535, 65535, 0}, kYellow},
    {{65535, 63993, 47288}, kBrightYellow},
    {{35209, 22359, 53199}, kPurple},
    {{62167, 2134, 34028}, kViolet},
    {{53456, 48316, 60652}, kBrightPurple},
    {{39423, 61013, 85}, kOlive},
    {{21811, 65348, 61013}, kBrown},
    {{13107, 65535, 0}, kBrightGreen},
    {{13107, 65535, 65535}, kBrightBlue},
    {{65535, 13107, 65535}, kBrightPink},
    {{65535, 39321, 0}, kBrightOrange},
};

/// Colours of the old palette that stay exactly as they are.
constexpr PWColor kKeptLegacyColors[] = {{22616, 32886, 63479}, {40000, 0, 0},       {0, 40000, 0},
                                         {0, 0, 40000},         {0, 65535, 65535},   PWColor::Gray(16448),
                                         PWColor::Gray(52000),  PWColor::Gray(61000)};

/// Counted, since scopes can nest; atomic, since parts of a document are read in the background.
constinit std::atomic<int> gLegacyScopes = 0;

struct Desktop {
    std::function<PWColorUtils::SystemColors()> source;
    PWColorUtils::SystemColors colors;
};

const PWColorUtils::SystemColors& DesktopColors() {
    return pw::Immortal<Desktop>().colors;
}

int ScaleChannel(int channel, double factor) {
    return static_cast<int>(std::lround(channel * factor));
}

/// Of an sRGB channel, the share of light that it gives.
double LinearChannel(int channel) {
    constexpr double kLinearBelow = 0.04045;
    constexpr double kLinearSlope = 12.92;
    constexpr double kOffset = 0.055;
    constexpr double kGamma = 2.4;
    const double value = channel / kFullChannel;
    return value <= kLinearBelow ? value / kLinearSlope : std::pow((value + kOffset) / (1 + kOffset), kGamma);
}

double RelativeLuminance(const PWColor& color) {
    return 0.2126 * LinearChannel(color.GetRed()) + 0.7152 * LinearChannel(color.GetGreen()) +
           0.0722 * LinearChannel(color.GetBlue());
}

/// In whole 8-bit steps, which is all that a screen and the text engine keep of a colour.
PWColor Mix(const PWColor& from, const PWColor& to, double share) {
    constexpr double kStep = 257;
    const auto channel = [share](int a, int b) {
        return static_cast<int>(std::lround((a + (b - a) * share) / kStep) * kStep);
    };
    return {channel(from.GetRed(), to.GetRed()), channel(from.GetGreen(), to.GetGreen()),
            channel(from.GetBlue(), to.GetBlue())};
}

} // namespace

PWLegacyColorScope::PWLegacyColorScope() {
    ++gLegacyScopes;
}

PWLegacyColorScope::~PWLegacyColorScope() {
    --gLegacyScopes;
}

namespace PWColorUtils {

PWColor ColorWith8bitRGB(int red, int green, int blue) {
    const auto widen = [](int channel) { return std::clamp(channel, 0, UINT8_MAX) * PWColor::kChannelScale; };
    return {widen(red), widen(green), widen(blue)};
}

std::string GetHEXStringFromColor(const PWColor& color) {
    if (color == PWColor::kInvalid)
        return {};
    if (color == PWColor::kUnset)
        return std::string(kUnsetText);
    // Clamped, so that the text always reads back.
    const auto clamp = [](int channel) { return std::clamp(channel, 0, PWColor::kMaxChannel); };
    return fmt::format("#{:04X}{:04X}{:04X}", clamp(color.GetRed()), clamp(color.GetGreen()), clamp(color.GetBlue()));
}

PWColor GetColorFromHEXString(std::string_view text) {
    if (text == kUnsetText)
        return PWColor::kUnset;
    if (text.size() != kUnsetText.size() || !text.starts_with('#'))
        return PWColor::kInvalid;
    constexpr int kHexadecimal = 16;
    std::uint64_t packed = 0;
    const char* const end = text.data() + text.size();
    const bool allDigits = std::from_chars(text.data() + 1, end, packed, kHexadecimal).ptr == end;
    return allDigits ? PWColor::FromPacked(packed) : PWColor::kInvalid;
}

std::string GetColorName(const PWColor& color) {
    for (const auto& [name, named] : kNames) {
        if (named == color)
            return std::string(name);
    }
    return GetHEXStringFromColor(color);
}

PWColor GetColorWithName(std::string_view name) {
    for (const auto& [known, color] : kNames) {
        if (std::ranges::equal(name, known, {}, ascii::ToUpper, ascii::ToUpper))
            return color;
    }
    return GetColorFromHEXString(name);
}

PWColor GetContrastingTextColor(const PWColor& background) {
    constexpr double kLeastLuminanceForBlack = 0.6;
    const double luminance =
        (0.299 * background.GetRed() + 0.587 * background.GetGreen() + 0.114 * background.GetBlue()) / kFullChannel;
    return background == PWColor::kUnset || luminance < kLeastLuminanceForBlack ? PWColor::kWhite : PWColor::kBlack;
}

double GetContrastRatio(const PWColor& a, const PWColor& b) {
    constexpr double kFlare = 0.05;
    // The list form of minmax returns values: the two-argument form would return references to the temporaries.
    const auto [darker, lighter] = std::minmax({RelativeLuminance(a), RelativeLuminance(b)});
    return (lighter + kFlare) / (darker + kFlare);
}

PWColor GetReadableColor(const PWColor& color, const PWColor& background, double least) {
    constexpr int kHalvings = 12;
    if (GetContrastRatio(color, background) >= least)
        return color;
    const PWColor& pole = GetContrastRatio(PWColor::kWhite, background) > GetContrastRatio(PWColor::kBlack, background)
                              ? PWColor::kWhite
                              : PWColor::kBlack;
    // Towards the pole the contrast may first fall, as the colour crosses the background's lightness, but past that
    // it only grows: the shares that read run from the least of them to the pole, found by halving.
    double unreadable = 0;
    double readable = 1;
    for (int step = 0; step < kHalvings; ++step) {
        const double share = (unreadable + readable) / 2;
        (GetContrastRatio(Mix(color, pole, share), background) >= least ? readable : unreadable) = share;
    }
    return Mix(color, pole, readable);
}

PWColor GetPlaceholderColor(const PWColor& background) {
    return GetReadableColor(GetGrayTextColor(), background, kPlaceholderContrast);
}

PWColor MultiplyColors(const PWColor& a, const PWColor& b) {
    return {ScaleChannel(a.GetRed(), b.GetRed() / kFullChannel),
            ScaleChannel(a.GetGreen(), b.GetGreen() / kFullChannel),
            ScaleChannel(a.GetBlue(), b.GetBlue() / kFullChannel)};
}

PWColor ScaleColor(const PWColor& color, double factor) {
    return {ScaleChannel(color.GetRed(), factor), ScaleChannel(color.GetGreen(), factor),
            ScaleChannel(color.GetBlue(), factor)};
}

PWColor ConvertLegacyColor(const PWColor& color) {
    if (color == PWColor::kUnset)
        return color;
    if (gLegacyScopes > 0) {
        if (std::ranges::count(kKeptLegacyColors, color) > 0)
            return color;
        for (const auto& [old, current] : kReplacedLegacyColors) {
            if (old == color)
                return current;
        }
    }
    return PWColor::FromColorRef(color.GetColorRef());
}

void SetSystemColorSource(std::function<SystemColors()> source) {
    pw::Immortal<Desktop>().source = std::move(source);
    RefreshSystemColors();
}

void RefreshSystemColors() {
    auto& desktop = pw::Immortal<Desktop>();
    desktop.colors = desktop.source ? desktop.source() : SystemColors();
}

PWColor GetLightHighlightColor() {
    return DesktopColors().light;
}

PWColor GetLightColor() {
    return DesktopColors().light;
}

PWColor GetShadowColor() {
    return DesktopColors().shadow;
}

PWColor GetDarkShadowColor() {
    return DesktopColors().darkShadow;
}

PWColor GetButtonFaceColor() {
    return DesktopColors().buttonFace;
}

PWColor GetGrayTextColor() {
    return DesktopColors().grayText;
}

PWColor GetHighlightTextColor() {
    return DesktopColors().highlightText;
}

PWColor GetHighlightColor() {
    return DesktopColors().highlight;
}

PWColor GetAppWorkspaceColor() {
    return DesktopColors().appWorkspace;
}

} // namespace PWColorUtils
