#pragma once

#include "core/messaging/PWObserver.h"
#include "productivity/sprints/PWSprintController.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class PXSprintClock;
class PXSprintDialog;

/// The sprint's controller: the core logic over the clock and the small window above the status bar.
class PXSprintTimerController final : public PWSprintTimerController,
                                      public std::enable_shared_from_this<PXSprintTimerController> {
public:
    PXSprintTimerController();
    ~PXSprintTimerController() override;

    void ShowDialog() override;
    void CloseDialog() override;
    void StartSprint(int seconds) override;
    void EndSprint() override;
    void ShowCompletionNotification() override;
    [[nodiscard]] bool ShouldNotifyCompletion() const override;
    [[nodiscard]] bool IsTimerRunning() const override;
    void PauseTimer() override;
    void ResumeTimer() override;

    /// The window has gone: it is let go of, and so is a clock that has finished.
    void ViewDidDisappear();
    [[nodiscard]] std::string GetTimeText() const;
    [[nodiscard]] bool IsPaused() const { return mPaused; }

private:
    std::unique_ptr<PXSprintClock> mClock;
    QPointer<PXSprintDialog> mDialog;
};

/// Choose a countdown in minutes or the stopwatch, start, pause, resume and end it, and see the session's figures.
class PXSprintDialog final : public QDialog, public PWObserver {
public:
    enum State : int { kReady = 0, kRunning = 1, kPaused = 2, kEnded = 3, kCompleted = 4 };
    enum Action : int { kStart = 0, kPause = 1, kResume = 2, kEnd = 3, kReset = 4, kTweet = 5 };

    explicit PXSprintDialog(PXSprintTimerController& controller);
    ~PXSprintDialog() override;

    void Show(bool hasClock, bool paused, bool completed, const std::string& timeText);
    void Notify(const PWNotification& notification) override;
    [[nodiscard]] State GetState() const { return mState; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// Another window taken up puts the sprint away: the clock runs on, and the next showing finds it.
    void changeEvent(QEvent* event) override;

private:
    /// Moves the window back inside its screen's free area where it stands out of it.
    void KeepOnScreen();
    /// Takes the height of the rows shown, with its bottom edge where it was before they changed.
    void FitRows(int bottom);
    void SetupUIForTimerType(int type, bool running);
    void SetupUIForTimerState(State state, const std::string& timeText = {});
    void SetAction(QPushButton& button, Action action, bool enabled);
    void RunAction(Action action);
    void Start();
    void CheckDuration();
    void ShowDefaultDuration();
    void ShowFigures(bool shown);
    void RefreshFigures();
    void PlaceAboveStatusBar();
    [[nodiscard]] int ChosenType() const;

    PXSprintTimerController& mController;
    State mState = kReady;
    QLineEdit* mDuration;
    QLabel* mUnits;
    QCheckBox* mStopwatch;
    QPushButton* mLeft;
    QPushButton* mRight;
    QWidget* mCompletion;
    QLabel* mCompletedText;
    QPushButton* mFiguresToggle;
    QWidget* mFigures;
    QLabel* mPages;
    QLabel* mWords;
    QLabel* mTime;
    QTimer mFiguresTimer;
};

class PXSprintDialogFactory final : public PWSprintDialogFactory {
public:
    [[nodiscard]] std::shared_ptr<PWSprintTimerController> CreateSprintTimerController() override;
};
