#include "productivity/PWProductivityMgr.h"

#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "core/messaging/messages/PWDidSaveDocMessage.h"
#include "core/messaging/messages/PWSprintMessages.h"
#include "document/PWDocument.h"
#include "document/PWEngineDocument.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/db/DateTime.h"
#include "platform/db/PWDBRecords.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "platform/files/PWFileSpec.h"
#include "platform/prefs/PWPreference.h"
#include "productivity/PWProductivityDatabaseMgr.h"
#include "productivity/PWProductivitySession.h"
#include "productivity/dashboard/PWProductivityDashboardController.h"
#include "productivity/sprints/PWSprintMgr.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/text/PWSPText.h"
#include "script/text/ScriptTextNotifications.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <utility>

namespace {

constexpr char kTrackWritingStats[] = "Track Writing Stats";
constexpr char kTimeOutInterval[] = "Productivity Time Out Interval";
constexpr char kFirstRunWritingStats[] = "First Run Writing Stats";
constexpr int kSecondsPerHour = 3600;

struct LocalNow {
    int time = 0;
    int offset = 0;
};

LocalNow GetLocalNow() {
    LocalNow now;
    PWSQLite::DateTime::GetCurrentUnixTime(now.time, now.offset);
    return now;
}

PWProductivityDatabaseMgr& Database() {
    return *PWProductivityDatabaseMgr::GetInstance();
}

PWSPText* ActiveText() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWScript* script = displays ? displays->GetActiveScript() : nullptr;
    return script ? script->GetText() : nullptr;
}

PWDocument* ActiveDocument() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    return displays ? displays->GetActiveDocument() : nullptr;
}

std::string ActiveDocumentPath() {
    const PWDocument* document = ActiveDocument();
    return document ? document->GetFileSpec().GetFullPath() : std::string();
}

std::shared_ptr<PWMultiPageText> ActiveSharedText() {
    const auto* document = dynamic_cast<const PWEngineDocument*>(ActiveDocument());
    return document ? document->GetSharedText() : nullptr;
}

double LengthInPages(const PWMultiPageText& text) {
    return PWScriptUtils::GetLengthInPages(PWRange(0, text.GetTextLength()), text);
}

} // namespace

PWProductivityMgr::PWProductivityMgr()
    : mMeasureAction([this] {
          mMeasurement.reset();
          MeasureIfDue();
          return true;
      }),
      mStoreAction([this] {
          mStore.reset();
          StoreSession();
          return true;
      }) {
    AddObservers();
    LoadGoals();
}

PWProductivityMgr::~PWProductivityMgr() {
    pw::Notifications().RemoveObserver(this);
    EndSession();
}

bool PWProductivityMgr::IsTracking() {
    // Each key asks twice. The switch changes only through SetTracking, which keeps the remembered value, so that a
    // key does not look at the settings file's date.
    return PWPreference().GetCached(kTrackWritingStats, true);
}

void PWProductivityMgr::SetTracking(bool on) {
    if (on == IsTracking())
        return;
    PWPreference().Save(kTrackWritingStats, on);
    pw::Notifications().PostGenericNotification(notifications::kTrackProductivityStatsToggle);
}

int PWProductivityMgr::GetTimeOut() {
    // Asked at every deadline and at each update of the status bar. The setting changes only through SetTimeOut,
    // which keeps the remembered value, so that the asking does not look at the settings file's date.
    return PWPreference().GetCached(kTimeOutInterval, std::int32_t{kDefaultTimeOut});
}

void PWProductivityMgr::SetTimeOut(int seconds) {
    PWPreference().Save(kTimeOutInterval, seconds);
}

void PWProductivityMgr::AddObservers() {
    auto& center = pw::Notifications();
    for (const std::string_view name :
         {notifications::kLogProductivityEvent, notifications::kActiveDocumentChanged,
          notifications::kWritingSprintStarted, notifications::kWritingSprintEnded,
          notifications::kTrackProductivityStatsToggle, notifications::kAppSessionStarted,
          notifications::kAppSessionWillEnd, notifications::kBufferedDocumentWasPaginated,
          notifications::kPausePaginationTracking, notifications::kResumePaginationTracking,
          notifications::kDidSaveDocumentAs, notifications::kMovingTextBegins, notifications::kMovingTextEnds})
        center.AddObserver(this, name);
}

void PWProductivityMgr::Notify(const PWNotification& notification) {
    namespace n = notifications;
    const std::string_view name = notification.GetMessageName();
    if (name == n::kLogProductivityEvent)
        return LogActivity();
    if (mEnded)
        return;
    if (name == n::kBufferedDocumentWasPaginated)
        return ScheduleMeasurement();
    if (name == n::kActiveDocumentChanged)
        return ActiveDocumentChanged();
    if (name == n::kWritingSprintStarted || name == n::kWritingSprintEnded) {
        EndSession();
        StartSession(true);
        if (const auto* started = notification.GetMessageAs<PWWritingSprintStartedMessage>())
            StartSprintRecord(started->GetValue());
        if (const auto* ended = notification.GetMessageAs<PWWritingSprintEndedMessage>())
            EndSprintRecord(ended->GetValue());
        return;
    }
    if (name == n::kTrackProductivityStatsToggle)
        return IsTracking() ? StartSession() : EndSession();
    if (name == n::kAppSessionStarted) {
        mAppSessionId = Database().StartAppSession();
        mFirstSessionDate = Database().GetFirstSessionDate();
        return;
    }
    if (name == n::kAppSessionWillEnd) {
        // The sprint first, then the writing, then the run, so that each is stored before the file closes.
        if (const auto controller = PWSprintMgr::GetInstance()->GetController();
            controller && controller->IsTimerRunning())
            controller->EndSprint();
        EndSession();
        Database().EndAppSession(mAppSessionId);
        Database().Close();
        mEnded = true;
        mDeadline.reset();
        mMeasurement.reset();
        mStore.reset();
        return;
    }
    if (name == n::kPausePaginationTracking) {
        // What was typed before the pause still counts, whether or not a repagination has told of it yet: the
        // measurement at the resume moves the baseline over all that changed since the last one.
        MeasurePending();
        mTrackPagination = false;
        return;
    }
    if (name == n::kMovingTextBegins)
        return MeasurePending();
    if (name == n::kMovingTextEnds)
        return TextMoved(notification.GetMessageData() == n::kMovingTextPaste);
    if (name == n::kResumePaginationTracking) {
        mTrackPagination = false;
        UpdateCounts();
        mTrackPagination = true;
        return;
    }
    if (name == n::kDidSaveDocumentAs) {
        const auto* saved = notification.GetMessageAs<PWDidSaveDocMessage>();
        if (saved && IsTracking() && mCurrentSession &&
            saved->GetDocumentUUID() == mCurrentSession->GetDocumentUUID()) {
            // The row of the script is found by the path it had when the session began.
            StoreSession();
            Database().SetDocumentPath(saved->GetPath(), mCurrentSession->GetDocumentIndex());
        }
    }
}

void PWProductivityMgr::LogActivity() {
    // A machine that slept through the time-out wakes with the session still open: it ended where the writer left.
    if (mActivityState == kActive && !mEnded && IsTracking() && HasTimedOut())
        GoIdle();
    // A key costs two stores. The key that wakes the manager from idleness restarts the session as of this moment,
    // in memory: what it writes to the record waits for the next pause.
    const bool waking = mActivityState == kIdle && !mEnded && IsTracking();
    const int previousActivity = mLastActivityDate;
    const bool measurementDue = mMeasurementDue;
    mLastActivityTime = PWClock::Now();
    mLastActivityWall = PWClock::WallSeconds();
    mLastActivityDate = GetLocalNow().time;
    mActivityState = kActive;
    if (waking)
        RestartSession(mLastActivityDate, previousActivity, measurementDue);
    if (!mDeadline && !mEnded)
        ArmDeadline();
}

void PWProductivityMgr::RestartSession(int time, int previousActivity, bool measurementDue) {
    if (mCurrentSession && previousActivity < mCurrentSession->GetStartDate()) {
        // Nothing was done in a session that began while the writer was away, as when the script was opened: the
        // writing that has now begun is that session, from this moment, not a second one.
        const int opened = mCurrentSession->GetStartDate();
        if (time > opened) {
            mCurrentSession->RestartAt(time);
            if (!mUnstored)
                mUnstored.emplace();
            DeferStore();
        }
        if (mActivityStart == opened)
            mActivityStart = mCurrentSession->GetStartDate();
        mLatestSessionStart = std::max(mLatestSessionStart, mCurrentSession->GetStartDate());
        return;
    }
    if (mCurrentSession) {
        // A session that began while the writer was away lasts only until what was last done in it.
        const int end = std::max(mCurrentSession->GetStartDate(), std::min(previousActivity, time));
        EndSession(end, measurementDue);
    }
    StartSession(true, time, true);
}

void PWProductivityMgr::ActiveDocumentChanged() {
    if (!ActiveDocument())
        return;
    if (!mCurrentSession)
        return StartSession();
    const PWSPText* text = ActiveText();
    if (!text || text->GetUUID().IsNil() || text->GetUUID() != mCurrentSession->GetDocumentUUID()) {
        EndSession();
        StartSession(true);
    }
}

void PWProductivityMgr::StartSession(bool keepBaseline, std::optional<int> startDate, bool defer) {
    if (!IsTracking() || mEnded)
        return;
    const LocalNow now = GetLocalNow();
    const std::string path = ActiveDocumentPath();
    const PWSPText* text = ActiveText();
    const PWUUID document = text ? text->GetUUID() : PWUUID();
    if (document.IsNil())
        return;
    mCurrentSession = std::make_shared<PWProductivitySession>(document, PWProductivityDatabaseMgr::kNoId,
                                                              startDate.value_or(now.time), now.offset);
    mUnstored = UnstoredRow{path};
    if (defer)
        DeferStore();
    else
        StoreSession();
    mSessionText = ActiveSharedText();
    // A session that has just ended measured this script last, so what was typed since counts here.
    if (!keepBaseline || document != mBaselineDocument)
        TakeBaseline(*text);
    NoteActivityStart();
    if (mMeasurementDue)
        ScheduleMeasurement();
    if (mActivityState == kActive)
        ArmDeadline();
}

void PWProductivityMgr::EndSession(std::optional<int> endDate, bool measure) {
    if (!mCurrentSession)
        return;
    StoreSession();
    if (measure)
        UpdateCounts();
    const int now = mCurrentSession->GetNow();
    // A session open while the writer is away began then, as when a script opens or a sprint ends: nothing has
    // been written in it, and it ends where it began.
    const int end = endDate.value_or(mActivityState == kIdle ? mCurrentSession->GetStartDate() : now);
    mCurrentSession->SetEndDate(std::clamp(end, mCurrentSession->GetStartDate(), now));
    Database().UpdateProductivitySession(mCurrentSession);
    const auto ended = std::move(mCurrentSession);
    if (!IsTracking())
        EndActivityPeriod();
    // The ended session's own pages, of its own script, which a switch of window has already made inactive. (The
    // record since its start would also hold a session begun in the same second, as the one a switch starts.)
    if (ActiveText()) {
        if (const float pages = ended->GetPagesAdded(); pages != 0) {
            pw::Notifications().PostNotification(PWAnalyticsMessage(std::string(notifications::kWritingActivity), {},
                                                                    static_cast<std::string>(ended->GetDocumentUUID()),
                                                                    "Pages", fmt::format("{:f}", pages)));
        }
    }
}

void PWProductivityMgr::StoreSession() {
    KeepRecord();
    mStore.reset();
    const std::optional<UnstoredRow> unstored = std::exchange(mUnstored, std::nullopt);
    if (!unstored || !mCurrentSession)
        return;
    if (!unstored->newRowPath) {
        // Only the moved start. The row of an open session holds no counts until it ends: every total adds the open
        // session's own counts to the stored ones, and would count what it holds twice.
        const auto row = std::make_shared<PWProductivitySession>(
            mCurrentSession->GetDocumentUUID(), mCurrentSession->GetDocumentIndex(), mCurrentSession->GetStartDate(),
            mCurrentSession->GetGMTOffset());
        row->SetSessionId(mCurrentSession->GetSessionId());
        return Database().UpdateProductivitySession(row);
    }
    mCurrentSession->SetDocumentIndex(FindOrAddDocument(mCurrentSession->GetDocumentUUID(), *unstored->newRowPath));
    mCurrentSession->SetSessionId(Database().AddProductivitySession(mCurrentSession));
    // Should the period's first row have failed, the period is summed from the first that was stored.
    if (mActivityStart != -1 && mActivityFirstId == PWProductivityDatabaseMgr::kNoId)
        mActivityFirstId = mCurrentSession->GetSessionId();
}

void PWProductivityMgr::DeferStore() {
    if (!mStore && !mEnded)
        mStore = PWPeriodicActionFactory::GetInstance()->CreateOneShotIdleInvoker(&mStoreAction, kMeasureDelay);
}

int PWProductivityMgr::FindOrAddDocument(const PWUUID& document, const std::string& path) {
    std::string storedId;
    int documentIndex = path.empty() ? PWProductivityDatabaseMgr::kNoId : Database().FindDocument(path, storedId);
    // A script never saved has no path to be found by, but keeps its row from one session to the next, also when
    // the writer goes from one script to another and back.
    if (const auto known = mDocumentRows.find(document);
        documentIndex == PWProductivityDatabaseMgr::kNoId && known != mDocumentRows.end())
        documentIndex = known->second;
    if (documentIndex == PWProductivityDatabaseMgr::kNoId)
        documentIndex = Database().AddDocument(document, path);
    mDocumentRows[document] = documentIndex;
    return documentIndex;
}

void PWProductivityMgr::TakeBaseline(const PWMultiPageText& text) {
    mMeasurementDue = false;
    mOthersWords = 0;
    mOthersUnknown = false;
    // Every edit moves the layout's revision, so an unchanged source also means unchanged words. It is taken before
    // measuring: should the measure itself make lines stale, the next one measures again.
    const PWScriptUtils::PagePositionSource source = PWScriptUtils::GetPagePositionSource(text);
    if (text.GetUUID() == mBaselineDocument && source == mBaselineSource)
        return;
    const PWWaitCursor wait;
    mLastPageCount = LengthInPages(text);
    mLastWordCount = PWScriptUtils::CountWords(text);
    mBaselineDocument = text.GetUUID();
    mBaselineSource = source;
}

void PWProductivityMgr::UpdateCounts() {
    // The session's own script, which may no longer be the active one when the writer has just switched.
    const auto text = mSessionText.lock();
    if (!mCurrentSession || !text || text->GetUUID() != mCurrentSession->GetDocumentUUID())
        return;
    const double pages = mLastPageCount;
    const int words = mLastWordCount;
    const int othersWords = mOthersWords;
    const bool othersUnknown = mOthersUnknown;
    TakeBaseline(*text);
    if (mTrackPagination) {
        if (mLastPageCount != pages)
            mCurrentSession->AddPages(static_cast<float>(mLastPageCount - pages));
        // When what another writer did is not known, nothing since the last measurement is taken for the writer's.
        if (const int own = othersUnknown ? 0 : mLastWordCount - words - othersWords; own != 0)
            mCurrentSession->AddWords(own);
    }
}

void PWProductivityMgr::MeasurePending() {
    const bool due = mMeasurementDue;
    UpdateCounts();
    if (due && mCurrentSession)
        PostStatus();
}

void PWProductivityMgr::TextMoved(bool pasted) {
    if (!mCurrentSession || !mTrackPagination)
        return UpdateCounts();
    const PWUUID document = mBaselineDocument;
    const int words = mLastWordCount;
    const double pages = mLastPageCount;
    if (!pasted) {
        UpdateCounts();
        if (mMovedOut.document != document || mMovedOut.session.lock() != mCurrentSession)
            mMovedOut = {document, 0, 0, mCurrentSession};
        mMovedOut.words += std::max(0, words - mLastWordCount);
        mMovedOut.pages += std::max(0.0, pages - mLastPageCount);
        return;
    }
    mTrackPagination = false;
    UpdateCounts();
    mTrackPagination = true;
    if (mBaselineDocument != document)
        return;
    const bool comesBack = mMovedOut.document == document;
    const int returned = comesBack ? std::clamp(mLastWordCount - words, 0, mMovedOut.words) : 0;
    const double returnedPages = comesBack ? std::clamp(mLastPageCount - pages, 0.0, mMovedOut.pages) : 0;
    mMovedOut.words -= returned;
    mMovedOut.pages -= returnedPages;
    // A session that began after the cut did not count it; what comes back is not written in it either.
    if (mMovedOut.session.lock() == mCurrentSession)
        mCurrentSession->TakeBackDeletion(returned, static_cast<float>(returnedPages));
    if (const int written = mLastWordCount - words - returned; written != 0)
        mCurrentSession->AddWords(written);
    if (const double added = mLastPageCount - pages - returnedPages; added != 0)
        mCurrentSession->AddPages(static_cast<float>(added));
}

bool PWProductivityMgr::FollowsWordsOf(const PWStyledText& text) const {
    return !mEnded && IsTracking() && !mBaselineDocument.IsNil() && text.GetUUID() == mBaselineDocument;
}

void PWProductivityMgr::AddOthersWords(const PWStyledText& text, std::optional<int> words) {
    if (text.GetUUID() != mBaselineDocument)
        return;
    if (words)
        mOthersWords += *words;
    else
        mOthersUnknown = true;
}

void PWProductivityMgr::ScheduleMeasurement() {
    mMeasurementDue = true;
    if (mCurrentSession && !mMeasurement)
        mMeasurement = PWPeriodicActionFactory::GetInstance()->CreateOneShotIdleInvoker(&mMeasureAction, kMeasureDelay);
}

void PWProductivityMgr::MeasureIfDue() {
    if (!mMeasurementDue || !mCurrentSession)
        return;
    UpdateCounts();
    PostStatus();
}

void PWProductivityMgr::PostStatus() {
    pw::Notifications().PostGenericNotification(notifications::kUpdateProductivityStatusBar);
}

void PWProductivityMgr::ArmDeadline() {
    // The earlier of the time-out and the turn of the hour; a deadline that comes early is set again.
    const PWTicks timeOut = mLastActivityTime + PWTicks{GetTimeOut()} * PWClock::kTicksPerSecond;
    PWTicks due = timeOut;
    if (mCurrentSession) {
        const int now = mCurrentSession->GetNow();
        const int nextHour = (now / kSecondsPerHour + 1) * kSecondsPerHour;
        due = std::min(due, PWClock::Now() + PWTicks{nextHour - now} * PWClock::kTicksPerSecond);
    }
    const auto delay = static_cast<int>(std::max<PWTicks>(0, due - PWClock::Now()));
    mDeadline = PWPeriodicActionFactory::GetInstance()->CreateOneShotTimerInvoker(this, delay);
}

void PWProductivityMgr::PerformAction() {
    mDeadline.reset();
    if (!IsTracking() || mActivityState == kIdle || mEnded)
        return;
    if (HasTimedOut() || IsNewHour())
        GoIdle();
    else
        ArmDeadline();
    PostStatus();
}

bool PWProductivityMgr::HasTimedOut() const {
    // The program's clock stands still while the machine sleeps; the wall clock tells of the hours away. It counts
    // whole seconds, so two keys a millisecond apart can read a second apart: only more than the time-out on it has
    // surely passed, or a key typed on would end the session it goes on with, and measure the script.
    return PWClock::Now() - mLastActivityTime >= PWTicks{GetTimeOut()} * PWClock::kTicksPerSecond ||
           PWClock::WallSeconds() - mLastActivityWall > GetTimeOut();
}

bool PWProductivityMgr::IsNewHour() const {
    return mCurrentSession &&
           mCurrentSession->GetStartDate() / kSecondsPerHour != mCurrentSession->GetNow() / kSecondsPerHour;
}

void PWProductivityMgr::GoIdle() {
    mLastActivityTime = PWClock::Now();
    mLastActivityWall = PWClock::WallSeconds();
    // The session ends at the time-out, before the writer counts as away.
    EndSession();
    mActivityState = kIdle;
    EndActivityPeriod();
}

void PWProductivityMgr::NoteActivityStart() {
    const int start = mCurrentSession->GetStartDate();
    if (mActivityStart == -1) {
        mActivityStart = start;
        mActivityFirstId = mCurrentSession->GetSessionId();
        // A session of an earlier period that began at or after this one, on a clock since set back, would count.
        mActivityByRow = mLatestSessionStart != -1 && start <= mLatestSessionStart;
    } else if (start < mActivityStart) {
        mActivityByRow = true;
    }
    mLatestSessionStart = std::max(mLatestSessionStart, start);
}

void PWProductivityMgr::EndActivityPeriod() {
    mActivityStart = -1;
    mActivityFirstId = PWProductivityDatabaseMgr::kNoId;
    mActivityByRow = false;
}

std::optional<PWProductivityDatabaseMgr::PeriodTotals> PWProductivityMgr::StoredActivityByRow() const {
    if (!mActivityByRow)
        return std::nullopt;
    // Without a first row, none of the period's sessions is stored yet.
    if (mActivityFirstId == PWProductivityDatabaseMgr::kNoId)
        return PWProductivityDatabaseMgr::PeriodTotals{};
    return Database().GetTotalsFromSession(mActivityFirstId);
}

void PWProductivityMgr::StartSprintRecord(int targetSeconds) {
    mCurrentSprint = std::make_shared<PWDBWritingSprint>();
    mSprintStartTicks = PWClock::Now();
    mCurrentSprint->SetSecondsGoal(targetSeconds);
    mCurrentSprint->SetSessionId(Database().AddWritingSprint(mCurrentSprint));
}

void PWProductivityMgr::EndSprintRecord(int actualSeconds) {
    if (!mCurrentSprint)
        return;
    mCurrentSprint->SetEndDate(
        PWSQLite::DateTime::GetCurrentUnixTimeSince(mCurrentSprint->GetStartDate(), mSprintStartTicks));
    mCurrentSprint->SetActualSeconds(actualSeconds);
    Database().UpdateWritingSprint(mCurrentSprint);
    mCurrentSprint.reset();
}

float PWProductivityMgr::GetActivityPagesAdded() const {
    if (mActivityStart == -1)
        return 0;
    const auto byRow = StoredActivityByRow();
    const float stored = byRow ? static_cast<float>(byRow->pages) : Database().GetPagesAddedSince(mActivityStart);
    return stored + (mCurrentSession ? mCurrentSession->GetPagesAdded() : 0);
}

float PWProductivityMgr::GetActivityWordsAdded() const {
    if (mActivityStart == -1)
        return 0;
    const auto byRow = StoredActivityByRow();
    const float stored = byRow ? static_cast<float>(byRow->words) : Database().GetWordsAddedSince(mActivityStart);
    return stored + static_cast<float>(mCurrentSession ? mCurrentSession->GetWordsAdded() : 0);
}

int PWProductivityMgr::GetActivityWritingTime() const {
    if (mActivityStart == -1 || !IsTracking())
        return 0;
    const auto byRow = StoredActivityByRow();
    const int stored = byRow ? static_cast<int>(byRow->seconds) : Database().GetWritingTimeSince(mActivityStart);
    return stored + GetCurrentSessionWritingTime();
}

int PWProductivityMgr::GetCurrentSessionWritingTime() const {
    return mCurrentSession && mActivityState == kActive ? mCurrentSession->GetDuration() : 0;
}

float PWProductivityMgr::GetPagesAddedSince(int date) const {
    if (date == -1)
        return 0;
    return Database().GetPagesAddedSince(date) + (mCurrentSession ? mCurrentSession->GetPagesAdded() : 0);
}

std::shared_ptr<PWProductivityDashboardController> PWProductivityMgr::GetDashboardController() const {
    return mDashboardController;
}

void PWProductivityMgr::ShowHideDashboard(bool hide) {
    if (hide) {
        if (mDashboardController)
            mDashboardController->Close();
        return;
    }
    if (mDashboardController)
        return mDashboardController->Focus();
    auto* factory = PWProductivityDashboardFactory::GetInstance();
    if (!factory)
        return;
    mDashboardController = factory->CreateDashboardController();
    PWPreference preferences;
    if (mDashboardController && preferences.Get(kFirstRunWritingStats, true)) {
        mDashboardController->ShowSplashPage();
        preferences.Save(kFirstRunWritingStats, false);
    }
}

bool PWProductivityMgr::ResetStatistics() {
    StoreSession();
    if (!Database().Reset())
        return false;
    GoOnInEmptyRecord(false);
    return true;
}

void PWProductivityMgr::KeepRecord() {
    if (Database().ReopenIfLost())
        GoOnInEmptyRecord(true);
}

void PWProductivityMgr::GoOnInEmptyRecord(bool keepSession) {
    mGoals.clear();
    if (mAppSessionId != -1)
        mAppSessionId = Database().StartAppSession();
    mFirstSessionDate = 0;
    EndActivityPeriod();
    mLatestSessionStart = -1;
    mDocumentRows.clear();
    if (mCurrentSession && keepSession) {
        // The open session's row went with the file: it is added again, and its end will hold all it counted.
        const PWSPText* text = ActiveText();
        const bool active = text && text->GetUUID() == mCurrentSession->GetDocumentUUID();
        if (!mUnstored || !mUnstored->newRowPath)
            mUnstored = UnstoredRow{active ? ActiveDocumentPath() : std::string()};
        StoreSession();
        NoteActivityStart();
    } else if (mCurrentSession) {
        // What was written before the reset is gone with the rest.
        MeasureIfDue();
        mCurrentSession.reset();
        StartSession(true);
    }
    if (mCurrentSprint) {
        const int target = mCurrentSprint->GetSecondsGoal();
        StartSprintRecord(target);
    }
    if (mDashboardController)
        mDashboardController->RefreshGoals();
}

void PWProductivityMgr::ReleaseDashboardController() {
    mDashboardController.reset();
}

void PWProductivityMgr::SetGoals(GoalMap goals) {
    for (const auto& [type, goal] : goals) {
        if (!goal || goal->GetGoalId() != PWProductivityGoal::kUnset)
            continue;
        if (const auto open = Database().GetActiveGoal(type)) {
            open->SetEndDate(GetLocalNow().time);
            Database().UpdateGoalEndDate(open);
        }
        // A goal of nothing only ends the one before it.
        if (goal->GetGoalValue() > 0)
            goal->SetGoalId(Database().AddGoal(goal));
    }
    std::erase_if(goals, [](const auto& entry) { return !entry.second || entry.second->GetGoalValue() <= 0; });
    ReplaceGoalMap(std::move(goals));
    if (mDashboardController)
        mDashboardController->RefreshGoals();
}

void PWProductivityMgr::ReplaceGoalMap(GoalMap goals) {
    mGoals = std::move(goals);
}

std::shared_ptr<PWProductivityGoal> PWProductivityMgr::GetGoal(int frequency, int type) const {
    if (type < PWProductivityGoal::kWords || type > PWProductivityGoal::kTime ||
        frequency < PWProductivityGoal::kDaily || frequency > PWProductivityGoal::kYearly)
        return nullptr;
    const auto found = mGoals.find(static_cast<PWProductivityGoal::PWGoalType>(type));
    return found != mGoals.end() && found->second && found->second->GetGoalFrequency() == frequency ? found->second
                                                                                                    : nullptr;
}

void PWProductivityMgr::LoadGoals() {
    mGoals.clear();
    for (const auto type : {PWProductivityGoal::kPages, PWProductivityGoal::kWords, PWProductivityGoal::kTime}) {
        if (auto goal = Database().GetActiveGoal(type))
            mGoals[type] = std::move(goal);
    }
}

PWProductivityMgrFactory::~PWProductivityMgrFactory() = default;

PWProductivityMgr& PWProductivityMgrFactory::GetProductivityMgr() {
    if (!mManager)
        mManager = std::make_unique<PWProductivityMgr>();
    return *mManager;
}
