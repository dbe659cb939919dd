#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/messaging/PWObserver.h"

#include <memory>
#include <string>

/// What sharing a finished sprint would post; nothing when suppressed.
struct PWSprintShareRecord {
    bool suppressed = false;
    std::string text;
    std::string link;
};

/// The one writing sprint of the program: a countdown of some minutes or an open stopwatch. It announces the start
/// and the end, which the productivity manager records, and reacts to the clock's completion. The window and its
/// clock are the subclass's.
class PWSprintController : public PWObserver {
public:
    static constexpr int kDefaultSprintTime = 25;
    static constexpr int kStopwatch = -1;

    ~PWSprintController() override;

    void Notify(const PWNotification& notification) override;
    virtual void ShowDialog() = 0;
    virtual void CloseDialog() = 0;
    virtual void StartSprint(int seconds) = 0;
    virtual void EndSprint() = 0;
    virtual void OnSprintCompleted() = 0;
    virtual void ShowCompletionNotification() = 0;
    [[nodiscard]] virtual bool ShouldNotifyCompletion() const { return true; }
    [[nodiscard]] virtual PWSprintShareRecord GetShareRecord(bool suppress) = 0;
    virtual void AddObservers();
    [[nodiscard]] virtual bool IsTimerRunning() const = 0;
};

/// The sprint's logic, for a window that supplies the clock.
class PWSprintTimerController : public PWSprintController {
public:
    static constexpr int kMinSprintCountdownTime = 1;
    static constexpr int kMaxSprintCountdownTime = 999;
    static constexpr int kMaxSprintStopwatchTime = 215999;
    enum TimerType : int { kCountdown = 0, kStopwatchTimer = 1 };

    /// Posts the start; `seconds` is kStopwatch for an open sprint.
    void StartSprint(int seconds) override;
    /// Posts the end, with the seconds written, unless this sprint has ended already.
    void EndSprint() override;
    void OnSprintCompleted() override;
    [[nodiscard]] PWSprintShareRecord GetShareRecord(bool suppress) override;
    virtual void PauseTimer() = 0;
    virtual void ResumeTimer() = 0;
    virtual void OnDefaultShareText(const std::string& /*text*/) {}

    [[nodiscard]] int GetTargetDuration() const { return mTargetSeconds; }
    [[nodiscard]] int GetType() const { return mTimerType; }
    [[nodiscard]] static std::string GetSessionPagesAdded();
    [[nodiscard]] static std::string GetSessionWordsAdded();
    [[nodiscard]] static std::string GetSessionTime();
    /// "You completed a 25-minute writing sprint."
    [[nodiscard]] std::string GetSprintCompletedMsg() const;
    static void ShowProductivityDashboard();

protected:
    /// Announces the end of the sprint once: a stopwatch stopped by the writer completes and ends in one stroke, and
    /// each end announced records a sprint and starts a writing session.
    void PostSprintEnded();

    bool mPaused = false;
    /// A sprint has started and its end has not been announced yet.
    bool mSprintOpen = false;
    int mTargetSeconds = -1;
    int mActualSeconds = -1;
    int mTimerType = kCountdown;
};

/// Makes the sprint's window, which is shown at once; there is none without windows.
class PWSprintDialogFactory : public PWAbstractSingleton<PWSprintDialogFactory> {
public:
    virtual ~PWSprintDialogFactory() = default;

    [[nodiscard]] virtual std::shared_ptr<PWSprintTimerController> CreateSprintTimerController() = 0;
};
