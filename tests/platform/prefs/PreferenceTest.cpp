#include "core/color/PWColor.h"
#include "core/files/PWProgramPaths.h"
#include "core/geometry/PWGenericRect.h"
#include "core/styles/PWFontSpec.h"
#include "platform/files/PWFileSpec.h"
#include "platform/prefs/PWPreference.h"
#include "platform/prefs/PWPrintSettings.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

class Preferences : public testing::Test {
protected:
    ScopedPreferences mEmpty;
    PWPreference mPreferences;
};

TEST_F(Preferences, AValueOfAnotherKindKeepsTheDefault) {
    mPreferences.Save("number", 7);
    mPreferences.Save("flag", true);
    mPreferences.Save("shout", "TRUE");

    EXPECT_EQ(mPreferences.Get("NUMBER", 0), 7);
    EXPECT_EQ(mPreferences.Get("number", std::int64_t{1}), 1);
    EXPECT_EQ(mPreferences.Get("number", "default"s), "");
    EXPECT_EQ(mPreferences.Get("absent", "default"s), "default");
    EXPECT_EQ(mPreferences.Get("flag", ""s), "true");
    EXPECT_EQ(mPreferences.Get("flag", 3), 3);
    EXPECT_FALSE(mPreferences.Get("shout", false));
}

TEST_F(Preferences, FontsRectanglesAndColoursComeBack) {
    const PWColor orange = PWColor::FromColorRef(0x000080FF);
    PWFontSpec font;
    font.SetName("Arial");
    font.SetSize(14);
    font.SetStyle(0x1'8000'0001);
    font.SetTextColor(orange);
    const auto frame = PWGenericRect<int>::FromSize(-5, 10, 300, 200);
    mPreferences.Save("font", font);
    mPreferences.SaveBounds("frame", frame);
    mPreferences.Save("color", orange);

    const PWFontSpec loaded = mPreferences.Get("font", PWFontSpec());
    EXPECT_EQ(loaded.GetName(), "Arial");
    EXPECT_EQ(loaded.GetSize(), 14);
    EXPECT_EQ(loaded.GetStyle(), 0x8000'0001);
    EXPECT_EQ(loaded.GetTextColor(), orange);
    EXPECT_EQ(mPreferences.Get("frame", PWGenericRect<int>()), frame);
    EXPECT_EQ(mPreferences.Get("frame\\Width", 0), 300);
    EXPECT_EQ(mPreferences.Get("color", 0), 0x000080FF);

    EXPECT_TRUE(mPreferences.HasKey("font"));
    mPreferences.Remove("font");
    EXPECT_FALSE(mPreferences.HasKey("font"));
}

TEST_F(Preferences, AFolderLoadsOnlyWhileItExists) {
    const PWDirectorySpec home(pw::paths::GetUserDataHome());
    mPreferences.Save("gone", PWDirectorySpec("/no/such/folder"));
    mPreferences.Save("home", home);
    mPreferences.Save("file", PWFileSpec("/no/such/Script.pwx"));
    EXPECT_EQ(mPreferences.Get("gone", home), home);
    EXPECT_EQ(mPreferences.Get("home", PWDirectorySpec()), home);
    EXPECT_EQ(mPreferences.Get("file", PWFileSpec()).GetFileName(), "Script.pwx");
}

TEST_F(Preferences, BackslashesLeadIntoAndOutOfExistingGroups) {
    mPreferences.Save("group\\name", 1);
    EXPECT_FALSE(mPreferences.HasKey("group\\name"));

    mPreferences.Save("group\\inner", PWStringMap());
    mPreferences.Save("group\\name", 2);
    EXPECT_EQ(mPreferences.Get(R"(..\..\Penwick\13.0\group\name)", 0), 2);

    mPreferences.Remove("group");
    EXPECT_TRUE(mPreferences.HasKey("group\\name")) << "a group with groups inside it stays";
}

TEST_F(Preferences, NodeKeysAreEntriesOfOneMap) {
    const PWColor color = PWColor::FromColorRef(0x00123456);
    mPreferences.Save("Node", PWStringMap{{"Word", "yes"}});
    mPreferences.Save("Node:Alts", false);
    mPreferences.Save(":Node::Night+Page:ignored", color);
    mPreferences.Save("Node:", true);

    EXPECT_EQ(mPreferences.LoadNodeValues("Node"),
              (PWStringMap{{"Alts", "0"}, {"Night+Page", "#565634341212"}, {"Word", "yes"}}));
    EXPECT_FALSE(mPreferences.Get("Node:Alts", true));
    EXPECT_TRUE(mPreferences.Get("Node:Word", false));
    EXPECT_EQ(mPreferences.Get("Node:Night+Page", PWColor()), color);
    EXPECT_TRUE(mPreferences.HasKey("Node:Alts"));
    EXPECT_FALSE(mPreferences.HasKey("Node:Other"));
    EXPECT_EQ(mPreferences.Get("Node:", ""s), "true");
}

TEST_F(Preferences, TheCacheFollowsTextSavesAndRemovalOnly) {
    EXPECT_EQ(mPreferences.GetCached("scroll", "disabled"s), "disabled");
    EXPECT_EQ(mPreferences.GetCached("scroll", "none"s), "disabled");
    mPreferences.Save("scroll", "line");
    mPreferences.Save("scroll", true);
    EXPECT_EQ(mPreferences.GetCached("scroll", "none"s), "line");
    mPreferences.Remove("scroll");
    EXPECT_EQ(mPreferences.GetCached("scroll", "none"s), "none");
}

TEST_F(Preferences, ACachedSwitchFollowsItsSavesAndRemoval) {
    EXPECT_TRUE(mPreferences.GetCached("stats", true));
    EXPECT_TRUE(mPreferences.GetCached("stats", false));
    mPreferences.Save("stats", false);
    EXPECT_FALSE(mPreferences.GetCached("stats", true));
    EXPECT_FALSE(mPreferences.Get("stats", true));
    mPreferences.Save("Node:Stats", true);
    EXPECT_TRUE(mPreferences.GetCached("Node:Stats", false));
    mPreferences.Save("Node:Stats", false);
    EXPECT_FALSE(mPreferences.GetCached("Node:Stats", true));
    mPreferences.Remove("stats");
    EXPECT_TRUE(mPreferences.GetCached("stats", true));
}

TEST_F(Preferences, ACachedNumberFollowsItsSavesAndRemoval) {
    EXPECT_EQ(mPreferences.GetCached("pause", 180), 180);
    EXPECT_EQ(mPreferences.GetCached("pause", 60), 180);
    mPreferences.Save("pause", 30);
    EXPECT_EQ(mPreferences.GetCached("pause", 60), 30);
    EXPECT_EQ(mPreferences.Get("pause", 60), 30);
    // A value of another kind leaves the remembered number as it was.
    mPreferences.Save("pause", "soon");
    EXPECT_EQ(mPreferences.GetCached("pause", 60), 30);
    mPreferences.Remove("pause");
    EXPECT_EQ(mPreferences.GetCached("pause", 60), 60);
    mPreferences.Save("other", 5);
    EXPECT_EQ(mPreferences.GetCached("other", 1), 5);
}

TEST_F(Preferences, PrintOptionsLastButThoseOfOneJobDoNot) {
    EXPECT_TRUE(PWPrintSettings::GetRunFormatAssistant());
    PWPrintSettings chosen;
    chosen.coloredTextRevisions = true;
    chosen.whichPages = PWPrintSettings::NormalizeWhichPages(2);
    chosen.characterNameOnPage = true;
    chosen.SetCharacterSides("MARY");
    chosen.SavePreferences();

    PWPrintSettings loaded = chosen;
    loaded.LoadPreferences();
    EXPECT_TRUE(loaded.coloredTextRevisions);
    EXPECT_FALSE(loaded.coloredRevisions || loaded.characterNameOnPage);
    EXPECT_EQ(mPreferences.Get("Print Which Pages", 0), 2);
    EXPECT_EQ(loaded.GetCharacterSides(), "MARY");

    loaded.ClearCharacterSides();
    EXPECT_EQ(mPreferences.Get("Print Character Sides", "x"s), "");
    EXPECT_EQ(PWPrintSettings::NormalizeWhichPages(-1), PWPrintSettings::WhichPages::All);
}

} // namespace
