#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/messaging/PWObserver.h"
#include "core/scheduling/PWClock.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "core/values/PWUUID.h"
#include "productivity/PWProductivityDatabaseMgr.h"
#include "productivity/PWProductivityGoal.h"
#include "script/PWScriptUtils.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class PWDBWritingSprint;
class PWProductivityDashboardController;
class PWProductivitySession;
class PWMultiPageText;
class PWStyledText;

/// Turns the writer's activity into writing sessions: one open session for the script in the active window, ended
/// after a pause longer than the time-out, at the turn of the hour, on a switch of script, at both ends of a sprint
/// and when tracking is switched off. Also records the runs of the program, the sprints and the goals.
///
/// A keystroke only notes the time. The script is measured in pages and words at the next half-second pause in
/// typing, never per key, and an idle program wakes only for its one deadline: the time-out or the next hour.
/// The key that wakes it from idleness starts the next session in memory; the session's row is written at the same
/// pause, or before anything else writes to the record, so that no key waits for the disk.
/// For the UI thread.
class PWProductivityMgr : public PWObserver, public PWPeriodicAction {
public:
    using GoalMap = std::map<PWProductivityGoal::PWGoalType, std::shared_ptr<PWProductivityGoal>>;
    using Invoker = std::unique_ptr<PWPeriodicActionInvoker>;

    enum ActivityState : int { kActive = 0, kIdle = 1 };
    static constexpr int kDefaultTimeOut = 180;
    /// How long typing must pause before the script is measured, in milliseconds.
    static constexpr int kMeasureDelay = 500;

    PWProductivityMgr();
    ~PWProductivityMgr() override;

    void Notify(const PWNotification& notification) override;
    [[nodiscard]] std::shared_ptr<PWProductivityDashboardController> GetDashboardController() const;
    /// Stores the goals not yet stored, each closing the open goal of its type, and keeps the map.
    virtual void SetGoals(GoalMap goals);
    virtual void ReplaceGoalMap(GoalMap goals);
    [[nodiscard]] virtual GoalMap GetGoals() const { return mGoals; }
    /// The goal of the type if it is set for that frequency.
    [[nodiscard]] virtual std::shared_ptr<PWProductivityGoal> GetGoal(int frequency, int type) const;
    virtual void AddObservers();

    /// The deadline: ends the session after the time-out or at the turn of the hour.
    void PerformAction() override;
    [[nodiscard]] bool WantsIdleTime() const override { return false; }

    void ShowHideDashboard(bool hide);
    void ReleaseDashboardController();
    [[nodiscard]] std::shared_ptr<PWProductivitySession> GetCurrentSession() const { return mCurrentSession; }
    [[nodiscard]] int GetFirstSessionDate() const { return mFirstSessionDate; }
    [[nodiscard]] ActivityState GetActivityState() const { return mActivityState; }

    // Since the current period of activity began, the open session included.
    [[nodiscard]] float GetActivityPagesAdded() const;
    [[nodiscard]] float GetActivityWordsAdded() const;
    /// Seconds; 0 while tracking is off.
    [[nodiscard]] int GetActivityWritingTime() const;
    [[nodiscard]] float GetPagesAddedSince(int date) const;
    /// Seconds written in the open session so far; none while the writer is away, as it will be stored.
    [[nodiscard]] int GetCurrentSessionWritingTime() const;
    /// The time-outs offered, in minutes.
    [[nodiscard]] static std::vector<int> GetInactivityThresholdOptions() { return {3, 5, 10, 15, 30, 60}; }

    /// Empties the record and goes on from now: the run, the open session and a running sprint get rows afresh,
    /// and the goals are gone. False when the record could not be emptied.
    bool ResetStatistics();
    /// Measures now whatever is waiting to be measured. For the status bar and the dialogs, which show the figures.
    void MeasureIfDue();

    /// Whether what another writer's edit does to the text's words matters: the counts follow that text.
    [[nodiscard]] bool FollowsWordsOf(const PWStyledText& text) const;
    /// Another writer's edit changed the text's words by so many, or by what is not known; the next measurement
    /// leaves them out of the writer's own. See PWPeerWordCount.
    void AddOthersWords(const PWStyledText& text, std::optional<int> words);

    [[nodiscard]] static bool IsTracking();
    static void SetTracking(bool on);
    /// In seconds.
    [[nodiscard]] static int GetTimeOut();
    static void SetTimeOut(int seconds);

private:
    void LogActivity();
    void ActiveDocumentChanged();
    /// Keeping the baseline counts what changed since the script was last measured. Deferring leaves the new row
    /// for StoreSession.
    void StartSession(bool keepBaseline = false, std::optional<int> startDate = {}, bool defer = false);
    /// Writes what the open session's row still waits for, if anything.
    void StoreSession();
    /// Opens the record afresh if its file was lost, and goes on in it.
    void KeepRecord();
    /// After the record was emptied: the run, the running sprint and, kept or restarted, the open session get rows
    /// afresh, and the goals are gone.
    void GoOnInEmptyRecord(bool keepSession);
    void DeferStore();
    /// The row of the script at the path, added if there is none.
    int FindOrAddDocument(const PWUUID& document, const std::string& path);
    /// Without measuring, what changed since the last measurement is left to the next session.
    void EndSession(std::optional<int> endDate = {}, bool measure = true);
    /// Waking from idleness at `time`, the last activity before it at `previousActivity`.
    void RestartSession(int time, int previousActivity, bool measurementDue);
    /// Measures the text, unless it is the one last measured and nothing that the measure reads has changed since:
    /// then the counts are already what it would find.
    void TakeBaseline(const PWMultiPageText& text);
    /// Measures the session's script, adding what the writer changed unless pagination is paused.
    void UpdateCounts();
    /// Measures what changed before a pause or a move, so that it counts apart from what follows.
    void MeasurePending();
    /// A cut of scenes is counted as deleted; a paste of scenes cut from the same script puts back what the cuts
    /// took out, which is neither written nor, in the session that counted the cut, deleted.
    void TextMoved(bool pasted);
    void ScheduleMeasurement();
    void ArmDeadline();
    [[nodiscard]] bool IsNewHour() const;
    [[nodiscard]] bool HasTimedOut() const;
    void GoIdle();
    /// The period begins with the open session, or takes note of a session of it that began earlier on the clock.
    void NoteActivityStart();
    void EndActivityPeriod();
    /// The stored sessions of the current period when they are summed by row: the rows of a period run on from its
    /// first, whatever the clock says. Empty while the period's start picks them.
    [[nodiscard]] std::optional<PWProductivityDatabaseMgr::PeriodTotals> StoredActivityByRow() const;
    void StartSprintRecord(int targetSeconds);
    void EndSprintRecord(int actualSeconds);
    void LoadGoals();
    void PostStatus();

    Invoker mDeadline;
    Invoker mMeasurement;
    Invoker mStore;
    PWPeriodicFunction mMeasureAction;
    PWPeriodicFunction mStoreAction;
    double mLastPageCount = 0;
    int mLastWordCount = 0;
    /// Of the change in words since the last measurement, what other writers did, and whether any of it is unknown.
    int mOthersWords = 0;
    bool mOthersUnknown = false;
    /// The script that the two counts were taken of, and what its lines and pages were then.
    PWUUID mBaselineDocument;
    std::optional<PWScriptUtils::PagePositionSource> mBaselineSource;
    PWTicks mLastActivityTime = PWClock::Now();
    /// The same moment on the wall clock, in seconds.
    std::int64_t mLastActivityWall = PWClock::WallSeconds();
    ActivityState mActivityState = kIdle;
    int mActivityStart = -1;
    /// The row of the period's first stored session, and whether the period is summed by rows rather than by start:
    /// once the clock was set back, a later session can carry an earlier date than the period's start, or an
    /// earlier period's session a later one.
    int mActivityFirstId = PWProductivityDatabaseMgr::kNoId;
    bool mActivityByRow = false;
    /// The latest start of a session in this run.
    int mLatestSessionStart = -1;
    std::shared_ptr<PWProductivitySession> mCurrentSession;
    int mAppSessionId = -1;
    std::shared_ptr<PWDBWritingSprint> mCurrentSprint;
    PWTicks mSprintStartTicks = 0;
    std::shared_ptr<PWProductivityDashboardController> mDashboardController;
    GoalMap mGoals;
    int mFirstSessionDate = 0;
    bool mTrackPagination = true;
    /// What cuts took out of a script and no paste has put back yet, counted as deleted in that session.
    struct MovedOut {
        PWUUID document;
        int words = 0;
        double pages = 0;
        std::weak_ptr<PWProductivitySession> session;
    };
    MovedOut mMovedOut;
    bool mMeasurementDue = false;
    bool mEnded = false;
    /// What the open session's row waits for: to be added, with the path its script had when the session began, or
    /// to take the session's new start.
    struct UnstoredRow {
        std::optional<std::string> newRowPath;
    };
    std::optional<UnstoredRow> mUnstored;
    std::weak_ptr<PWMultiPageText> mSessionText;
    int mLastActivityDate = 0;
    /// The row of each script written in during this run.
    std::unordered_map<PWUUID, int> mDocumentRows;
};

/// Makes the one manager, on first use.
class PWProductivityMgrFactory : public PWAbstractSingleton<PWProductivityMgrFactory> {
public:
    virtual ~PWProductivityMgrFactory();

    [[nodiscard]] virtual PWProductivityMgr& GetProductivityMgr();
    /// The manager if it has been made, without making it.
    [[nodiscard]] PWProductivityMgr* FindProductivityMgr() const { return mManager.get(); }
    /// Ends the manager with the run of the program, so that another run starts afresh.
    void Release() { mManager.reset(); }

private:
    std::unique_ptr<PWProductivityMgr> mManager;
};
