#include "online/PWPersona.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "online/PWDefaultTemplate.h"
#include "online/PWHelpVideos.h"
#include "online/prefs/PWOnlinePreference.h"
#include "platform/db/DateTime.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "platform/themes/PWThemes.h"
#include "productivity/PWProductivityMgr.h"

#include <algorithm>

#include <array>

namespace {

// Indexed by PWPersonaFormat, beside the formats' names.
constexpr std::array<const char*, persona::kFormatNames.size()> kFormatTemplates = {"",
                                                                                    "Script/Screenplay",
                                                                                    "TV/Single-Cam Teleplay",
                                                                                    "Script/Stageplay",
                                                                                    "Text/Manuscript",
                                                                                    "Graphic Novel/Graphic Novel",
                                                                                    "Script/Podcast"};

template <typename Table>
bool InTable(const Table& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

/// Skipped and beginners get the gentler suggestion.
bool IsStartingOut(int experience) {
    return experience == static_cast<int>(PWPersonaExperience::Skipped) ||
           experience == static_cast<int>(PWPersonaExperience::Beginner);
}

int LoadAnswer(const char* key) {
    return PWPreference().Get(key, std::int32_t{0});
}

} // namespace

int PWPersona::GetPWExperience() {
    return LoadAnswer(PWOnboardingPersonaKeys::kOnboardPWPreference);
}

int PWPersona::GetWritingExperience() {
    return LoadAnswer(PWOnboardingPersonaKeys::kOnboardWritingPreference);
}

int PWPersona::GetFormat() {
    return LoadAnswer(PWOnboardingPersonaKeys::kOnboardingFormat);
}

std::string PWPersona::GetExperienceName(int experience) {
    return std::string(persona::ExperienceName(experience));
}

std::string PWPersona::GetFormatName(int format) {
    return std::string(persona::FormatName(format));
}

std::string PWPersona::GetFormatTemplate(int format) {
    return InTable(kFormatTemplates, format) ? kFormatTemplates[static_cast<std::size_t>(format)] : "";
}

std::string PWPersona::GetGoalsHeadline(int experience) {
    return IsStartingOut(experience) ? "Let's set some goals to\nkick-start your productivity."
                                     : "Let's set some goals to\nincrease your productivity.";
}

std::string PWPersona::GetGoalsHint(int experience) {
    return IsStartingOut(experience)
               ? "When you're starting out, reasonable goals could be:\n1 page a day, 25 minutes a day."
               : "Since you're experienced, reasonable goals could be:\n3 pages a day, 45 minutes a day.";
}

void PWPersona::SetPWExperience(int experience) {
    StoreAnswer(PWOnboardingPersonaKeys::kOnboardPWPreference, experience, GetExperienceName(experience));
}

void PWPersona::SetWritingExperience(int experience) {
    StoreAnswer(PWOnboardingPersonaKeys::kOnboardWritingPreference, experience, GetExperienceName(experience));
}

void PWPersona::SetFormat(int format) {
    StoreAnswer(PWOnboardingPersonaKeys::kOnboardingFormat, format, GetFormatName(format));
}

void PWPersona::SetTheme(const std::string& themeId, bool /*notChosen*/) {
    if (themeId.empty())
        return;
    if (themeId == PWThemeIdConstants::kSystemMode) {
        ApplySystemTheme();
        return;
    }
    mPrefs.SetUseSystemMode(false);
    PWThemes::GetInstance().SetCurrentTheme(themeId);
    pw::Notifications().PostGenericNotification(notifications::kThemeChanged);
}

namespace {

void PlayMediaPage(const std::string& page) {
    const std::string url = pw::help_videos::GetMediaPageURL(page);
    if (PWVideoPlayer* player = PWVideoPlayer::GetInstance(); player && !url.empty())
        player->PlayVideo(url);
}

} // namespace

void PWPersona::OpenQuickStartVideo() {
    PlayMediaPage("quick_start.html");
}

void PWPersona::OpenWhatsNewVideo() {
    PlayMediaPage("whats_new.html");
}

void PWPersona::SavePersonaData(const PWPersonaAnswers& answers) {
    const bool complete = answers.pwExperience > 0 && answers.writingExperience > 0 && answers.format > 0;
    if (complete)
        PWDefaultTemplate::SetForFormat(answers.format);
    SetPWExperience(complete ? answers.pwExperience : 0);
    SetWritingExperience(complete ? answers.writingExperience : 0);
    SetFormat(complete ? answers.format : 0);
    SaveGoals(answers);
    constexpr std::array kThemes = {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode,
                                    PWThemeIdConstants::kMidnightMode};
    const std::string theme = InTable(kThemes, answers.themeOption) ? std::string(kThemes[answers.themeOption]) : "";
    SetTheme(theme, !answers.themeSet);
}

void PWPersona::CloseDialog(const PWPersonaAnswers& answers) {
    SavePersonaData(answers);
    constexpr int kExperienced = static_cast<int>(PWPersonaExperience::Experienced);
    switch (answers.startingOption) {
    case PWPersonaStart::JustClose:
        CloseWindow();
        break;
    case PWPersonaStart::Tutorial: {
        CloseWindow();
        const int experienced =
            (answers.pwExperience == kExperienced ? 1 : 0) + (answers.writingExperience == kExperienced ? 1 : 0);
        if (experienced == 0) {
            StartTutorial(answers.format);
        } else {
            NewDocument();
            if (experienced == 2)
                OpenWhatsNewVideo();
            else
                OpenQuickStartVideo();
        }
        break;
    }
    case PWPersonaStart::ChooseTemplate:
        NewDocumentFromTemplate();
        if (HasCurrentDocument())
            CloseWindow();
        break;
    case PWPersonaStart::BeatBoard:
        CloseWindow();
        NewDocument();
        ShowBeatBoard();
        break;
    case PWPersonaStart::OpenDocument:
        OpenDocument();
        if (HasCurrentDocument())
            CloseWindow();
        break;
    }
}

void PWPersona::SaveGoals(const PWPersonaAnswers& answers) {
    int now = 0;
    int offset = 0;
    PWSQLite::DateTime::GetCurrentUnixTime(now, offset);
    constexpr double kSecondsPerHour = 3600;
    constexpr double kSecondsPerMinute = 60;
    const double timeScale =
        answers.timeUnit == PWPersonaAnswers::TimeUnit::Hours ? kSecondsPerHour : kSecondsPerMinute;
    PWProductivityMgr& manager = PWProductivityMgrFactory::GetInstance()->GetProductivityMgr();
    PWProductivityMgr::GoalMap goals = manager.GetGoals();
    const auto set = [&](PWProductivityGoal::PWGoalType type, const PWPersonaAnswers::Goal& goal, double scale) {
        goals[type] = std::make_shared<PWProductivityGoal>(type, static_cast<float>(std::max(0.0, goal.value) * scale),
                                                           goal.frequency, now, offset);
    };
    set(PWProductivityGoal::kPages, answers.pageGoal, 1);
    set(PWProductivityGoal::kWords, answers.wordGoal, 1);
    set(PWProductivityGoal::kTime, answers.timeGoal, timeScale);
    manager.SetGoals(std::move(goals));
}

void PWPersona::StoreAnswer(const char* key, int value, const std::string& name) {
    PWOnlinePreference().SetInt(key, value);
    pw::Notifications().PostNotification(PWOnboardingMessage(key, name));
}
