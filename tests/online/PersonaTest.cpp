#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/PWObserver.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "online/PWFirstRun.h"
#include "online/PWPersona.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "platform/themes/PWThemes.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gtest/gtest.h>

namespace {

class TestPersona final : public PWPersona {
public:
    using PWPersona::PWPersona;
    void Start() override {}
    void ApplySystemTheme() override { ++systemThemeCalls; }
    int systemThemeCalls = 0;
};

/// Keeps the onboarding messages and theme changes that are posted while it lives.
class Listener final : public PWObserver {
public:
    Listener() {
        pw::Notifications().AddObserver(this, notifications::kOnboardingPreferenceChanged);
        pw::Notifications().AddObserver(this, notifications::kThemeChanged);
    }
    void Notify(const PWNotification& notification) override {
        if (const auto* message = notification.GetMessageAs<PWOnboardingMessage>())
            answers.emplace_back(message->GetPropertyKey(), message->GetPropertyValue());
        else
            ++themeChanges;
    }
    std::vector<std::pair<std::string, std::string>> answers;
    int themeChanges = 0;
};

class Persona : public testing::Test {
protected:
    ScopedPreferences preferences;
    PWAppPrefs prefs;
    TestPersona persona{prefs};
    Listener listener;
};

} // namespace

TEST(PersonaNames, TablesAndUnknownValues) {
    const std::vector<std::pair<int, std::string>> experiences = {
        {0, "Skipped"}, {1, "Beginner"}, {2, "Experienced"}, {3, "Unknown"}, {-1, "Unknown"}};
    for (const auto& [value, name] : experiences)
        EXPECT_EQ(PWPersona::GetExperienceName(value), name) << value;

    const std::vector<std::tuple<int, std::string, std::string>> formats = {
        {0, "None", ""},
        {1, "Screenplay", "Script/Screenplay"},
        {2, "Series", "TV/Single-Cam Teleplay"},
        {3, "Stage", "Script/Stageplay"},
        {4, "Manuscript", "Text/Manuscript"},
        {5, "Graphic Novel", "Graphic Novel/Graphic Novel"},
        {6, "Podcast", "Script/Podcast"},
        {7, "Unknown", ""},
        {-1, "Unknown", ""},
    };
    for (const auto& [value, name, templateName] : formats) {
        EXPECT_EQ(PWPersona::GetFormatName(value), name) << value;
        EXPECT_EQ(PWPersona::GetFormatTemplate(value), templateName) << value;
    }
}

TEST(PersonaNames, GoalsSuggestGentlerGoalsToThoseStartingOut) {
    for (int experience : {0, 1}) {
        EXPECT_EQ(PWPersona::GetGoalsHeadline(experience), "Let's set some goals to\nkick-start your productivity.");
        EXPECT_EQ(PWPersona::GetGoalsHint(experience),
                  "When you're starting out, reasonable goals could be:\n1 page a day, 25 minutes a day.");
    }
    for (int experience : {2, -1, 3}) {
        EXPECT_EQ(PWPersona::GetGoalsHeadline(experience), "Let's set some goals to\nincrease your productivity.");
        EXPECT_EQ(PWPersona::GetGoalsHint(experience),
                  "Since you're experienced, reasonable goals could be:\n3 pages a day, 45 minutes a day.");
    }
}

TEST_F(Persona, AnswersAreStoredReadBackAndAnnounced) {
    EXPECT_EQ(PWPersona::GetPWExperience(), 0);
    EXPECT_EQ(PWPersona::GetWritingExperience(), 0);
    EXPECT_EQ(PWPersona::GetFormat(), 0);

    persona.SetPWExperience(1);
    persona.SetWritingExperience(2);
    persona.SetFormat(3);

    // Both experience answers read back what was stored, not only the format.
    EXPECT_EQ(PWPersona::GetPWExperience(), 1);
    EXPECT_EQ(PWPersona::GetWritingExperience(), 2);
    EXPECT_EQ(PWPersona::GetFormat(), 3);
    PWPreference stored;
    EXPECT_EQ(stored.Get("onboard.experience.pw", 0), 1);
    EXPECT_EQ(stored.Get("onboard.experience.writing", 0), 2);
    EXPECT_EQ(stored.Get("onboard.format", 0), 3);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"onboard.experience.pw", "Beginner"},
        {"onboard.experience.writing", "Experienced"},
        {"onboard.format", "Stage"},
    };
    EXPECT_EQ(listener.answers, expected);
}

TEST_F(Persona, AnOutOfRangeAnswerIsStoredAndAnnouncedAsUnknown) {
    persona.SetFormat(9);
    EXPECT_EQ(PWPersona::GetFormat(), 9);
    ASSERT_EQ(listener.answers.size(), 1U);
    EXPECT_EQ(listener.answers[0].second, "Unknown");
}

TEST_F(Persona, ThemeIsAppliedWhetherChosenOrNot) {
    prefs.SetUseSystemMode(true);
    persona.SetTheme(PWThemeIdConstants::kNightMode, true);
    EXPECT_EQ(PWThemes::GetInstance().GetCurrentThemeName(), PWThemeIdConstants::kNightMode);
    EXPECT_FALSE(prefs.GetUseSystemMode());
    EXPECT_EQ(listener.themeChanges, 1);

    persona.SetTheme(PWThemeIdConstants::kMidnightMode, false);
    EXPECT_EQ(PWThemes::GetInstance().GetCurrentThemeName(), PWThemeIdConstants::kMidnightMode);
    EXPECT_EQ(listener.themeChanges, 2);
    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kFileMode);
}

TEST_F(Persona, EmptyAndSystemThemesLeaveTheCurrentThemeAlone) {
    prefs.SetUseSystemMode(true);
    const std::string before = PWThemes::GetInstance().GetCurrentThemeName();

    persona.SetTheme("", false);
    EXPECT_EQ(persona.systemThemeCalls, 0);
    persona.SetTheme(PWThemeIdConstants::kSystemMode, false);
    EXPECT_EQ(persona.systemThemeCalls, 1);

    EXPECT_EQ(PWThemes::GetInstance().GetCurrentThemeName(), before);
    EXPECT_TRUE(prefs.GetUseSystemMode());
    EXPECT_EQ(listener.themeChanges, 0);
}

TEST(FirstRun, HoldsUntilClearedAndStaysCleared) {
    ScopedPreferences preferences;
    EXPECT_TRUE(PWFirstRun::IsFirstRun());
    EXPECT_TRUE(PWFirstRun::IsFirstRun()) << "asking does not clear it";
    PWFirstRun::Clear();
    EXPECT_FALSE(PWFirstRun::IsFirstRun());
    EXPECT_FALSE(PWPreference().Get(PWFirstRun::kKey, true)) << "kept in the local settings";
}
