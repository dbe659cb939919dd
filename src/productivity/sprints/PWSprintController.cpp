#include "productivity/sprints/PWSprintController.h"

#include "productivity/sprints/PWSprintMgr.h"

#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWSprintMessages.h"
#include "core/strings/PWStringUtils.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/net/PWPlainHost.h"
#include "platform/prefs/PWPreference.h"
#include "productivity/PWProductivityMgr.h"
#include "productivity/commands/PWProductivityCommands.h"

#include <regex>

namespace {

constexpr char kShareTextKey[] = "Sprint Timer Twitter Msg";
constexpr char kTimePlaceholder[] = "#TIME#";
constexpr char kShareTextStart[] = "I just completed ";
constexpr char kShareTextEnd[] = " writing sprint on Penwick! #WritingSprint @penwickhq";
constexpr char kSprintPagePath[] = "/writingsprint";
constexpr int kSecondsPerMinute = 60;

/// The page of the program's web site that tells of writing sprints; none while the site's host is not set.
std::string SprintPageLink() {
    const std::string host = pw::LoadPlainHost(pw::kMainWebHostKey);
    return host.empty() ? std::string() : "https://" + host + kSprintPagePath;
}

std::string CurrentShareText() {
    return std::string(kShareTextStart) + kTimePlaceholder + kShareTextEnd;
}

bool IsEarlierShareText(const std::string& text) {
    const std::string start =
        std::string("I just completed a ") + kTimePlaceholder + " minute writing sprint on Penwick! ";
    return text == start + "#writingsprint @penwickhq" || text == start + "#WritingSprint @penwickhq";
}

PWProductivityMgr& Manager() {
    return PWProductivityMgrFactory::GetInstance()->GetProductivityMgr();
}

/// "an" for the numbers that are read with a vowel first: 8, 11, 18, 80 and the like.
std::string IndefiniteArticle(int number) {
    static const std::regex vowelNumbers("^(8\\d*)|((11|18)(\\d{3})*)$");
    return std::regex_match(std::to_string(number), vowelNumbers) ? "an" : "a";
}

} // namespace

PWSprintController::~PWSprintController() {
    pw::Notifications().RemoveObserver(this);
}

void PWSprintController::AddObservers() {
    pw::Notifications().AddObserver(this, notifications::kSprintProgressUpdated);
    pw::Notifications().AddObserver(this, notifications::kAppSessionWillEnd);
}

void PWSprintController::Notify(const PWNotification& notification) {
    if (const auto* progress = notification.GetMessageAs<PWSprintProgressMessage>()) {
        if (progress->DidComplete())
            OnSprintCompleted();
    } else if (notification.GetMessageName() == notifications::kAppSessionWillEnd && IsTimerRunning()) {
        EndSprint();
    }
}

void PWSprintTimerController::StartSprint(int seconds) {
    mTargetSeconds = seconds;
    mActualSeconds = -1;
    mPaused = false;
    mSprintOpen = true;
    pw::Notifications().PostNotification(PWWritingSprintStartedMessage(seconds));
}

void PWSprintTimerController::EndSprint() {
    PostSprintEnded();
}

void PWSprintTimerController::PostSprintEnded() {
    if (!mSprintOpen)
        return;
    mSprintOpen = false;
    pw::Notifications().PostNotification(PWWritingSprintEndedMessage(mActualSeconds));
}

void PWSprintTimerController::OnSprintCompleted() {
    if (mTimerType == kCountdown)
        mActualSeconds = mTargetSeconds;
    PostSprintEnded();
    if (ShouldNotifyCompletion())
        ShowCompletionNotification();
    else
        ShowDialog();
}

std::string PWSprintTimerController::GetSprintCompletedMsg() const {
    std::string message = "You completed ";
    if (mTimerType != kCountdown) {
        message += "a";
        if (mActualSeconds != -1)
            message += " " + PWStringUtils::GetClockString(mActualSeconds);
    } else {
        const int minutes = mTargetSeconds / kSecondsPerMinute;
        message += IndefiniteArticle(minutes) + " " + std::to_string(minutes) + "-minute";
    }
    return message + " writing sprint.";
}

PWSprintShareRecord PWSprintTimerController::GetShareRecord(bool suppress) {
    if (suppress)
        return {true, {}, {}};
    PWPreference preferences;
    std::string text = preferences.Get(kShareTextKey, std::string());
    if (text.empty() || IsEarlierShareText(text)) {
        text = CurrentShareText();
        preferences.Save(kShareTextKey, text);
    }
    const bool isDefault = text == CurrentShareText();
    text = PWStringUtils::ReplaceAll(text, kTimePlaceholder,
                                     PWStringUtils::GetDurationPhrase(std::max(0, mActualSeconds)));
    if (isDefault)
        OnDefaultShareText(text);
    return {false, text, SprintPageLink()};
}

std::string PWSprintTimerController::GetSessionPagesAdded() {
    return std::to_string(static_cast<int>(Manager().GetActivityPagesAdded()));
}

std::string PWSprintTimerController::GetSessionWordsAdded() {
    return std::to_string(static_cast<int>(Manager().GetActivityWordsAdded()));
}

std::string PWSprintTimerController::GetSessionTime() {
    return PWStringUtils::GetClockString(std::max(0, Manager().GetActivityWritingTime()));
}

void PWSprintTimerController::ShowProductivityDashboard() {
    PWProductivityDashboardShowHideCommand().Execute();
}

void PWSprintMgr::ShowSprintTimer() {
    if (mController)
        return mController->ShowDialog();
    if (auto* factory = PWSprintDialogFactory::GetInstance())
        mController = factory->CreateSprintTimerController();
}

void PWSprintMgr::ShareSprint(bool suppress) {
    if (!suppress)
        PWAnalytics::TrackEvent("TweetSprint", "Productivity");
    if (mController && mShareHelper)
        mShareHelper->Share(mController->GetShareRecord(suppress));
}
