#include "platform/themes/PWThemes.h"

#include "platform/prefs/PWPreference.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gtest/gtest.h>

using namespace PWThemeIdConstants;
using themes::kPageColor;

TEST(Themes, AnOwnThemeStandsInForTheStoredOneOfItsName) {
    const ScopedPreferences preferences;
    PWThemes all;
    PWThemes::PWThemeData own;
    own.SetColor(kPageColor, {1, 2, 3});
    EXPECT_EQ(all.GetColor(&own, kPageColor), PWColor(1, 2, 3));
    all.SetCurrentTheme(kNightMode);
    EXPECT_EQ(all.GetColor(&own, kPageColor), PWColor::Gray(17493));
    EXPECT_EQ(all.GetThemeColor(&own, kPageColor), PWColor(1, 2, 3));
    EXPECT_EQ(all.GetThemeColor(nullptr, kPageColor), PWColor::kWhite);
    EXPECT_EQ(all.GetColorOfTheme("Sepia", kPageColor), PWColor::kInvalid);
    EXPECT_EQ(all.SetCurrentTheme(kSystemMode), kFileMode);
}

TEST(Themes, AChosenThemeIsStoredAtOnceAndAPassingSwitchIsNot) {
    const ScopedPreferences preferences;
    PWThemes running;
    running.ChooseTheme(kNightMode);
    // Read while the first still runs, as after a run that was killed.
    EXPECT_EQ(PWThemes().GetCurrentThemeName(), kNightMode);
    running.SetCurrentTheme(kPrintingMode);
    EXPECT_EQ(PWThemes().GetCurrentThemeName(), kNightMode);
}

TEST(Themes, AllButTheDayThemeSurviveARestart) {
    const ScopedPreferences preferences;
    PWPreference().Save("Themes:Sepia+PageColor", PWColor(65535, 61166, 56797));
    {
        PWThemes all;
        all.SetColor(nullptr, kPageColor, {1, 2, 3});
        all.SetThemeColor(nullptr, kNightMode, kPageColor, {4, 5, 6});
        all.SetCurrentTheme("Sepia");
    }
    const PWThemes all;
    EXPECT_EQ(all.GetThemeNames(), (std::vector<std::string>{kFileMode, kNightMode, kMidnightMode, "Sepia"}));
    EXPECT_EQ(all.GetColor(kPageColor), PWColor(65535, 61166, 56797));
    EXPECT_EQ(all.GetColorOfTheme(kNightMode, kPageColor), PWColor(4, 5, 6));
    EXPECT_EQ(all.GetColorOfTheme(kFileMode, kPageColor), PWColor::kWhite);
}

TEST(Themes, AFirstRunStartsByDayAndLeavesTheThemeInUseStoredAsItEnds) {
    const ScopedPreferences preferences;
    {
        const PWThemes fresh;
        EXPECT_EQ(fresh.GetCurrentThemeName(), kFileMode);
        EXPECT_EQ(fresh.GetColor(kPageColor), PWColor::kWhite);
        EXPECT_EQ(PWPreference().Get("Current Theme", std::string()), "") << "nothing is stored before the end";
    }
    EXPECT_EQ(PWPreference().Get("Current Theme", std::string()), kFileMode);
}

TEST(Themes, AStoredEntryThatNamesNoThemeOrNoKeyAddsNoTheme) {
    const ScopedPreferences preferences;
    for (const char* damaged : {"Themes:garbage", "Themes:+PageColor", "Themes:Amber+"})
        PWPreference().Save(damaged, PWColor(65535, 0, 0));
    PWPreference().Save("Themes:Sepia+PageColor", PWColor(65535, 61166, 56797));
    const PWThemes all;
    EXPECT_EQ(all.GetThemeNames(), (std::vector<std::string>{kFileMode, kNightMode, kMidnightMode, "Sepia"}));
    EXPECT_EQ(all.GetColorOfTheme("Sepia", kPageColor), PWColor(65535, 61166, 56797));
}

TEST(Themes, AStoredColourThatDoesNotReadKeepsTheThemesOwn) {
    const ScopedPreferences preferences;
    PWPreference().Save("Themes", PWStringMap{{"Night Mode+TextColor", "#zzzz"},
                                              {"Night Mode+PageColor", ""},
                                              {"Amber+PageColor", "#FFFF0000"}});
    const PWThemes all;
    EXPECT_EQ(all.GetColorOfTheme(kNightMode, themes::kTextColor), PWColor::kWhite);
    EXPECT_EQ(all.GetColorOfTheme(kNightMode, kPageColor), PWColor::Gray(17493));
    EXPECT_EQ(all.GetColorOfTheme("Amber", kPageColor), PWColor::kWhite);
}
