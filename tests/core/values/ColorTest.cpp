#include "core/color/PWColorUtils.h"

#include <gtest/gtest.h>

using namespace PWColorUtils;

TEST(Color, TextFormsReadBack) {
    const std::pair<PWColor, std::string> cases[] = {{{65535, 0, 255}, "#FFFF000000FF"}, {PWColor::kUnset, "#RRRRGGGGBBBB"},
        {PWColor::kInvalid, ""}, {palette::kPink, "#E2E29898DDDD"}};
    for (const auto& [color, text] : cases) {
        EXPECT_EQ(GetHEXStringFromColor(color), text);
        EXPECT_EQ(GetColorFromHEXString(text), color);
        EXPECT_EQ(GetColorWithName(GetColorName(color)), color);
    }
    EXPECT_EQ(GetColorWithName("pInK"), palette::kPink);
    EXPECT_EQ(GetColorName(palette::kPink.WithAlpha(0.5)), "#E2E29898DDDD");
    for (const char* text : {"#FFFF000000FF ", "#FFFF000000F", "FFFFF000000FF", "#rrrrggggbbbb", "#-FFF000000FF", "#0xFF000000FF"})
        EXPECT_EQ(GetColorWithName(text), PWColor::kInvalid) << text;
}

TEST(Color, ConvertsToEightBitsAndBack) {
    EXPECT_EQ(ColorWith8bitRGB(300, -5, 128), PWColor(65535, 0, 32896));
    EXPECT_EQ(PWColor(65535, 0, 32896).GetColorRef(), 0x8000FFu);
    EXPECT_TRUE(PWColor(65535, 0, 32896).EqualsColorRef(0x8000FF));
    EXPECT_EQ(PWColor::kUnset.GetColorRef(), 0xFFFFFFu);
    EXPECT_EQ(PWColor::kInvalid.GetColorRef(), 0u);
}

TEST(Color, DerivesShades) {
    EXPECT_EQ(GetContrastingTextColor(palette::kRed), PWColor::kWhite);
    EXPECT_EQ(GetContrastingTextColor(palette::kBlue), PWColor::kBlack);
    EXPECT_EQ(GetContrastingTextColor(PWColor::kUnset), PWColor::kWhite);
    EXPECT_EQ(ScaleColor({61937, 61937, 62194}, 0.95), PWColor(58840, 58840, 59084));
    EXPECT_EQ(MultiplyColors(palette::kMint, PWColor::kWhite), palette::kMint);
    EXPECT_FALSE(PWColor::kBlack.Darker(0.5f).IsValid());
}

TEST(Color, AColourIsMadeReadableOnItsGroundKeepingItsHue) {
    EXPECT_NEAR(GetContrastRatio(PWColor::kBlack, PWColor::kWhite), 21, 1e-9);
    const PWColor blue(0, 0, 65535);
    EXPECT_NEAR(GetContrastRatio(blue, PWColor::kWhite), 8.59, 0.01);
    const PWColor night = PWColor::Gray(17493);
    const PWColor midnight = PWColor::Gray(7710);
    const PWColor red(65535, 0, 0);
    const PWColor darkBlue(0, 0, 40000);
    const struct {
        PWColor color;
        PWColor ground;
    } cases[] = {{blue, night},
                 {red, night},
                 {darkBlue, night},
                 {blue, midnight},
                 {PWColor::kBlack, night},
                 {PWColor::Gray(40000), PWColor::kWhite},
                 {palette::kYellow, PWColor::kWhite},
                 // Dark by the average of its channels, yet white on it reads at only 3.4: black reads better.
                 {darkBlue, palette::kOlive}};
    for (const auto& [color, ground] : cases) {
        const PWColor readable = GetReadableColor(color, ground);
        const double contrast = GetContrastRatio(readable, ground);
        EXPECT_GE(contrast, 4.5) << GetHEXStringFromColor(color) << " on " << GetHEXStringFromColor(ground);
        EXPECT_LT(contrast, 4.7) << "no further from the colour than reading needs";
        // The strongest channel stays the strongest.
        if (color.GetBlue() > color.GetRed()) {
            EXPECT_GT(readable.GetBlue(), readable.GetRed());
        } else if (color.GetRed() > color.GetBlue()) {
            EXPECT_GT(readable.GetRed(), readable.GetBlue());
        }
    }
    for (const auto& [color, ground] :
         {std::pair{blue, PWColor::kWhite}, {PWColor::kWhite, night}, {red, PWColor::kBlack}})
        EXPECT_EQ(GetReadableColor(color, ground), color) << "what reads already stays";
}

TEST(Color, APlaceholderReadsOnEveryGroundAsLittleChangedAsItTakes) {
    EXPECT_EQ(GetPlaceholderColor(PWColor::kWhite), GetGrayTextColor()) << "the desktop's grey reads on white";
    // The scenes' and cards' colours, the night themes' cards, and grounds between light and dark.
    const PWColor grounds[] = {palette::kPink,       palette::kRed,       palette::kOrange, palette::kYellow,
                               palette::kOlive,      palette::kGreen,     palette::kMint,   palette::kBlue,
                               palette::kViolet,     palette::kPurple,    palette::kBrown,  palette::kGray,
                               PWColor::Gray(17493), PWColor::Gray(7710), PWColor::kBlack,  PWColor(65535, 32000, 0),
                               PWColor::Gray(31000)};
    for (const PWColor& ground : grounds) {
        const PWColor hint = GetPlaceholderColor(ground);
        const double contrast = GetContrastRatio(hint, ground);
        EXPECT_GE(contrast, kPlaceholderContrast) << GetHEXStringFromColor(ground);
        if (GetContrastRatio(GetGrayTextColor(), ground) >= kPlaceholderContrast) {
            EXPECT_EQ(hint, GetGrayTextColor()) << GetHEXStringFromColor(ground);
        } else {
            EXPECT_LT(contrast, 3.3) << "no further from the grey than it takes, on " << GetHEXStringFromColor(ground);
        }
    }
    // A fainter colour asked to read as body text, and as a placeholder.
    const PWColor lightGray = PWColor::Gray(49344);
    EXPECT_GE(GetContrastRatio(GetReadableColor(lightGray, PWColor::kWhite), PWColor::kWhite), kReadableContrast);
    const double faint = GetContrastRatio(GetReadableColor(lightGray, PWColor::kWhite, 3), PWColor::kWhite);
    EXPECT_GE(faint, 3);
    EXPECT_LT(faint, 3.3);
}

TEST(Color, TheOldPaletteAppliesUntilTheOutermostScopeEnds) {
    {
        const PWLegacyColorScope outer;
        { const PWLegacyColorScope inner; }
        EXPECT_EQ(ConvertLegacyColor({65535, 65535, 0}), palette::kYellow);
        EXPECT_EQ(ConvertLegacyColor({40000, 0, 0}), PWColor(40000, 0, 0));
    }
    EXPECT_EQ(ConvertLegacyColor({40000, 0, 0}), PWColor(39835, 0, 0));
}
