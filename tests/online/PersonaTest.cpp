#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/PWObserver.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "online/PWDefaultTemplate.h"
#include "online/PWFirstRun.h"
#include "online/PWHelpVideos.h"
#include "online/PWPersona.h"
#include "online/prefs/PWOnlinePreference.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "platform/themes/PWThemes.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/linux/files/PXDirectorySpec.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/online/support/RecordingLauncher.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <filesystem>
#include <gmock/gmock.h>

#include <gtest/gtest.h>

namespace {

/// Keeps what the answers led to, in order.
class TestPersona final : public PWPersona {
public:
    using PWPersona::PWPersona;
    void Start() override {}
    void ApplySystemTheme() override { ++systemThemeCalls; }
    int systemThemeCalls = 0;

    std::vector<std::string> actions;
    /// Whether choosing a template or a document ends with one.
    bool chooses = true;
    std::vector<PWPersonaAnswers> savedGoals;

protected:
    void CloseWindow() override { actions.emplace_back("close"); }
    void NewDocument() override { actions.emplace_back("new"); }
    void NewDocumentFromTemplate() override { actions.emplace_back("template"); }
    void OpenDocument() override { actions.emplace_back("open"); }
    void ShowBeatBoard() override { actions.emplace_back("beat board"); }
    void StartTutorial(int format) override { actions.push_back("tutorial " + std::to_string(format)); }
    [[nodiscard]] bool HasCurrentDocument() const override { return chooses; }
    void SaveGoals(const PWPersonaAnswers& answers) override { savedGoals.push_back(answers); }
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

/// The program's templates lie in the folder given.
class TemplatesAt final : public PWDirectoryFactory {
public:
    explicit TemplatesAt(std::string folder) : mFolder(std::move(folder)) {}

protected:
    [[nodiscard]] std::unique_ptr<PWDirectorySpecImp> CreateDirectorySpecImp(const std::string& path) const override {
        return std::make_unique<PXDirectorySpec>(path);
    }
    [[nodiscard]] std::string GetPath(Role role) const override { return role == Role::Templates ? mFolder : ""; }

private:
    std::string mFolder;
};

/// The account's caches of one test, so that a push still waiting for its quiet minute ends with the test and never
/// reaches the store of another.
struct ScopedAccountCaches {
    PWScopedInstance<PWOnlinePreferenceLoadCache> loads{std::make_unique<PWOnlinePreferenceLoadCache>()};
    PWScopedInstance<PWOnlinePreferenceSaveCache> saves{std::make_unique<PWOnlinePreferenceSaveCache>()};
};

class Persona : public testing::Test {
protected:
    ScopedPreferences preferences;
    ScopedAccountCaches caches;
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
    ScopedAccountCaches caches;
    EXPECT_TRUE(PWFirstRun::IsFirstRun());
    EXPECT_TRUE(PWFirstRun::IsFirstRun()) << "asking does not clear it";
    PWFirstRun::Clear();
    EXPECT_FALSE(PWFirstRun::IsFirstRun());
    EXPECT_FALSE(PWPreference().Get(PWFirstRun::kKey, true)) << "kept in the local settings";
}

TEST_F(Persona, TheStartingOptionDecidesHowTheWriterBegins) {
    const RecordingLauncher launcher;
    PWPreference().Save(pw::help_videos::kMediaHostKey, std::string("127.0.0.1:9"));
    using enum PWPersonaStart;
    const struct {
        int pw;
        int writing;
        int format;
        PWPersonaStart option;
        bool chooses;
        std::vector<std::string> actions;
    } cases[] = {
        {1, 1, 4, Tutorial, true, {"close", "tutorial 4"}},
        {1, 0, 3, Tutorial, true, {"close", "tutorial 3"}},
        {2, 2, 1, Tutorial, true, {"close", "new"}},
        {2, 1, 6, Tutorial, true, {"close", "new"}},
        {1, 1, 1, JustClose, true, {"close"}},
        {1, 1, 1, ChooseTemplate, true, {"template", "close"}},
        {1, 1, 1, ChooseTemplate, false, {"template"}},
        {1, 1, 1, BeatBoard, true, {"close", "new", "beat board"}},
        {1, 1, 1, OpenDocument, false, {"open"}},
    };
    for (const auto& c : cases) {
        persona.actions.clear();
        persona.chooses = c.chooses;
        persona.CloseDialog({.pwExperience = c.pw, .writingExperience = c.writing, .format = c.format,
                             .startingOption = c.option});
        EXPECT_EQ(persona.actions, c.actions) << c.pw << c.writing << c.format;
    }
    EXPECT_THAT(launcher.Opened(), testing::ElementsAre("https://127.0.0.1:9/13/3/media/whats_new.html",
                                                        "https://127.0.0.1:9/13/3/media/quick_start.html"));
}

TEST_F(Persona, OnlyACompleteAnswerIsStoredAndPicksItsTemplate) {
    const TemporaryFolder templates;
    templates.Write("Script/Stageplay.pwxt", "x");
    templates.Write("Script/Stageplay Notes.pwxt", "x");
    const PWScopedInstance<PWDirectoryFactory> folders(std::make_unique<TemplatesAt>(templates.Path()));
    EXPECT_EQ(PWDefaultTemplate::FindFormatTemplate(3), templates.Path("Script/Stageplay.pwxt"));
    EXPECT_EQ(PWDefaultTemplate::FindFormatTemplate(1), "") << "no such template here";
    EXPECT_EQ(PWDefaultTemplate::Get().GetFullPath(), templates.Path("Script/Screenplay.pwxt"));

    persona.SavePersonaData({.pwExperience = 1, .writingExperience = 0, .format = 3, .themeOption = 1});
    EXPECT_EQ(PWPersona::GetFormat(), 0);
    EXPECT_EQ(PWPersona::GetPWExperience(), 0);
    EXPECT_EQ(PWDefaultTemplate::Get().GetFullPath(), templates.Path("Script/Screenplay.pwxt"));
    EXPECT_EQ(PWThemes::GetInstance().GetCurrentThemeName(), PWThemeIdConstants::kNightMode);

    persona.SavePersonaData({.pwExperience = 1, .writingExperience = 1, .format = 3, .themeOption = 7});
    EXPECT_EQ(PWPersona::GetFormat(), 3);
    EXPECT_EQ(PWDefaultTemplate::Get().GetFullPath(), templates.Path("Script/Stageplay.pwxt"));
    EXPECT_EQ(PWThemes::GetInstance().GetCurrentThemeName(), PWThemeIdConstants::kNightMode) << "no such theme";
    EXPECT_EQ(persona.savedGoals.size(), 2U);

    std::filesystem::remove(templates.Path("Script/Stageplay.pwxt"));
    EXPECT_EQ(PWDefaultTemplate::Get().GetFullPath(), templates.Path("Script/Screenplay.pwxt"));
    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kFileMode);
}
